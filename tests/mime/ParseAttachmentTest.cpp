// Attachment names, saving into the attachments folder, and the Apple file reader.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/ByteWriter.h"
#include "mime/AppleDouble.h"
#include "mime/AttachLink.h"
#include "mime/AttachmentName.h"
#include "mime/AttachmentSaver.h"
#include "tests/store/TempFolder.h"

namespace mk::mime {
namespace {

namespace fs = std::filesystem;

// One row: a label for SCOPED_TRACE, the input text and the expected name.
struct NameCase {
    const char* name;
    std::string header;
    std::string expected;
};

TEST(AttachmentName, FromHeader) {
    // With no name= or filename= the result is "UNTITLED". The value is taken from inside the
    // quotes that follow, so an unquoted value, or name= at the very end, gives an empty name.
    // Headers are unfolded and encoded words decoded before the search.
    const NameCase cases[] = {
        {"no name= at all", "Content-Type: application/pdf\r\n", "UNTITLED"},
        {"quoted name", "Content-Type: application/pdf; name=\"a b.pdf\"\r\n", "a b.pdf"},
        {"first name= wins, filename= counts too",
         "Content-Disposition: attachment; filename=\"one.txt\"\r\nContent-Type: x; "
         "name=\"two\"\r\n",
         "one.txt"},
        {"folded header is unfolded first", "Content-Type: application/pdf;\r\n name=\"x.pdf\"\r\n",
         "x.pdf"},
        {"encoded word decoded before the search",
         "Content-Type: a/b; name=\"=?ISO-8859-1?Q?caf=E9.txt?=\"\r\n", "caf\xE9.txt"},
        {"unquoted name without any quote after it is empty", "Content-Type: a/b; name=plain\r\n",
         ""},
        {"name= at the very end", "Content-Type: a/b; name=", ""},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AttachmentNameFromHeader(c.header), c.expected);
    }
}

TEST(AttachmentName, Cleaning) {
    const std::string sjisSo = "\x83\x5C";  // a kanji whose trail byte is a backslash
    // A backslash cuts a Windows path down to its last part. A slash, "..", shell characters, or
    // control, NUL or DEL bytes give "invalid_filename", and a name with nothing left gives
    // "no_filename".
    const NameCase cases[] = {
        {"plain name kept", "report.pdf", "report.pdf"},
        {"Windows path: only the file name", "C:\\docs\\report.pdf", "report.pdf"},
        {"slash is refused", "a/b.txt", "invalid_filename"},
        {"parent folder is refused", "../../etc/passwd", "invalid_filename"},
        {"dot dot alone", "..", "no_filename"},
        {"dot alone", ".", "no_filename"},
        {"empty", "", "no_filename"},
        {"trailing backslash leaves nothing", "dir\\", "no_filename"},
        {"shell characters", "a*b?.txt", "invalid_filename"},
        {"bar", "a|b", "invalid_filename"},
        {"control byte", "a\nb.txt", "invalid_filename"},
        {"NUL byte", std::string("a\0b", 3), "invalid_filename"},
        {"DEL byte", "a\x7F", "invalid_filename"},
        {"double-byte name with a backslash trail byte is one name", sjisSo + ".txt",
         sjisSo + ".txt"},
    };
    // Code page 932 makes 0x83 a lead byte, so the 0x5C after it belongs to that character and is
    // not taken as a path separator.
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CleanAttachmentName(c.header, 932), c.expected);
    }
    // On a single-byte code page the same bytes hold a real backslash.
    EXPECT_EQ(CleanAttachmentName(sjisSo + ".txt", 1252), ".txt");
}

class AttachmentSaving : public test::TempFolder {};

TEST_F(AttachmentSaving, ZeroPrefixesUntilTheNameIsFree) {
    AttachmentSaver saver(PathOf("Attach"), "", 1252);
    const std::string names[] = {"a.txt", "0a.txt", "00a.txt"};
    for (int i = 0; i < 3; ++i) {
        auto saved = saver.Save("a.txt", "content " + std::to_string(i));
        ASSERT_TRUE(saved.ok()) << saved.error().Describe();
        EXPECT_EQ(*saved, names[i]);
        EXPECT_EQ(Get(PathOf("Attach/" + names[i])), test::Bytes("content " + std::to_string(i)));
    }
    // A name that cleaning refuses is saved under "invalid_filename", and the save still succeeds.
    auto invalid = saver.Save("x/y", "");
    ASSERT_TRUE(invalid.ok());
    EXPECT_EQ(*invalid, "invalid_filename");
}

