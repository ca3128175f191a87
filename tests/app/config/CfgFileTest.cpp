/*
 * Tests CCfgFile against a real temporary folder: defaults taken from a scripted host, splitting
 * of the mail address, packed save and load round trips, backup rotation, conversion of the older
 * layout once the host agrees, moving unreadable files aside, save failures and crashes at each
 * save step. The fixture creates a fresh folder for every test and fills the host's string table
 * with the pieces of the error message and the aside-file name that Load uses. The helpers read
 * files back and unpack packed images with ExpandPacked. They also plant exact bytes, either
 * packed through CFileEngin2 or plain through WriteFileAtomically, so a test controls precisely
 * what Load finds on disk.
 */
#include "app/CfgFile.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CfgHeadlessHost.h"
#include "base/FileIO.h"
#include "store/FileEngine.h"
#include "store/PackedImage.h"
#include "tests/app/config/ConfigStreams.h"

namespace mk {
namespace {

namespace fs = std::filesystem;
using test::Bytes;

class CfgFileTest : public ::testing::Test {
  protected:
    // mkdtemp replaces the trailing XXXXXX in place, so the pattern must be a writable string; the
    // ASSERT stops SetUp if no folder could be made.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "mk-config-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        // Strings 6521 to 6523 join into the error text and 6524 becomes its bracketed button, as
        // the expected "... It is kept aside. [Quit]" shows; 6525 names the file an unreadable
        // configuration is moved to, and its leading backslash is dropped.
        m_host.strings = {{6521, "The configuration "},
                          {6522, "cannot be read. "},
                          {6523, "It is kept aside."},
                          {6524, "Quit"},
                          {6525, "\\MossKitConfig.err"}};
    }
    // remove_all also clears the aside, backup and .old files that tests leave behind.
    void TearDown() override { fs::remove_all(m_folder); }

    // The config, temp and backup paths used below all come from this one folder.
    CfgPaths Paths() const { return CfgPaths::InFolder(m_folder); }
    std::string In(const std::string& name) const { return m_folder + "/" + name; }

    Bytes FileBytes(const std::string& path) const {
        // Reads at most 1 << 24 bytes (16 MiB); a failed read is recorded as a non-fatal
        // expectation and yields empty bytes, so the comparison that follows fails instead of
        // crashing.
        auto bytes = ReadWholeFile(path, 1 << 24);
        EXPECT_TRUE(bytes.ok()) << path;
        return bytes.ok() ? *bytes : Bytes{};
    }
    // The stream held in a configuration file.
    Bytes Stream(const std::string& path) const {
        // Unpacking lets tests compare the logical stream no matter how the file was packed.
        auto expanded = ExpandPacked(FileBytes(path));
        EXPECT_TRUE(expanded.ok());
        return expanded.ok() ? *expanded : Bytes{};
    }
    void WritePacked(const std::string& path, const Bytes& stream) {
        fs::remove(path);
        auto engine = CFileEngin2::Open(path);
        ASSERT_TRUE(engine.ok());
        // WriteBuf returns the count written, so a short write fails here; Flush must succeed so
        // the image is complete before anyone reads it.
        ASSERT_EQ((*engine)->WriteBuf(stream.data(), stream.size()), stream.size());
        ASSERT_TRUE((*engine)->Flush().ok());
    }
    void WritePlain(const std::string& path, const Bytes& bytes) {
        // Bytes written this way stay unpacked, which lets a test plant a raw stream or arbitrary
        // junk as the configuration.
        ASSERT_TRUE(WriteFileAtomically(path, bytes).ok());
    }

    // A saved configuration whose SMTP server names the generation.
    void SaveGeneration(const std::string& smtp) {
        CCfgFile cfg(m_host, Paths());
        cfg.SetDefaults();
        // The SMTP server serves as a marker that tells which save a later load sees.
        cfg.SetSmtpServer(smtp);
        ASSERT_TRUE(cfg.Save().ok());
    }
    // A fresh CCfgFile loads from disk each time; a failure is reported with its description but
    // does not stop the test, which then sees whatever server the object holds.
    std::string LoadedSmtp() {
        CCfgFile cfg(m_host, Paths());
        auto st = cfg.Load();
        EXPECT_TRUE(st.ok()) << st.error().Describe();
        return cfg.SmtpServer();
    }

