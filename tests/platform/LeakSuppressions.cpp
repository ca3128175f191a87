// The tests' application object lives until exit on purpose (see QtTestApp.h), so the
// font configuration it loaded is never released; that is not a leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
