// The end-to-end test program's own sanitizer defaults (the environment's
// settings still win).
//
// A sanitized start registers about a million globals, most of them the
// undefined-behaviour checks' own records, then unregisters them at the exit:
// half a processor second and sixteen thousand page faults for each start of
// the program. The globals' bounds stay checked by every unit test program,
// which runs the same client code; the heap's checks and the leak check stay
// on here.
//
// Freed memory waits in a quarantine of 64 megabytes instead of the default
// 256 before it is used again. The in-process tests run the whole client
// here, window pictures, picture decoders and all: with the larger quarantine
// every allocation of a test took fresh pages, a third of the program's page
// faults and a quarter of its processor time. A use after free is still
// reported while 64 megabytes of later frees have not pushed the block out,
// which covers a frame's and a message handler's life many times over.
extern "C" const char *__asan_default_options();
extern "C" const char *__asan_default_options() { return "report_globals=0:quarantine_size_mb=64"; }