    std::string m_folder;
    CfgHeadlessHost m_host;
};

// Each row sets the host's language, installed fonts, icon font and random value before taking
// defaults; closeness is expected as 30 + random % 51, for example 32767 % 51 = 25 gives 55, and
// the cell-0 threshold is 55 for random values up to 26214 and 40 for 29490 and above.
TEST_F(CfgFileTest, DefaultsComeFromTheRunningProgram) {
    const struct {
        const char* name;
        std::uint16_t systemLanguage;
        bool fontInstalled;
        int random;
        const char* font;
        std::uint32_t charset;
        std::uint32_t foreign;
        std::uint32_t closeness;
        std::int32_t cell0Threshold;
    } rows[] = {
        {"Japanese system, preferred font present", 1041, true, 0, "Gothic", 128, 1, 30, 55},
        {"Traditional Chinese, icon font instead", 1028, false, 50, "IconFont", 2, 3, 80, 55},
        {"Simplified Chinese, second personality", 2052, true, 26214, "Gothic", 128, 2,
         30 + 26214 % 51, 55},
        {"Korean, third personality", 1042, true, 32767, "Gothic", 128, 4, 30 + 32767 % 51, 40},
        {"any other language", 1031, true, 29490, "Gothic", 128, 0, 30 + 29490 % 51, 40},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        m_host.systemLanguageId = row.systemLanguage;
        m_host.interfaceCharset = 128;
        // String 6520 names the preferred font; it is chosen with the interface charset 128 only
        // when installed, otherwise the icon font and its charset 2 are expected.
        m_host.strings[6520] = "Gothic";
        m_host.installedFonts.clear();
        if (row.fontInstalled)
            m_host.installedFonts.insert("Gothic");
        m_host.iconFontName = "IconFont";
        m_host.iconFontCharset = 2;
        // The random source is a callable, so each row fixes the exact value the defaults draw.
        m_host.random = [r = row.random] { return r; };
        CCfgFile cfg(m_host, Paths());
        cfg.SetDefaults();
        EXPECT_EQ(cfg.FontName(), row.font);
        EXPECT_EQ(cfg.FontCharset(), row.charset);
        EXPECT_EQ(cfg.FontSize(), 9u);
        EXPECT_EQ(cfg.ForeignLanguage(), row.foreign);
        EXPECT_EQ(cfg.Closeness(), row.closeness);
        EXPECT_GE(cfg.Closeness(), 30u);
        EXPECT_LE(cfg.Closeness(), 80u);
        CagnT cell;
        ASSERT_TRUE(cfg.GetAgentCell(0, cell));
        EXPECT_EQ(cell.threshold, row.cell0Threshold);
        // A fourth sleep value of 36000 and a default-constructed pet are expected whatever the
        // row.
        EXPECT_EQ(cfg.SleepValue(3), 36000u);
        EXPECT_EQ(cfg.Pet(), CPetProperty{});
    }
}

// The address is split at its first '@': "a@b@c" keeps "b@c" as the domain, and "ann@" is shown as
// "ann" because an empty domain is shown without the '@'; the split must survive a save and a
// load.
TEST_F(CfgFileTest, MailAddressIsSplitAtTheFirstAt) {
    const struct {
        const char* address;
        const char* local;
        const char* domain;
        const char* shown;
    } rows[] = {{"abc", "abc", "", "abc"},
                {"ann@example.org", "ann", "example.org", "ann@example.org"},
                {"a@b@c", "a", "b@c", "a@b@c"},
                {"ann@", "ann", "", "ann"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.address);
        CCfgFile cfg(m_host, Paths());
        cfg.SetDefaults();
        cfg.SetMailAddress(row.address);
        EXPECT_EQ(cfg.MailLocalPart(), row.local);
        EXPECT_EQ(cfg.MailDomain(), row.domain);
        EXPECT_EQ(cfg.MailAddress(), row.shown);
        ASSERT_TRUE(cfg.Save().ok());
        CCfgFile back(m_host, Paths());
        ASSERT_TRUE(back.Load().ok());
        EXPECT_EQ(back.MailAddress(), row.shown);
        EXPECT_EQ(back.MailDomain(), row.domain);
    }
}

// Saving writes a packed image and leaves no temp file behind; the reloaded data must equal the
// saved data, and the password survives only because saving it was switched on.
TEST_F(CfgFileTest, SaveWritesAPackedFileThatLoadsBack) {
    CCfgFile cfg(m_host, Paths());
    cfg.SetDefaults();
    cfg.SetMailAddress("ann@example.org");
    cfg.SetPasswordSaved(true);
    cfg.SetPassword("secret");
    cfg.SetPetSignature("-- \nAnn");
    cfg.Pet().SetPetName("Momo");
    ASSERT_TRUE(cfg.Save().ok());

    EXPECT_TRUE(IsPackedImage(FileBytes(Paths().config)));
    EXPECT_FALSE(fs::exists(Paths().temp));
    CCfgFile back(m_host, Paths());
    ASSERT_TRUE(back.Load().ok());
    EXPECT_EQ(back.Data(), cfg.Data());
    EXPECT_EQ(back.Password(), "secret");
}

// The stream is written plain, not packed, so this checks that Load accepts an unpacked file.
TEST_F(CfgFileTest, LoadThenSaveGivesBackTheSameStream) {
    // A stream as another build wrote it: a cell weight of 29 % and a plain file.
    CfgData d;
    d.mind = BuildDefaultMind(1);
    d.mind.cells[3].conditions[1].weightPercent = 29;
    d.pet.SetPetName("Kuro");
    const Bytes stream = SerializeConfigStream(d);
    WritePlain(Paths().config, stream);

    CCfgFile cfg(m_host, Paths());
    ASSERT_TRUE(cfg.Load().ok());
    ASSERT_TRUE(cfg.Save().ok());
    // Stream unpacks the saved file, so equality means the load and save changed no byte of the
    // settings, including the 29 % weight checked below.
    EXPECT_EQ(Stream(Paths().config), stream);
    CagnT cell;
    ASSERT_TRUE(cfg.GetAgentCell(3, cell));
    EXPECT_EQ(cell.conditions[1].weightPercent, 29u);
}

// The first save makes no backup; the second copies the previous file byte for byte to the backup,
// which then loads and can be restored over the current file.
TEST_F(CfgFileTest, SavingTwiceKeepsThePreviousFileAsBackup) {
    SaveGeneration("first");
    const Bytes first = FileBytes(Paths().config);
    EXPECT_FALSE(fs::exists(Paths().backup));
    SaveGeneration("second");
    EXPECT_EQ(FileBytes(Paths().backup), first);
    EXPECT_EQ(LoadedSmtp(), "second");

    CCfgFile cfg(m_host, Paths());
    EXPECT_TRUE(cfg.BackupLoads());
    ASSERT_TRUE(cfg.RestoreBackup().ok());
    EXPECT_EQ(LoadedSmtp(), "first");
}

TEST_F(CfgFileTest, BackupThatDoesNotLoadIsNotOffered) {
    CCfgFile cfg(m_host, Paths());
    EXPECT_FALSE(cfg.BackupLoads());  // none yet
    // The current marker followed by one stray byte is too short to parse, so the backup is not
    // reported as loadable.
    WritePlain(Paths().backup, {'W', '2', '1', '0', 'x'});
    EXPECT_FALSE(cfg.BackupLoads());
}

// A declined conversion leaves the file untouched, writes no .old copy and shows no error; an
// accepted conversion keeps the original as MossKitConfig.old and fills in the foreign language
// from the system language.
TEST_F(CfgFileTest, OlderFileIsConvertedWhenTheUserAgrees) {
    // Older layout of a default configuration with account "ann" at "pop.example".
    const Bytes older = test::OlderStream(CfgData{}, "ann@pop.example");
    WritePlain(Paths().config, older);

    m_host.systemLanguageId = 1041;
    m_host.acceptOldConfig = false;
    {
        CCfgFile cfg(m_host, Paths());
        EXPECT_FALSE(cfg.Load().ok());
        EXPECT_EQ(FileBytes(Paths().config), older);  // left as it was
        EXPECT_FALSE(fs::exists(In("MossKitConfig.old")));
        EXPECT_TRUE(m_host.shownErrors.empty());
    }
    m_host.acceptOldConfig = true;
    CCfgFile cfg(m_host, Paths());
    auto st = cfg.Load();
    ASSERT_TRUE(st.ok()) << st.error().Describe();
    // The host is shared by both loads, so this count covers the declined attempt as well as the
    // accepted one.
    EXPECT_EQ(m_host.convertQuestions, 2);
    EXPECT_EQ(cfg.PopAccount(), "ann");
    EXPECT_EQ(cfg.PopServer(), "pop.example");
    EXPECT_EQ(cfg.ForeignLanguage(), 1u);
    EXPECT_FALSE(cfg.ForeignForAscii());
    EXPECT_EQ(FileBytes(In("MossKitConfig.old")), older);

    // After conversion, saving writes the current layout, so the older one is not read again.
    ASSERT_TRUE(cfg.Save().ok());
    auto parsed = ParseConfigStream(Stream(Paths().config));
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed->layout, CfgLayout::kCurrent);
    EXPECT_EQ(parsed->data.foreignLanguage, 1u);
    EXPECT_EQ(parsed->data.popServer, "pop.example");
}

