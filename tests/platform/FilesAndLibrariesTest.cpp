// File operations in a scratch folder, and loading a real library by file name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Files.h"
#include "platform/Library.h"

namespace mk::platform {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name make a separate folder for each run and test. Removing it
        // first clears anything an earlier crashed run left behind.
        dir = fs::temp_directory_path() /
              ("mk-files-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        // The owner gets full rights on the folder before removal. The error_code overloads report
        // failure instead of throwing from TearDown.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    void Write(const std::string& name, const std::string& content) const {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // any call reads it.
        std::ofstream(Path(name), std::ios::binary) << content;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path dir;
};

TEST_F(FilesTest, FindListsMatchesInStableOrder) {
    Write("b.pac", "12");
    Write("A.PAC", "1");
    Write("c.pty", "");
    fs::create_directories(dir / "sub.pac");
    // The pattern must match A.PAC regardless of case and the folder sub.pac (flagged isFolder),
    // but not c.pty. A missing folder gives an empty list rather than an error.
    const auto found = FindFiles(dir.string(), "*.pac");
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].name, "A.PAC");
    EXPECT_EQ(found[1].name, "b.pac");
    EXPECT_EQ(found[1].size, 2u);
    EXPECT_EQ(found[2].name, "sub.pac");
    EXPECT_TRUE(found[2].isFolder);
    EXPECT_TRUE(FindFiles(Path("missing"), "*").empty());
}

TEST_F(FilesTest, CopyOverwritesOnlyWhenAsked) {
    Write("old.mkm", "new content");
    Write("new.mkm", "stale");
    // Without the overwrite flag the copy fails and the target keeps "stale". The failed copy from
    // a missing source below must leave neither the target nor a ".copying" file.
    EXPECT_FALSE(CopyFile(Path("old.mkm"), Path("new.mkm"), false).ok());
    EXPECT_EQ(Read("new.mkm"), "stale");
    ASSERT_TRUE(CopyFile(Path("old.mkm"), Path("new.mkm"), true).ok());
    EXPECT_EQ(Read("new.mkm"), "new content");
    EXPECT_FALSE(CopyFile(Path("absent"), Path("x"), true).ok());
    EXPECT_FALSE(FileExists(Path("x")));
    EXPECT_FALSE(FileExists(Path("new.mkm.copying")));
}

TEST_F(FilesTest, MoveRefusesToReplaceAndDeleteRefusesFolders) {
    Write("a", "A");
    Write("b", "B");
    // The refusal message must mention "exists" and the target keeps its content. CreateFolder
    // succeeds on an existing folder, while DeleteFile refuses a folder and a file already
    // deleted.
    const Status moved = MoveFile(Path("a"), Path("b"));
    ASSERT_FALSE(moved.ok());
    EXPECT_NE(moved.error().message.find("exists"), std::string::npos);
    EXPECT_EQ(Read("b"), "B");
    ASSERT_TRUE(MoveFile(Path("a"), Path("c")).ok());
    EXPECT_FALSE(FileExists(Path("a")));
    ASSERT_TRUE(CreateFolder(Path("x/y")).ok());
    EXPECT_TRUE(CreateFolder(Path("x/y")).ok());
    EXPECT_FALSE(DeleteFile(Path("x")).ok());
    EXPECT_TRUE(DeleteFile(Path("c")).ok());
    EXPECT_FALSE(DeleteFile(Path("c")).ok());
}

TEST_F(FilesTest, ReadOnlyAttribute) {
    Write("toy.pty", "t");
    ASSERT_TRUE(SetReadOnly(Path("toy.pty"), true).ok());
    EXPECT_TRUE(IsReadOnly(Path("toy.pty")).value());
    EXPECT_TRUE(FindFiles(dir.string(), "toy.pty").at(0).readOnly);
    // A copy of a read-only file can itself be replaced later.
    ASSERT_TRUE(CopyFile(Path("toy.pty"), Path("copy.pty"), true).ok());
    EXPECT_FALSE(IsReadOnly(Path("copy.pty")).value());
    ASSERT_TRUE(SetReadOnly(Path("toy.pty"), false).ok());
    EXPECT_FALSE(IsReadOnly(Path("toy.pty")).value());
    // A missing file makes IsReadOnly fail rather than read as false.
    EXPECT_FALSE(IsReadOnly(Path("absent")).ok());
}

TEST(Library, LoadsByFileNameAndResolvesByName) {
    // MK_TEST_LIBRARY names a library that the test expects to export mk_test_answer returning 42.
    HMODULE lib = LoadLibrary(MK_TEST_LIBRARY);
    ASSERT_NE(lib, nullptr) << LibraryError();
    auto* answer = reinterpret_cast<int (*)()>(GetProcAddress(lib, "mk_test_answer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(GetProcAddress(lib, "mk_no_such_entry"), nullptr);
    // After a failed lookup, LibraryError must name the symbol that was not found.
    EXPECT_NE(LibraryError().find("mk_no_such_entry"), std::string::npos);
    FreeLibrary(lib);
}

TEST(Library, MissingOrBrokenFileGivesNullWithReason) {
    EXPECT_EQ(LoadLibrary("/nonexistent/libNothing.so"), nullptr);
    EXPECT_FALSE(LibraryError().empty());
    const std::string junk = (fs::temp_directory_path() / "mk-not-a-library.so").string();
    // A text file with a .so name must fail to load just like a missing one.
    std::ofstream(junk) << "not an ELF file";
    EXPECT_EQ(LoadLibrary(junk), nullptr);
    fs::remove(junk);
    EXPECT_EQ(GetProcAddress(nullptr, "x"), nullptr);
}

}  // namespace
}  // namespace mk::platform
