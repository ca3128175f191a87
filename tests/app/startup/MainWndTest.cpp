// The main window's start-up and shut-down on a scratch data folder, without the rest of
// the program: configuration in, title from the pack's code page, configuration out.
#include <gtest/gtest.h>

#include <QWidget>

#include "TempFolder.h"
#include "app/CfgHeadlessHost.h"
#include "platform/MessageBox.h"
#include "platform/MessageQueue.h"
#include "tests/platform/QtTestApp.h"
#include "ui/main/MainWnd.h"

namespace mk {
namespace {

using test::TempFolder;

LanguagePack JapanesePack() {
    LanguagePackSource source;
    source.codePage = 932;
    source.strings[6981] = "\x81\x6A";  // full-width ")" in Shift_JIS
    auto bytes = WriteLanguagePack(source);
    EXPECT_TRUE(bytes.ok());
    return LanguagePack::Parse(*bytes).value();
}

// Runs the queue until the main window's shut-down asks to quit; returns the exit code.
int RunUntilQuit() {
    platform::Msg msg;
    while (platform::GetMessage(&msg))
        platform::DispatchMessage(msg);
    return static_cast<int>(msg.wParam);
}

class MainWndTest : public ::testing::Test {
  protected:
    void SetUp() override { test::QtApp(); }

    TMainWnd* Create() {
        MainWndContext context;
        context.dataFolder = data.str();
        context.pack = &pack;
        context.cfgHost = &host;
        context.languageId = 1041;
        return TMainWnd::Create(context);
    }

    TempFolder data;
    LanguagePack pack = JapanesePack();
    CfgHeadlessHost host;
};

TEST_F(MainWndTest, StartsFromTheConfigurationAndSavesItAtShutDown) {
    {
        CCfgFile cfg(host, CfgPaths::InFolder(data.str()));
        cfg.SetDefaults();
        cfg.Pet().SetPetName("\x83\x7C\x83\x60");  // "ポチ" in Shift_JIS
        cfg.SetMainWindowPos(CfgPoint{120, 80});
        cfg.SetFontSize(0);
        ASSERT_TRUE(cfg.Save().ok());
    }
    TMainWnd* main = Create();
    ASSERT_FALSE(main->StartupAborted());
    QWidget* form = platform::WidgetOf(main->Handle());
    EXPECT_EQ(form->windowTitle(), QString::fromUtf16(u"MossKit (ポチ）"));
    EXPECT_EQ(form->pos(), QPoint(120, 80));
    EXPECT_EQ(main->Config().FontSize(), 9u);  // a stored 0 means the default size

    form->move(200, 150);
    const platform::HWND hwnd = main->Handle();
    platform::PostMessage(hwnd, platform::WM_CLOSE, 0, 0);
    EXPECT_EQ(RunUntilQuit(), 0);
    EXPECT_FALSE(platform::IsWindow(hwnd));

    CCfgFile saved(host, CfgPaths::InFolder(data.str()));
    ASSERT_TRUE(saved.Load().ok());
    EXPECT_EQ(saved.MainWindowPos(), (CfgPoint{200, 150}));
    EXPECT_EQ(saved.FontSize(), 9u);
    EXPECT_EQ(saved.Pet().PetName(), "\x83\x7C\x83\x60");
    EXPECT_TRUE(data.Exists("MossKitConfig.bak"));
}

TEST_F(MainWndTest, UnreadableConfigurationAbortsWithoutSaving) {
    data.Write("MossKitConfig.mkc", "garbage");
    TMainWnd* main = Create();
    EXPECT_TRUE(main->StartupAborted());
    EXPECT_EQ(host.shownErrors.size(), 1u);
    EXPECT_EQ(RunUntilQuit(), kExitStartupAborted);
    EXPECT_FALSE(data.Exists("MossKitConfig.mkc"));
    EXPECT_FALSE(data.Exists("MossKitConfig.bak"));
}

TEST_F(MainWndTest, MissingConfigurationStartsWithDefaults) {
    TMainWnd* main = Create();
    EXPECT_FALSE(main->StartupAborted());
    EXPECT_FALSE(data.Exists("MossKitConfig.mkc"));  // written only at shut-down
    platform::PostMessage(main->Handle(), platform::WM_CLOSE, 0, 0);
    EXPECT_EQ(RunUntilQuit(), 0);
    EXPECT_TRUE(data.Exists("MossKitConfig.mkc"));
}

TEST_F(MainWndTest, FailedSaveAtShutDownIsReported) {
    TMainWnd* main = Create();
    // A folder where the temporary file must go makes the save fail.
    std::filesystem::create_directories(data.Path("tmp.mkc/x"));
    platform::SetMessageBoxAutoAnswer(platform::IDYES);
    ::testing::internal::CaptureStderr();
    platform::PostMessage(main->Handle(), platform::WM_CLOSE, 0, 0);
    EXPECT_EQ(RunUntilQuit(), 0);
    const std::string err = ::testing::internal::GetCapturedStderr();
    platform::SetMessageBoxAutoAnswer(0);
    EXPECT_NE(err.find("could not be saved"), std::string::npos) << err;
    EXPECT_FALSE(data.Exists("MossKitConfig.mkc"));
}

}  // namespace
}  // namespace mk
