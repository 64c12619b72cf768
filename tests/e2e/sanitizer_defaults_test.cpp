// The end-to-end test program's own sanitizer defaults (the environment's
// settings still win). Each end-to-end test runs in a process of its own, and
// a sanitized start registers about a million globals, most of them the
// undefined-behaviour checks' own records, then unregisters them at the exit:
// half a processor second and sixteen thousand page faults for each of the
// two hundred and fifty tests. The globals' bounds stay checked by every unit
// test program, which runs the same client code; the heap's checks and the
// leak check stay on here.
extern "C" const char *__asan_default_options();
extern "C" const char *__asan_default_options() { return "report_globals=0"; }
