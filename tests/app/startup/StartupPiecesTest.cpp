// The start-up's pieces on their own: command line, language choice, old drawer names
// and the message filter.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include "TempFolder.h"
#include "app/CommandLine.h"
#include "app/LanguageChoice.h"
#include "app/MessageLoop.h"
#include "app/OldDataMigration.h"
#include "platform/MessageQueue.h"
#include "platform/Window.h"
#include "tests/platform/QtTestApp.h"

namespace mk {
namespace {

using test::TempFolder;

// Each row either fails to parse or gives the expected splash flag and data folder. -NS is
// recognised only as the first argument, in any letter case, and later it makes the parse fail. An
// option with no value or an empty value fails, as do an unknown option name and an unsupported
// dialog answer.
TEST(CommandLine, Table) {
    struct Row {
        const char* name;
        std::vector<std::string> args;
        bool ok;
        bool noSplash;
        const char* data;
    };
    const Row rows[] = {
        {"nothing", {}, true, false, nullptr},
        {"-NS first, any case", {"-nS"}, true, true, nullptr},
        {"-NS later is not the splash switch", {"--data", "d", "-NS"}, false, false, nullptr},
        {"data folder", {"-ns", "--data", "/x y"}, true, true, "/x y"},
        {"option without value", {"--data"}, false, false, nullptr},
        {"empty value", {"--screenshot", ""}, false, false, nullptr},
        {"unknown option", {"--dta", "x"}, false, false, nullptr},
        {"bad dialog answer", {"--answer-dialogs", "maybe"}, false, false, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Result<CommandLine> parsed = ParseCommandLine(row.args);
        ASSERT_EQ(parsed.ok(), row.ok);
        if (!row.ok)
            continue;
        EXPECT_EQ(parsed->noSplash, row.noSplash);
        // An absent data folder and a row's nullptr both compare as "", so one check covers both
        // cases.
        EXPECT_EQ(parsed->dataFolder.value_or(""), row.data ? row.data : "");
    }
    // Checks the two remaining options in one call: the screenshot path is kept as given, and "no"
    // yields answerDialogs set to false rather than left empty.
    const Result<CommandLine> all =
        ParseCommandLine({"--screenshot", "s.png", "--answer-dialogs", "no"});
    ASSERT_TRUE(all.ok());
    EXPECT_EQ(all->screenshot.value_or(""), "s.png");
    EXPECT_EQ(all->answerDialogs, std::optional<bool>(false));
}

// Maps a system language id to an interface language id, charset and pack file name. A system id
// without an entry of its own, 1036 in the last row, gets the 1033 entry. LanguageForCode accepts
// three-letter codes in any letter case and rejects two letters or a trailing space.
TEST(LanguageChoice, SystemLanguageAndOverrideCodes) {
    struct Row {
        std::uint16_t system;
        std::uint16_t id;
        std::uint8_t charset;
        const char* pack;
    };
    const Row rows[] = {{1041, 1041, 128, "MK_JPN.mklang"}, {1028, 1028, 136, "MK_CHT.mklang"},
                        {2052, 2052, 134, "MK_CHS.mklang"}, {1031, 1031, 0, "MK_DEU.mklang"},
                        {1033, 1033, 0, "MK_ENU.mklang"},   {1036, 1033, 0, "MK_ENU.mklang"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.system);
        const LanguageDefault d = DefaultForSystemLanguage(row.system);
        EXPECT_EQ(d.languageId, row.id);
        EXPECT_EQ(d.charset, row.charset);
        EXPECT_STREQ(d.packFile, row.pack);
    }
    EXPECT_EQ(LanguageForCode("enu")->languageId, 1033);
    EXPECT_EQ(LanguageForCode("Cht")->charset, 136);
    EXPECT_FALSE(LanguageForCode("EN").has_value());
    EXPECT_FALSE(LanguageForCode("ENU ").has_value());
}

// Builds the raw bytes of a language pack with the given code page, whose language-code string is
// code, ready to be written to disk.
std::string PackBytes(std::uint32_t codePage, const std::string& code) {
    LanguagePackSource source;
    source.codePage = codePage;
    source.strings[kLanguageCodeString] = code;
    const auto bytes = WriteLanguagePack(source);
    EXPECT_TRUE(bytes.ok());
    return std::string(bytes->begin(), bytes->end());
}

// Each row writes its packs into a fresh folder and checks which one LoadInterfaceLanguage picks
// for the system language. MK21_RES.mklang overrides that choice: its code string, in any case,
// sets the language, and an unknown code leaves id 0. A broken override is reported and passed
// over. A system pack that is missing or broken falls back to MK_ENU.mklang, and every broken pack
// is counted in unreadablePacks.
TEST(LanguageChoice, LoadingPacks) {
    const std::string garbage = "not a language pack at all";
    struct Row {
        const char* name;
        std::map<std::string, std::string> files;
        std::uint16_t system;
        std::uint16_t id;
        std::uint8_t charset;
        const char* chosen;
        std::size_t unreadable;
    };
    const Row rows[] = {
        {"system language's pack",
         {{"MK_JPN.mklang", PackBytes(932, "JPN")}, {"MK_ENU.mklang", PackBytes(1252, "ENU")}},
         1041,
         1041,
         128,
         "MK_JPN.mklang",
         0},
        {"override code wins over the system language, any case",
         {{"MK21_RES.mklang", PackBytes(1252, "enu")}, {"MK_JPN.mklang", PackBytes(932, "JPN")}},
         1041,
         1033,
         0,
         "MK21_RES.mklang",
         0},
        {"override with an unknown code leaves language 0",
         {{"MK21_RES.mklang", PackBytes(1252, "XYZ")}},
         1041,
         0,
         0,
         "MK21_RES.mklang",
         0},
        {"missing pack falls back to English",
         {{"MK_ENU.mklang", PackBytes(1252, "ENU")}},
         2052,
         1033,
         0,
         "MK_ENU.mklang",
         0},
        {"broken pack falls back to English and is reported",
         {{"MK_JPN.mklang", garbage}, {"MK_ENU.mklang", PackBytes(1252, "ENU")}},
         1041,
         1033,
         0,
         "MK_ENU.mklang",
         1},
        {"broken override is reported and passed over",
         {{"MK21_RES.mklang", garbage}, {"MK_JPN.mklang", PackBytes(932, "JPN")}},
         1041,
         1041,
         128,
         "MK_JPN.mklang",
         1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        for (const auto& [name, content] : row.files)
            folder.Write(name, content);
        Result<InterfaceLanguage> loaded = LoadInterfaceLanguage(folder.str(), row.system);
        ASSERT_TRUE(loaded.ok()) << loaded.error().message;
        EXPECT_EQ(loaded->languageId, row.id);
        EXPECT_EQ(loaded->charset, row.charset);
        // packPath is the full path inside the folder, not the bare file name.
        EXPECT_EQ(loaded->packPath, folder.Path(row.chosen));
        EXPECT_EQ(loaded->unreadablePacks.size(), row.unreadable);
        // Broken packs are the user's files: left exactly as they were.
        for (const auto& [name, content] : row.files)
            EXPECT_EQ(folder.Read(name), content);
    }
}

// An empty folder fails. A folder whose only pack is three zero bytes also fails, and the error
// message names that file so the user can find it.
TEST(LanguageChoice, NoReadablePackIsAnErrorNamingTheFiles) {
    TempFolder folder;
    EXPECT_FALSE(LoadInterfaceLanguage(folder.str(), 1033).ok());
    folder.Write("MK_ENU.mklang", std::string(3, '\0'));
    const Result<InterfaceLanguage> loaded = LoadInterfaceLanguage(folder.str(), 1041);
    ASSERT_FALSE(loaded.ok());
    EXPECT_NE(loaded.error().message.find("MK_ENU.mklang"), std::string::npos);
}

// MigrateOldDrawerFiles copies each old drawer file over its new name, replacing what is there,
// then renames the old file to its .old name. When that .old name is taken, it leaves both files
// alone, does not create the new name and reports a problem naming the taken backup.
TEST(OldDataMigration, CopiesOverNewNameThenKeepsOldUnderBackupName) {
    TempFolder folder;
    folder.Write("Out-box/Pink drawer.mkm", "old pink");
    folder.Write("Out-box/Pink.mkm", "replaced");
    folder.Write("In-box/Incoming mail.mkm", "old in-box");
    folder.Write("In-box/Purple drawer's list.mkl", "old purple list");
    // Backup name already taken: the old file must stay, the new name untouched.
    folder.Write("In-box/Yellow drawer.mkm", "old yellow");
    folder.Write("In-box/Yellow drawer.old", "earlier backup");

    // Returns one message per file it could not migrate; the list is empty when nothing went
    // wrong.
    const std::vector<std::string> problems = MigrateOldDrawerFiles(folder.str());

    EXPECT_EQ(folder.Read("Out-box/Pink.mkm"), "old pink");
    EXPECT_EQ(folder.Read("Out-box/Pink drawer.old"), "old pink");
    EXPECT_FALSE(folder.Exists("Out-box/Pink drawer.mkm"));
    EXPECT_EQ(folder.Read("In-box/In-box.mkm"), "old in-box");
    EXPECT_EQ(folder.Read("In-box/Incoming mail.old"), "old in-box");
    EXPECT_EQ(folder.Read("In-box/Purple.mkl"), "old purple list");
    EXPECT_EQ(folder.Read("In-box/Purple drawer's list.old"), "old purple list");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("Yellow drawer.old"), std::string::npos);
    EXPECT_EQ(folder.Read("In-box/Yellow drawer.mkm"), "old yellow");
    EXPECT_EQ(folder.Read("In-box/Yellow drawer.old"), "earlier backup");
    EXPECT_FALSE(folder.Exists("In-box/Yellow.mkm"));
    // Nothing appears for rules without an old file.
    EXPECT_FALSE(folder.Exists("Out-box/Purple.mkm"));
    // A second start finds nothing more to do.
    std::filesystem::remove(folder.Path("In-box/Yellow drawer.old"));
    std::filesystem::remove(folder.Path("In-box/Yellow drawer.mkm"));
    EXPECT_TRUE(MigrateOldDrawerFiles(folder.str()).empty());
    EXPECT_EQ(folder.Read("Out-box/Pink.mkm"), "old pink");
}

// Characters typed into fields of two classes, through the program's real filter.
class MessageFilterTest : public ::testing::Test {
  protected:
    // Static so that Translate, a plain function given to the filter as its translation hook, can
    // reach the current test's vector. SetUp points it at translated.
    static std::vector<platform::Msg>* s_translated;
    // Records each message that reaches translation and returns 0.
    static std::intptr_t Translate(const platform::Msg* msg) {
        s_translated->push_back(*msg);
        return 0;
    }

    // Registers the single-line edit class and a class "Other" that is a plain QLineEdit, and
    // installs the program's message filter with Translate as its hook. It then builds a top
    // window with one field of each class, 30 pixels apart, shown and made active so key presses
    // reach the focused field.
    void SetUp() override {
        test::QtApp();
        s_translated = &translated;
        RegisterSingleLineEditClass();
        platform::RegisterWindowClass("Other", [](const platform::CreateParams& p) {
            struct Other : platform::Window {
                explicit Other(QWidget* w) : Window(w) {}
            };
            return std::make_unique<Other>(new QLineEdit(platform::WidgetOf(p.parent)));
        });
        InstallMessageFilter(&Translate);
        top = platform::AdoptWindow(std::unique_ptr<platform::Window>(new TopWindow), "Top");
        platform::CreateParams child;
        child.parent = top;
        child.width = 100;
        child.height = 20;
        edit = platform::CreateWindowOfClass("tedit", child);
        child.y = 30;
        other = platform::CreateWindowOfClass("Other", child);
        platform::WidgetOf(top)->resize(200, 80);
        platform::WidgetOf(top)->show();
        QApplication::setActiveWindow(platform::WidgetOf(top));
    }
    // Destroys the window tree first, then clears the filter and unregisters both classes, so the
    // next test's SetUp can register them again.
    void TearDown() override {
        platform::DestroyWindow(top);
        platform::SetMessageFilter({});
        platform::UnregisterWindowClass(kSingleLineEditClass);
        platform::UnregisterWindowClass("Other");
    }
    struct TopWindow : platform::Window {
        TopWindow() : Window(new QWidget) {}
    };

    // Types one character into the window's field; true when the filter let it through.
    bool Type(platform::HWND hwnd, char16_t c, int key) {
        // Focuses the field and processes events so the focus has really moved, then sends one key
        // press carrying the character. It returns true only when exactly one message reached the
        // hook: a WM_CHAR of that character for that window.
        QWidget* field = platform::WidgetOf(hwnd);
        field->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), field);
        translated.clear();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar(c)));
        QApplication::sendEvent(field, &press);
        return translated.size() == 1 && translated[0].message == platform::WM_CHAR &&
               translated[0].wParam == c && translated[0].hwnd == hwnd;
    }

    std::vector<platform::Msg> translated;
    platform::HWND top = nullptr, edit = nullptr, other = nullptr;
};
std::vector<platform::Msg>* MessageFilterTest::s_translated = nullptr;

