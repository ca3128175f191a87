// Leaks inside system libraries that we cannot free: the tests' application object lives
// until exit on purpose, so the font configuration it loaded is never released. Built
// into every test binary so it holds however they are started, not only under ctest.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
