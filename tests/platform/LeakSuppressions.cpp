// The tests' application object lives until exit on purpose (see QtTestApp.h), so the
// font configuration it loaded is never released; that is not a leak of ours. Built into
// the binaries so it holds however they are started, not only under ctest.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
