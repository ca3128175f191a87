// The snack window on the offscreen platform, driven through its own buttons, list and
// column headings, over snack packages in a temporary folder.
#include "ui/main/OyatsuWnd.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <filesystem>

#include "platform/MessageBox.h"
#include "room/SnackPlate.h"
#include "tests/platform/QtTestApp.h"
#include "tests/room/PackageFixtures.h"
#include "tests/room/RoomFixtures.h"

namespace mk {
namespace {

// The strings go through a write-then-parse round trip into a real LanguagePack. The rows show
// some of them, such as "Plenty" for unlimited portions and "Fresh" as the state.
LanguagePack Pack() {
    LanguagePackSource source;
    source.strings = {{7320, "Plenty"},     {7321, "Fresh"},          {7322, "Old"},
                      {7323, "Spoiled"},    {7324, "Locked"},         {7325, "Choose"},
                      {7326, "Not thrown"}, {7327, "Choose to throw"}};
    auto bytes = WriteLanguagePack(source);
    EXPECT_TRUE(bytes.ok());
    auto pack = LanguagePack::Parse(*bytes);
    EXPECT_TRUE(pack.ok());
    return std::move(pack).value();
}

class OyatsuWndTest : public ::testing::Test {
  protected:
    // Message boxes are answered with IDOK automatically, so the window never waits for a click.
    // TearDown clears the auto answer.
    void SetUp() override {
        test::QtApp();
        platform::SetMessageBoxAutoAnswer(platform::IDOK);
    }
    void TearDown() override { platform::SetMessageBoxAutoAnswer(0); }

    // Each package gets a shelf life of 3 days and a 4x4 image and mask. It is written into the
    // temporary folder and then added to the registry, so the window lists it when opened.
    std::string Add(const std::string& name, std::uint16_t portions, std::uint8_t type = 0) {
        COyatsu s;
        s.type = type;
        s.portionsLeft = portions;
        s.shelfLifeDays = 3;
        const auto path = (folder.path() / (name + ".pac")).string();
        test::WriteBytes(path, WriteSnackPackage(test::NamedHeader(name), s,
                                                 {test::TinyImage(4, 4), test::TinyMask(4, 4)}));
        registry.AddPackage(path);
        return path;
    }
    // The context points at fixture members. The window is a local of the test body, so it is
    // destroyed before them.
    std::unique_ptr<TOyatsuWnd> Open() {
        auto wnd = std::make_unique<TOyatsuWnd>(
            OyatsuWndContext{&registry, &pack, PackageLanguages{}, &clock, &plate});
        wnd->show();
        return wnd;
    }
    static std::vector<std::string> Column(const TOyatsuWnd& wnd, int column) {
        std::vector<std::string> texts;
        for (int i = 0; i < wnd.List()->topLevelItemCount(); ++i)
            texts.push_back(wnd.List()->topLevelItem(i)->text(column).toStdString());
        return texts;
    }
    static void Choose(TOyatsuWnd& wnd, int row) {
        QTreeWidgetItem* item = wnd.List()->topLevelItem(row);
        wnd.List()->setCurrentItem(item);
        item->setSelected(true);
    }

