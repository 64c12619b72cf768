// In the sanitized build the client's code reports every branch it takes to
// __sanitizer_cov_trace_pc (GCC's -fsanitize-coverage=trace-pc), so that the
// fuzz targets can link the client compiled once for the tests. Programs that
// do not fuzz take this empty default; a fuzz target's own definition
// (coverage_map.cpp) replaces it.
extern "C" __attribute__((weak, no_sanitize_coverage)) void __sanitizer_cov_trace_pc() {}