TEST_F(AttachmentSaving, NameGrowingPastTheLimitFails) {
    fs::create_directory(PathOf("Attach"));
    // The existing file's name is one byte short of kMaxFileNameBytes. The first save therefore
    // gets "0" plus that name, exactly kMaxFileNameBytes bytes, which is allowed.
    const std::string name(kMaxFileNameBytes - 1, 'n');
    Put(PathOf("Attach/" + name), {});
    AttachmentSaver saver(PathOf("Attach"), "", 1252);
    auto first = saver.Save(name, "x");
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first->size(), kMaxFileNameBytes);
    // The next free name would need kMaxFileNameBytes + 1 bytes, so the save fails with a message
    // about the limit.
    auto second = saver.Save(name, "x");
    ASSERT_FALSE(second.ok());
    EXPECT_NE(second.error().message.find("limit"), std::string::npos);
    // A name already over the limit fails at once.
    EXPECT_FALSE(saver.Save(std::string(kMaxFileNameBytes + 1, 'n'), "x").ok());
}

TEST_F(AttachmentSaving, NeverWritesThroughAPlantedLink) {
    fs::create_directory(PathOf("Attach"));
    Put(PathOf("outside.txt"), test::Bytes("keep"));
    // Both links count as taken names, the dangling one included, so the save falls through to
    // 00a.txt.
    fs::create_symlink(PathOf("outside.txt"), PathOf("Attach/a.txt"));
    fs::create_symlink(PathOf("missing.txt"), PathOf("Attach/0a.txt"));  // dangling
    AttachmentSaver saver(PathOf("Attach"), "", 1252);
    auto saved = saver.Save("a.txt", "new");
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(*saved, "00a.txt");
    // The linked file keeps its bytes, and the dangling link's target is not created.
    EXPECT_EQ(Get(PathOf("outside.txt")), test::Bytes("keep"));
    EXPECT_FALSE(fs::exists(PathOf("missing.txt")));
}

TEST_F(AttachmentSaving, LinkOnTheDesktopOnlyWhenTheFolderIsCreated) {
    fs::create_directory(PathOf("Desktop"));
    {
        // The saver creates Attach here, and that creation is what puts the "Attach Link" link on
        // the desktop, pointing at the folder.
        AttachmentSaver saver(PathOf("Attach"), PathOf("Desktop"), 1252);
        ASSERT_TRUE(saver.Save("a", "1").ok());
    }
    const fs::path link = PathOf("Desktop/Attach Link");
    ASSERT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::equivalent(link, PathOf("Attach")));

    // Later saves, into the existing folder, leave the desktop alone: a removed link
    // stays removed.
    fs::remove(link);
    AttachmentSaver again(PathOf("Attach"), PathOf("Desktop"), 1252);
    ASSERT_TRUE(again.Save("b", "2").ok());
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));

    // A missing desktop folder means no link, and the save still works.
    AttachmentSaver noDesktop(PathOf("Attach2"), PathOf("NoDesktop"), 1252);
    // The parent of Attach2 exists, so the folder is still created and the save succeeds without
    // any desktop.
    ASSERT_TRUE(noDesktop.Save("c", "3").ok());
    EXPECT_FALSE(fs::exists(PathOf("NoDesktop")));
}

TEST_F(AttachmentSaving, ExistingFileOnTheDesktopIsNotReplaced) {
    fs::create_directory(PathOf("Desktop"));
    Put(PathOf("Desktop/Attach Link"), test::Bytes("mine"));
    // CreateAttachLink returns false when the link name is already taken and leaves that file as
    // it was.
    EXPECT_FALSE(CreateAttachLink(PathOf("Desktop"), PathOf("Attach")));
    EXPECT_EQ(Get(PathOf("Desktop/Attach Link")), test::Bytes("mine"));
}

