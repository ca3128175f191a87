// The main window's start-up and shut-down on a scratch data folder, without the rest of
// the program: configuration in, title from the pack's code page, configuration out.
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QTreeWidget>
#include <QWidget>
#include <chrono>

#include "TempFolder.h"
#include "app/CfgHeadlessHost.h"
#include "platform/MessageBox.h"
#include "platform/MessageQueue.h"
#include "room/Bmp.h"
#include "room/PackageBodies.h"
#include "room/PostmanWalk.h"
#include "tests/platform/QtTestApp.h"
#include "ui/main/MainWnd.h"
#include "ui/main/OyatsuWnd.h"
#include "ui/main/RoomPanel.h"

namespace mk {
namespace {

using test::TempFolder;

LanguagePack JapanesePack() {
    LanguagePackSource source;
    source.codePage = 932;
    source.strings[6981] = "\x81\x6A";                     // full-width ")" in Shift_JIS
    source.strings[5194] = "\x82\xA8\x82\xE2\x82\xC2...";  // "おやつ..." in Shift_JIS
    auto bytes = WriteLanguagePack(source);
    EXPECT_TRUE(bytes.ok());
    return LanguagePack::Parse(*bytes).value();
}

// A 4 x 4 picture of bits bits per pixel, every pixel palette entry `index`.
std::vector<std::uint8_t> SolidBmp(int bits, std::uint8_t index) {
    BmpPicture p;
    p.width = p.height = 4;
    p.bitsPerPixel = bits;
    p.palette = {{0, 0, 0}, {255, 255, 255}};
    p.pixels.assign(16, index);
    return WriteBmp(p);
}

// Runs the queue until the main window's shut-down asks to quit; returns the exit code.
int RunUntilQuit() {
    platform::Msg msg;
    while (platform::GetMessage(&msg))
        platform::DispatchMessage(msg);
    return static_cast<int>(msg.wParam);
}

// Runs the queue (the room's ticks, the workers' calls) until done() holds; a generous
// bound turns a hang into a failure.
template <class Done>
bool RunUntil(Done done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    platform::Msg msg;
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp || !platform::GetMessage(&msg))
            return false;
        platform::DispatchMessage(msg);
    }
    return true;
}

