// A tiny library the loading tests open by file name.
extern "C" __attribute__((visibility("default"))) int mk_test_answer() {
    return 42;
}
