// The built editor library, loaded the way the program loads it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

#include "app/EditorBinding.h"
#include "platform/Window.h"
#include "tests/platform/QtTestApp.h"

namespace mk {
namespace {

using namespace platform;

// SetUp creates the Qt application before the library is bound, and the ASSERT stops the test when
// binding fails, showing the bind error's detail.
class EditorLibraryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::QtApp();
        auto bound = BindEditorLibrary(std::string(MK_BIN_DIR) + "/" + kEditorLibraryFile, &token);
        ASSERT_TRUE(std::holds_alternative<EditorLibrary>(bound))
            << std::get<EditorBindError>(bound).detail;
        lib = std::get<EditorLibrary>(bound);
    }
    // TearDown unbinds only when the module is still set.
    void TearDown() override {
        if (lib.module != nullptr)
            UnbindEditorLibrary(lib);
    }
    int token = 0;
    EditorLibrary lib;
};

TEST_F(EditorLibraryTest, RegistersItsClassesUntilUnInit) {
    EXPECT_TRUE(IsWindowClassRegistered("MKEDIT"));
    EXPECT_TRUE(IsWindowClassRegistered("mkline"));
    UnbindEditorLibrary(lib);
    EXPECT_FALSE(IsWindowClassRegistered("MKEDIT"));
}

TEST_F(EditorLibraryTest, EditorTextCrossesAsBytesWithCrLfLines) {
    CreateParams params;
    params.style = editor::kStyleReadOnly;
    HWND hwnd = CreateWindowOfClass("MKEDIT", params);
    ASSERT_NE(hwnd, nullptr);
    auto* edit = static_cast<QPlainTextEdit*>(WidgetOf(hwnd));
    EXPECT_TRUE(edit->isReadOnly());
    // A zero wParam clears read-only again.
    SendMessage(hwnd, EM_SETREADONLY, 0, 0);
    EXPECT_FALSE(edit->isReadOnly());

    SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("one\r\ntwo\nthree\rfour"));
    // Lines end at CR, LF or CR LF going in; CR LF coming out.
    EXPECT_EQ(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0), 21);
    char buffer[32];
    EXPECT_EQ(SendMessage(hwnd, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer)), 21);
    EXPECT_STREQ(buffer, "one\r\ntwo\r\nthree\r\nfour");
    // A buffer of 6 holds 5 bytes plus the terminating zero, so the copy stops right after the
    // first CR LF.
    char small[6];
    EXPECT_EQ(SendMessage(hwnd, WM_GETTEXT, sizeof small, reinterpret_cast<LPARAM>(small)), 5);
    EXPECT_STREQ(small, "one\r\n");
    DestroyWindow(hwnd);
}

TEST_F(EditorLibraryTest, SingleLineFieldKeepsTheFirst255Bytes) {
    HWND hwnd = CreateWindowOfClass("MKLINE", {});
    ASSERT_NE(hwnd, nullptr);
    // 300 bytes go in and only the first 255 come back.
    const std::string text(300, 'x');
    SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    char buffer[400];
    EXPECT_EQ(SendMessage(hwnd, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer)), 255);
    EXPECT_EQ(std::string(buffer), std::string(255, 'x'));
    DestroyWindow(hwnd);
}

// modifyShortCutName takes 0 for a menu bar and 1 for a pop-up, and returns how many labels it
// changed: copy and twice in the bar's menus give 2, the unattached pop-up is left alone until it
// is handed in itself, and a null menu gives 0.
TEST_F(EditorLibraryTest, GermanShortcutLabels) {
    QMenuBar bar;
    QMenu* file = bar.addMenu(QStringLiteral("Datei"));
    QAction* copy = file->addAction(QStringLiteral("Kopieren\tCtrl+C"));
    QAction* twice = file->addAction(QStringLiteral("A\tCtrl+Ctrl+X"));
    QAction* plain = file->addAction(QStringLiteral("Beenden"));
    bar.addMenu(QStringLiteral("Hilfe"));
    QMenu popup;
    QAction* paste = popup.addAction(QStringLiteral("Einfügen\tCtrl+V"));

    EXPECT_EQ(lib.modifyShortCutName(&bar, 0), 2);
    EXPECT_EQ(copy->text(), QStringLiteral("Kopieren\tStrg+C"));
    EXPECT_EQ(twice->text(), QStringLiteral("A\tStrg+Ctrl+X"));  // only the first
    EXPECT_EQ(plain->text(), QStringLiteral("Beenden"));
    EXPECT_EQ(paste->text(), QStringLiteral("Einfügen\tCtrl+V"));  // not part of the bar
    EXPECT_EQ(lib.modifyShortCutName(&popup, 1), 1);
    EXPECT_EQ(paste->text(), QStringLiteral("Einfügen\tStrg+V"));
    // A menu bar handed in as a pop-up (or the other way round) is not touched.
    EXPECT_EQ(lib.modifyShortCutName(&bar, 1), 0);
    EXPECT_EQ(lib.modifyShortCutName(nullptr, 0), 0);
}

}  // namespace
}  // namespace mk