void Close(TMainWnd* main) {
    platform::PostMessage(main->Handle(), platform::WM_CLOSE, 0, 0);
    EXPECT_EQ(RunUntilQuit(), 0);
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

    // A snack package of the data folder with this many portions and a 4 x 4 picture.
    std::string AddSnack(const std::string& name, std::uint16_t portions) {
        COyatsu snack;
        snack.portionsLeft = portions;
        snack.shelfLifeDays = 3;
        const std::string path = data.Path("Snacks/" + name + ".pac");
        PackageHeader header;
        header.name = name;
        const auto bytes = WriteSnackPackage(header, snack, {SolidBmp(8, 1), SolidBmp(1, 0)});
        data.Write("Snacks/" + name + ".pac", std::string(bytes.begin(), bytes.end()));
        return path;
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

TEST_F(MainWndTest, SnackCommandServesOntoTheTableAndTidyingTakesItAway) {
    const std::string cake = AddSnack("Cake", 2);
    platform::SetMessageBoxAutoAnswer(platform::IDOK);
    TMainWnd* main = Create();
    ASSERT_FALSE(main->StartupAborted());
    CRoom& room = main->Room()->Room();
    SnackPlate& plate = main->Room()->Plate();

    // The item's text comes from the pack; an item the pack lacks falls back to English.
    EXPECT_EQ(main->SnacksAction()->text(), QString::fromUtf16(u"おやつ...\tCtrl+H"));
    EXPECT_EQ(main->CleanUpAction()->text(), QStringLiteral("Clean up\tCtrl+K"));

    main->SnacksAction()->trigger();
    TOyatsuWnd* snacks = main->Snacks();
    ASSERT_NE(snacks, nullptr);
    EXPECT_TRUE(snacks->isVisible());
    ASSERT_EQ(snacks->List()->topLevelItemCount(), 1);
    QTreeWidgetItem* row = snacks->List()->topLevelItem(0);
    snacks->List()->setCurrentItem(row);
    row->setSelected(true);
    snacks->ServeButton()->click();
    EXPECT_EQ(snacks->LastMessage(), 0u);

    const CSprite* served = room.FindSprite(room_key::kSnack);
    ASSERT_NE(served, nullptr);
    EXPECT_EQ(served->Bounds().left, kSnackPosition.x);
    EXPECT_EQ(served->Bounds().top, kSnackPosition.y);
    EXPECT_EQ(plate.Name(), "Cake");
    ASSERT_TRUE(plate.Current());
    EXPECT_EQ(plate.Current()->portionsLeft, 1);
    EXPECT_EQ(static_cast<std::uint8_t>(data.Read("Snacks/Cake.pac").at(881)), 1);

    // Tidying up and a fresh start of the room both clear the table and what is on it.
    main->CleanUpAction()->trigger();
    EXPECT_EQ(room.FindSprite(room_key::kSnack), nullptr);
    EXPECT_FALSE(plate.Current());
    EXPECT_EQ(plate.Name(), "");
    snacks->ServeButton()->click();
    ASSERT_TRUE(plate.Current());
    room.Initialise();
    EXPECT_EQ(room.FindSprite(room_key::kSnack), nullptr);
    EXPECT_FALSE(plate.Current());

    // Throwing away takes the package out of the list and the folder.
    snacks->List()->topLevelItem(0)->setSelected(true);
    snacks->List()->setCurrentItem(snacks->List()->topLevelItem(0));
    snacks->ThrowButton()->click();
    EXPECT_EQ(snacks->List()->topLevelItemCount(), 0);
    EXPECT_FALSE(data.Exists("Snacks/Cake.pac"));

    Close(main);
    platform::SetMessageBoxAutoAnswer(0);
}

TEST_F(MainWndTest, PostmanWalksThroughAndFinishedSymbolsAreClearedAway) {
    TMainWnd* main = Create();
    ASSERT_FALSE(main->StartupAborted());
    RoomPanel& panel = *main->Room();
    std::vector<int> sounds;
    panel.onSound = [&](int id) { sounds.push_back(id); };
    std::vector<bool> ends;
    main->onPostmanEnded = [&](bool delivered) { ends.push_back(delivered); };

    // A symbol of one short blink ends by itself; the periodic caller clears it away.
    panel.Room().AddLivingSprite(kOwnPetKey, 100, 100);
    ASSERT_TRUE(panel.Symbols().Show(kOwnPetKey, 2));
    EXPECT_EQ(panel.Symbols().Count(), 1u);

    ASSERT_TRUE(main->StartPostman());
    EXPECT_FALSE(main->StartPostman());  // one walk at a time
    EXPECT_NE(panel.Room().FindSprite(kPostmanKey), nullptr);
    ASSERT_TRUE(RunUntil([&] { return !ends.empty() && panel.Symbols().Count() == 0; }));
    EXPECT_EQ(ends, std::vector<bool>{true});
    EXPECT_EQ(sounds, std::vector<int>{kPostmanSound});
    EXPECT_FALSE(main->PostmanWalking());
    EXPECT_EQ(panel.Room().FindSprite(kPostmanKey), nullptr);
    EXPECT_TRUE(main->PeriodicRunning());

    EXPECT_TRUE(main->StartPostman());  // free to walk again
    Close(main);
}

// Closing while the postman walks and a symbol plays: both are ended before the room goes
// (the sanitizers watch for anything touching it afterwards), the postman's end is heard
// once, as not delivered.
TEST_F(MainWndTest, ShutDownWhileThePostmanWalks) {
    TMainWnd* main = Create();
    ASSERT_FALSE(main->StartupAborted());
    RoomPanel& panel = *main->Room();
    std::vector<bool> ends;
    main->onPostmanEnded = [&](bool delivered) { ends.push_back(delivered); };
    panel.Room().AddLivingSprite(kOwnPetKey, 100, 100);
    ASSERT_TRUE(panel.Symbols().Show(kOwnPetKey, 7));  // endless
    ASSERT_TRUE(main->StartPostman());
    // A few of his steps first, so that he is asleep or waiting on this thread when asked.
    int ticks = 0;
    ASSERT_TRUE(RunUntil([&] { return ++ticks > 30; }));

    Close(main);
    EXPECT_EQ(ends, std::vector<bool>{false});
    EXPECT_EQ(CThreadManpu::RunningCount(), 0);
}

}  // namespace
}  // namespace mk