// Tab, Enter and Escape characters are dropped before translation for the single-line field but
// pass for the Other field. Letters and spaces pass for both. The edit's final text "z " shows
// that only the characters that passed were inserted.
TEST_F(MessageFilterTest, TabEnterEscapeNeverReachASingleLineField) {
    ASSERT_NE(edit, nullptr);
    struct Row {
        const char* name;
        char16_t c;
        int key;
        bool reachesEdit;
    };
    const Row rows[] = {
        {"tab", u'\t', Qt::Key_Tab, false},         {"enter", u'\r', Qt::Key_Return, false},
        {"escape", u'\x1b', Qt::Key_Escape, false}, {"letter", u'z', Qt::Key_Z, true},
        {"space", u' ', Qt::Key_Space, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Type(edit, row.c, row.key), row.reachesEdit);
        EXPECT_TRUE(Type(other, row.c, row.key));  // every other window gets them
    }
    auto* field = static_cast<QLineEdit*>(platform::WidgetOf(edit));
    EXPECT_EQ(field->text(), QStringLiteral("z "));
}

// Even though the tab character is dropped, the tab key press still moves focus from the edit to
// the next field.
TEST_F(MessageFilterTest, DroppedTabStillMovesTheFocus) {
    platform::WidgetOf(edit)->setFocus();
    QCoreApplication::processEvents();
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QApplication::sendEvent(platform::WidgetOf(edit), &tab);
    EXPECT_EQ(QApplication::focusWidget(), platform::WidgetOf(other));
}

// Posted messages go through the same filter in RunMessageLoop. The user message to Other is
// translated, and the posted tab for the edit is dropped before translation. The quit message then
// ends the loop with code 0, so exactly one message is recorded.
TEST_F(MessageFilterTest, QueuedMessagesPassTheTranslationHookToo) {
    platform::PostMessage(other, platform::WM_USER + 1, 0, 0);
    platform::PostMessage(edit, platform::WM_CHAR, '\t', 0);  // dropped before translation
    platform::PostQuitMessage(0);
    EXPECT_EQ(RunMessageLoop(), 0);
    ASSERT_EQ(translated.size(), 1u);
    EXPECT_EQ(translated[0].message, platform::WM_USER + 1);
}

}  // namespace
}  // namespace mk