// The desktop folder comes from xdg-user-dir; a stand-in script on PATH plays it. Its
// fallback to the home folder must not count as a desktop.
TEST_F(AttachmentSaving, DesktopFolderFromXdgUserDir) {
    fs::create_directories(PathOf("bin"));
    fs::create_directories(PathOf("Desktop"));
    // HOME points at the temporary folder so that a reply naming the home folder can be
    // recognised.
    const std::string tool = PathOf("bin/xdg-user-dir");
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("PATH", PathOf("bin").c_str(), 1);
    ::setenv("HOME", PathOf("").c_str(), 1);
    struct Case {
        const char* name;
        std::string reply;
        std::string expected;
    };
    // Only a reply that names an existing folder other than home is accepted. Home, a missing
    // folder or an empty reply give "".
    const Case cases[] = {
        {"the desktop folder", PathOf("Desktop"), PathOf("Desktop")},
        {"the home folder fallback", PathOf(""), ""},
        {"a folder that does not exist", PathOf("Gone"), ""},
        {"nothing", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The script is rewritten for each case, echoing that case's reply, and made executable
        // before FindDesktopFolder runs it.
        Put(tool, test::Bytes("#!/bin/sh\necho '" + c.reply + "'\n"));
        fs::permissions(tool, fs::perms::owner_all);
        // EXPECT rather than ASSERT keeps the loop going, so a failed case still reaches the lines
        // that restore PATH and HOME.
        EXPECT_EQ(FindDesktopFolder(), c.expected);
    }
    fs::remove(tool);
    EXPECT_EQ(FindDesktopFolder(), "");  // no tool at all
    ::setenv("PATH", oldPath.c_str(), 1);
    ::setenv("HOME", oldHome.c_str(), 1);
}

TEST_F(AttachmentSaving, FolderMustBeCreatable) {
    // Only the last folder of the path is created, so a missing parent makes the save fail.
    AttachmentSaver saver(PathOf("no/such/parent/Attach"), "", 1252);
    EXPECT_FALSE(saver.Save("a", "1").ok());
    // An empty folder path also fails.
    AttachmentSaver noFolder("", "", 1252);
    EXPECT_FALSE(noFolder.Save("a", "1").ok());
}

TEST(AttachmentsFolder, JoinsAPlainFolderNameOnly) {
    EXPECT_EQ(*AttachmentsFolder("/data", "Attach"), "/data/Attach");
    // The folder name must be one plain component: empty, ".", "..", or anything with a slash is
    // refused.
    for (const char* bad : {"", ".", "..", "a/b", "../x"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(AttachmentsFolder("/data", bad).ok());
    }
}

// One table entry: its id and the bytes laid out for it.
struct AppleEntry {
    std::uint32_t id;
    std::string data;
};

// An AppleSingle file with the given entries, data laid out after the table.
std::vector<std::uint8_t> AppleFile(const std::vector<AppleEntry>& entries) {
    ByteWriter w;
    // The header holds a 4-byte magic, a 4-byte version, 16 filler bytes and a 2-byte entry count,
    // 26 bytes in all.
    w.u32be(0x00051600);
    w.u32be(0x00020000);
    w.text(std::string(16, '\0'));
    w.u16be(static_cast<std::uint16_t>(entries.size()));
    // Each table entry is 12 bytes (id, offset, length), so data starts at 26 + 12 * count. With
    // one entry that is 38.
    std::uint32_t offset = static_cast<std::uint32_t>(26 + 12 * entries.size());
    for (const AppleEntry& e : entries) {
        w.u32be(e.id);
        w.u32be(offset);
        w.u32be(static_cast<std::uint32_t>(e.data.size()));
        offset += static_cast<std::uint32_t>(e.data.size());
    }
    for (const AppleEntry& e : entries)
        w.text(e.data);
    return w.take();
}

TEST(AppleFileReader, NameAndDataFork) {
    // Id 3 gives the real name and id 1 the data fork. The first id 3 wins over "later", and id 9
    // is passed over.
    const auto bytes = AppleFile({{9, "finder info"}, {3, "photo.jpg"}, {1, "DATA"}, {3, "later"}});
    auto entries = ReadAppleFile(bytes);
    ASSERT_TRUE(entries.ok()) << entries.error().Describe();
    EXPECT_EQ(entries->realName, "photo.jpg");
    ASSERT_TRUE(entries->dataFork);
    EXPECT_EQ(std::string(entries->dataFork->begin(), entries->dataFork->end()), "DATA");

    // A file with no entries reads without error but yields neither a name nor a data fork.
    auto none = ReadAppleFile(AppleFile({}));
    ASSERT_TRUE(none.ok());
    EXPECT_FALSE(none->realName);
    EXPECT_FALSE(none->dataFork);
}

TEST(AppleFileReader, DamagedTablesAreErrorsWithTheirOffset) {
    auto outside = AppleFile({{3, "name"}});
    // Byte 37 is the low byte of the first entry's length, now 0x40 = 64, which runs far past the
    // 4 data bytes.
    outside[26 + 11] = 0x40;  // the name's length now runs past the end
    auto tooMany = AppleFile({});
    // Byte 24 is the high byte of the count, which makes it 0xFF00 = 65280 entries.
    tooMany[24] = 0xFF;
    auto cutTable = AppleFile({{3, "n"}});
    // The count becomes 2. The file is 26 + 12 + 1 = 39 bytes, so a second 12-byte entry starting
    // at 38 cannot fit.
    cutTable[25] = 2;  // a second entry would start where the name's byte is
    auto wrapping = AppleFile({{1, "d"}});
    // Bytes 30 to 37 are the entry's offset and length, both now 0xFFFFFFFF, so their sum
    // overflows 32 bits.
    for (int i = 30; i < 38; ++i)
        wrapping[i] = 0xFF;  // offset and length near 2^32

    struct Bad {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::size_t offset;
    };
    const Bad cases[] = {
        {"shorter than the header", std::vector<std::uint8_t>(20, 0), 0},
        {"entry outside the file", outside, 26},
        {"entry count far too large", tooMany, 24},
        {"table cut short", cutTable, 38},
        {"offset plus length overflows", wrapping, 26},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.name);
        auto got = ReadAppleFile(c.bytes);
        ASSERT_FALSE(got.ok());
        // Each error carries the offset of the damaged part: 0 for the header, 26 for the first
        // entry, and 38 where the cut table would go on.
        EXPECT_EQ(got.error().offset, c.offset);
    }
}

}  // namespace
}  // namespace mk::mime