    // Declaration order matters: room is built from clock, pictures and host, and plate from room.
    test::TempFolder folder;
    UPlugin registry;
    LanguagePack pack = Pack();
    SimulatedClock clock;
    test::MemoryPictures pictures;
    RoomHost host;
    CRoom room{clock, pictures, host};
    SnackPlate plate{room};
};

TEST_F(OyatsuWndTest, RowsShowIconNamePortionsAndStateAndSortByHeading) {
    Add("cake", kUnlimitedPortions, 5);
    Add("apple", 0);
    Add("Bun", 7);
    auto wnd = Open();
    EXPECT_EQ(wnd->windowTitle(), QString::fromUtf8("おやつ一覧"));
    EXPECT_EQ(wnd->ServeButton()->text(), QString::fromUtf8("あげる"));
    EXPECT_EQ(wnd->ThrowButton()->text(), QString::fromUtf8("すてる"));
    // Names sort without regard to case. Unlimited portions show "Plenty", and zero shows "0 "
    // with a trailing space.
    EXPECT_EQ(Column(*wnd, 1), (std::vector<std::string>{"apple", "Bun", "cake"}));
    EXPECT_EQ(Column(*wnd, 2), (std::vector<std::string>{"0 ", "7", "Plenty"}));
    EXPECT_EQ(Column(*wnd, 3), (std::vector<std::string>{"Fresh", "Fresh", "Fresh"}));
    EXPECT_FALSE(wnd->List()->topLevelItem(0)->font(1).italic());
    EXPECT_TRUE(wnd->List()->topLevelItem(2)->font(1).italic());  // type 5
    EXPECT_FALSE(wnd->List()->topLevelItem(0)->icon(0).isNull());

    Choose(*wnd, 1);                                  // Bun
    // Sorting by portions puts unlimited first, and the chosen row stays current across the
    // re-sort.
    Q_EMIT wnd->List()->header()->sectionClicked(2);  // portions, descending
    EXPECT_EQ(Column(*wnd, 1), (std::vector<std::string>{"cake", "Bun", "apple"}));
    EXPECT_EQ(wnd->List()->currentItem()->text(1).toStdString(), "Bun");
    Q_EMIT wnd->List()->header()->sectionClicked(1);  // name, ascending
    EXPECT_EQ(Column(*wnd, 1), (std::vector<std::string>{"apple", "Bun", "cake"}));

    wnd->close();
    // Closing the window empties its list.
    EXPECT_EQ(wnd->List()->topLevelItemCount(), 0);
}

TEST_F(OyatsuWndTest, ServingFromTheButtonAndByDoubleClick) {
    const auto one = Add("one", 1);
    const auto locked = Add("locked", 3);
    // Removing owner write makes the package read-only, so serving it is refused and the plate
    // stays empty.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    auto wnd = Open();
    ASSERT_EQ(Column(*wnd, 1), (std::vector<std::string>{"locked", "one"}));

    wnd->ServeButton()->click();
    EXPECT_EQ(wnd->LastMessage(), kStrSnackChooseToServe);

    Choose(*wnd, 0);
    wnd->ServeButton()->click();
    EXPECT_EQ(wnd->LastMessage(), kStrSnackReadOnly);
    EXPECT_FALSE(plate.Current());

    Choose(*wnd, 1);
    Q_EMIT wnd->List()->itemDoubleClicked(wnd->List()->topLevelItem(1), 1);
    // A double click serves "one": its portions drop from 1 to 0 and the row stays current. The
    // plate and the room's snack sprite are set, and the file on disk records zero portions and a
    // non-zero opened time.
    EXPECT_EQ(Column(*wnd, 2), (std::vector<std::string>{"3", "0 "}));
    EXPECT_EQ(wnd->List()->currentItem()->text(1).toStdString(), "one");  // kept
    ASSERT_TRUE(plate.Current());
    EXPECT_EQ(plate.Name(), "one");
    EXPECT_NE(room.FindSprite(room_key::kSnack), nullptr);
    auto onDisk = ParseSnackBody(test::ReadBytes(one));
    ASSERT_TRUE(onDisk.ok());
    EXPECT_EQ(onDisk->portionsLeft, 0);
    EXPECT_FALSE(onDisk->opened.IsZero());

    // Nothing left: nothing happens, no message.
    const auto before = test::ReadBytes(one);
    const std::uint32_t last = wnd->LastMessage();
    wnd->ServeButton()->click();
    EXPECT_EQ(test::ReadBytes(one), before);
    EXPECT_EQ(wnd->LastMessage(), last);
}

TEST_F(OyatsuWndTest, ThrowingAway) {
    const auto gone = Add("gone", 2);
    Add("kept", 2);
    auto wnd = Open();
    wnd->ThrowButton()->click();
    EXPECT_EQ(wnd->LastMessage(), kStrSnackChooseToThrow);

    Choose(*wnd, 0);
    wnd->ThrowButton()->click();
    // Row 0 is "gone", which sorts first. Throwing it away deletes its file and removes its row.
    EXPECT_FALSE(std::filesystem::exists(gone));
    EXPECT_EQ(Column(*wnd, 1), std::vector<std::string>{"kept"});

    // Taken out of the registry behind the window's back: refused, the file stays.
    registry = UPlugin{};
    Choose(*wnd, 0);
    wnd->ThrowButton()->click();
    EXPECT_EQ(wnd->LastMessage(), kStrSnackNotThrownAway);
    EXPECT_EQ(Column(*wnd, 1), std::vector<std::string>{"kept"});
}

}  // namespace
}  // namespace mk