// Each row plants a file that cannot be read; Load must fail, leave the settings set beforehand as
// they were, show exactly one error and move the file, unchanged, to MossKitConfig.err.
TEST_F(CfgFileTest, UnreadableFilesAreRefusedAndKeptAside) {
    CfgData d;
    const Bytes good = SerializeConfigStream(d);
    Bytes damagedImage;
    // The packed image is produced by the engine in a scratch file, because only the engine writes
    // that format.
    WritePacked(In("probe"), good);
    damagedImage = FileBytes(In("probe"));
    fs::remove(In("probe"));
    // Halving cuts into the packed image itself, unlike "cut short", whose image is intact around
    // a stream missing one byte.
    damagedImage.resize(damagedImage.size() / 2);

    const struct {
        const char* name;
        Bytes bytes;
        bool packed;
    } rows[] = {
        {"empty file", {}, false},
        {"unknown marker", {'W', '3', '0', '0', 0, 0, 0, 0}, false},
        {"cut short", Bytes(good.begin(), good.end() - 1), true},
        {"trailing junk",
         [&] {
             Bytes b = good;
             b.push_back(7);
             return b;
         }(),
         true},
        {"damaged packed image", damagedImage, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The previous row's error and aside file are cleared so each row checks only its own.
        m_host.shownErrors.clear();
        fs::remove(In("MossKitConfig.err"));
        if (row.packed) {
            WritePacked(Paths().config, row.bytes);
        } else {
            WritePlain(Paths().config, row.bytes);
        }
        const Bytes onDisk = FileBytes(Paths().config);

        CCfgFile cfg(m_host, Paths());
        cfg.SetDefaults();
        cfg.SetSmtpServer("kept");
        EXPECT_FALSE(cfg.Load().ok());
        EXPECT_EQ(cfg.SmtpServer(), "kept");  // nothing invented, nothing half loaded
        ASSERT_EQ(m_host.shownErrors.size(), 1u);
        EXPECT_EQ(m_host.shownErrors[0],
                  "The configuration cannot be read. It is kept aside. [Quit]");
        EXPECT_FALSE(fs::exists(Paths().config));
        EXPECT_EQ(FileBytes(In("MossKitConfig.err")), onDisk);
    }
}

// The aside name from string 6525 is used only when, after a leading backslash is dropped, it is a
// plain name inside the folder; empty names, slashes or ".." fall back to MossKitConfig.damaged,
// and an existing aside file gets a ".1" sibling instead of being overwritten.
TEST_F(CfgFileTest, MovedAsideFileStaysInTheDataFolderAndReplacesNothing) {
    const struct {
        const char* name;
        std::string languageName;
        const char* expected;
    } rows[] = {
        {"name with a leading backslash", "\\Broken.mkc", "Broken.mkc"},
        {"missing string", "", "MossKitConfig.damaged"},
        {"a path out of the folder", "..\\..\\etc\\passwd", "MossKitConfig.damaged"},
        {"a slash inside", "sub/file", "MossKitConfig.damaged"},
        {"parent folder", "..", "MossKitConfig.damaged"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        m_host.strings[6525] = row.languageName;
        // A single '?' byte never parses, so every Load moves it aside.
        WritePlain(Paths().config, {'?'});
        CCfgFile cfg(m_host, Paths());
        EXPECT_FALSE(cfg.Load().ok());
        EXPECT_TRUE(fs::exists(In(row.expected)));
        fs::remove(In(row.expected));
    }

    m_host.strings[6525] = "Broken.mkc";
    WritePlain(In("Broken.mkc"), {'o', 'l', 'd'});
    WritePlain(Paths().config, {'n', 'e', 'w'});
    CCfgFile cfg(m_host, Paths());
    EXPECT_FALSE(cfg.Load().ok());
    EXPECT_EQ(FileBytes(In("Broken.mkc")), (Bytes{'o', 'l', 'd'}));
    EXPECT_EQ(FileBytes(In("Broken.mkc.1")), (Bytes{'n', 'e', 'w'}));
}

TEST_F(CfgFileTest, MissingFileFailsWithoutCreatingAnything) {
    CCfgFile cfg(m_host, Paths());
    EXPECT_FALSE(cfg.Load().ok());
    EXPECT_TRUE(m_host.shownErrors.empty());
    // Without a file, nothing is moved aside and no defaults are written: the folder stays empty.
    EXPECT_TRUE(fs::is_empty(m_folder));
}

// Saving must fail both when the folder is missing and when a directory occupies the configuration
// path.
TEST_F(CfgFileTest, SaveFailuresAreReported) {
    CCfgFile cfg(m_host, CfgPaths::InFolder(m_folder + "/no-such-folder"));
    cfg.SetDefaults();
    EXPECT_FALSE(cfg.Save().ok());

    // A folder where the configuration should be cannot be replaced.
    fs::create_directory(Paths().config);
    // The inner folder makes the directory non-empty, so it cannot just be removed or renamed
    // over.
    fs::create_directory(Paths().config + "/inside");
    CCfgFile blocked(m_host, Paths());
    blocked.SetDefaults();
    EXPECT_FALSE(blocked.Save().ok());
}

TEST_F(CfgFileTest, StaleTemporaryFileDoesNotSpoilASave) {
    // A leftover temp file of 2000 bytes must not leak into the new configuration.
    WritePlain(Paths().temp, Bytes(2000, 0xEE));
    SaveGeneration("fresh");
    EXPECT_EQ(LoadedSmtp(), "fresh");
}

// For each save step, a forked child loads, changes the server and exits from the hook at that
// step; the parent then expects the old server for crashes before the replace and the new one
// after it.
TEST_F(CfgFileTest, ACrashAtAnyStepOfSaveLeavesALoadableConfiguration) {
    const struct {
        CfgSaveStep step;
        const char* expected;
    } rows[] = {{CfgSaveStep::kTempWritten, "old"},
                {CfgSaveStep::kBackupCopied, "old"},
                {CfgSaveStep::kReplaced, "new"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.step));
        SaveGeneration("old");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // _exit skips destructors and atexit handlers, so the child stops at the hooked step with
        // no cleanup, and the parent's TearDown does not run in the child; exit codes 3 and 4 tell
        // a failed load from a hook that never fired.
        if (child == 0) {
            CCfgFile cfg(m_host, Paths());
            if (!cfg.Load().ok())
                ::_exit(3);
            cfg.SetSmtpServer("new");
            cfg.SetSaveStepHook([&](CfgSaveStep s) {
                if (s == row.step)
                    ::_exit(0);
            });
            (void)cfg.Save();
            ::_exit(4);  // the hook never fired
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(LoadedSmtp(), row.expected);
        // The next save after the crash goes through.
        SaveGeneration("after");
        EXPECT_EQ(LoadedSmtp(), "after");
    }
}

// Indices -1, 30 and 1000 lie outside the thirty cells 0 to 29; every getter must return false and
// every setter must leave Data unchanged, while index 29, the last valid one, still reads and
// writes.
TEST_F(CfgFileTest, AgentTablesOutsideTheThirtyCellsAreRefused) {
    CCfgFile cfg(m_host, Paths());
    cfg.SetDefaults();
    const CfgData before = cfg.Data();
    CagnT cell;
    CAesT weights;
    CAspT preferences;
    for (int index : {-1, 30, 1000}) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(cfg.GetAgentCell(index, cell));
        EXPECT_FALSE(cfg.GetAgentWeights(index, weights));
        EXPECT_FALSE(cfg.GetAgentPreferences(index, preferences));
        cfg.SetAgentCell(index, CagnT{});
        cfg.SetAgentWeights(index, CAesT{});
        cfg.SetAgentPreferences(index, CAspT{});
    }
    EXPECT_EQ(cfg.Data(), before);

    ASSERT_TRUE(cfg.GetAgentWeights(29, weights));
    weights.weights[0] = 77;
    cfg.SetAgentWeights(29, weights);
    CAesT back;
    ASSERT_TRUE(cfg.GetAgentWeights(29, back));
    EXPECT_EQ(back.weights[0], 77);
}

// Defaults taken with random 0 and a reset with random 32767 give a different mind,
// BuildDefaultMind(2); the sleep values return to their defaults, while the server and the pet
// keep their values.
TEST_F(CfgFileTest, ResetMindTouchesOnlyTheMindAndSleep) {
    CCfgFile cfg(m_host, Paths());
    m_host.random = [] { return 0; };
    cfg.SetDefaults();
    cfg.SetSmtpServer("mine");
    cfg.SetSleepValue(0, 5);
    cfg.Pet().SetPetName("Momo");
    m_host.random = [] { return 32767; };
    cfg.ResetMind();
    EXPECT_EQ(cfg.SmtpServer(), "mine");
    EXPECT_EQ(cfg.Pet().PetName(), "Momo");
    EXPECT_EQ(cfg.SleepValue(0), 0u);
    EXPECT_EQ(cfg.Data().mind, BuildDefaultMind(2));
}

}  // namespace
}  // namespace mk
