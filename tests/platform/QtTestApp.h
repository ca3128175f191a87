// One application object for a test binary's Qt-dependent tests (offscreen). It is
// never destroyed: tearing it down among other static objects at exit crashes.
#pragma once

#include <QApplication>

namespace mk::test {

inline QApplication& QtApp() {
    static int argc = 1;
    static char name[] = "mk-test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

}  // namespace mk::test
