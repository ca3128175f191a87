// The real program, copied with its libraries and packs into a scratch folder and run
// offscreen with a time limit: start-up failures, damaged files, the single-instance
// guard and a normal run with its shut-down.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QThread>
#include <filesystem>

#include "TempFolder.h"
#include "app/CfgFile.h"
#include "app/CfgHeadlessHost.h"
#include "platform/CodePage.h"

namespace mk {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// Upper bound in milliseconds for a run to finish, for the first start to begin and for the lock
// file to appear. When it passes, Finish kills the process and counts the run as hung.
constexpr int kRunTimeoutMs = 30000;

// Chooses the editor library put into the program folder: the built one, none at all, or one of
// two test builds whose paths come from MK_EDITOR_INIT_FAILS and MK_EDITOR_MISSING_EXPORT.
enum class Editor { kReal, kNone, kInitFails, kMissingExport };

// Outcome of one run. crashedOrHung is set when the run timed out or did not exit normally, and
// exitCode then means little. out and err hold the raw bytes of standard output and standard
// error.
struct RunResult {
    int exitCode = -1;
    bool crashedOrHung = false;
    std::string out;
    std::string err;
};

// Converts a UTF-8 std::string to a QString through the platform code-page layer. Program paths
// and arguments use it.
QString Q(const std::string& s) {
    return platform::TextFromCodePage(s, platform::kCodePageUtf8);
}
// Copies by explicit length, so embedded zero bytes in the process output are kept.
std::string S(const QByteArray& b) {
    return std::string(b.constData(), b.size());
}

// A program folder: mosskit, the platform library, the packs and an editor library.
class ProgramFolder {
  public:
    // Copies the program, the platform library and both language packs from MK_BIN_DIR into a
    // fresh scratch folder. The chosen editor variant is then stored under the single name
    // libMKEdit.so, so the program always looks for the same file. The throwing fs::copy_file
    // overload raises an exception if a source is missing or the target already exists.
    explicit ProgramFolder(Editor editor) {
        const fs::path bin = MK_BIN_DIR;
        for (const char* name : {"mosskit", "libMKPlatform.so", "MK_ENU.mklang", "MK_JPN.mklang"}) {
            fs::copy_file(bin / name, folder.Path(name));
        }
        const fs::path target = folder.Path("libMKEdit.so");
        switch (editor) {
            case Editor::kReal:
                fs::copy_file(bin / "libMKEdit.so", target);
                break;
            case Editor::kInitFails:
                fs::copy_file(MK_EDITOR_INIT_FAILS, target);
                break;
            case Editor::kMissingExport:
                fs::copy_file(MK_EDITOR_MISSING_EXPORT, target);
                break;
            // Nothing is copied here, so libMKEdit.so is simply absent and the program must report
            // that it cannot load it.
            case Editor::kNone:
                break;
        }
    }

    // Starts the program without waiting for it. The caller owns the returned QProcess and must
    // hand it to Finish, or kill and delete it, itself.
    QProcess* Start(const std::vector<std::string>& args) {
        auto* process = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen Qt platform lets windows be created without a display. LC_ALL=C.UTF-8
        // gives the child the same locale whatever machine runs the test.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        process->setProcessEnvironment(env);
        QStringList list;
        for (const std::string& a : args)
            list << Q(a);
        // Runs the copy in the scratch folder rather than the build's binary, so "the program's
        // folder" means this folder.
        process->start(Q(folder.Path("mosskit")), list);
        return process;
    }

    // Waits up to kRunTimeoutMs. On time-out it kills the process and waits again, so the exit
    // status and the buffered output can still be read. A killed or crashed process has a
    // non-normal exit status, so both cases mark crashedOrHung. The QProcess is deleted here in
    // every case.
    RunResult Finish(QProcess* process) {
        RunResult run;
        if (!process->waitForFinished(kRunTimeoutMs)) {
            process->kill();
            process->waitForFinished();
            run.crashedOrHung = true;
        }
        if (process->exitStatus() != QProcess::NormalExit)
            run.crashedOrHung = true;
        run.exitCode = process->exitCode();
        run.out = S(process->readAllStandardOutput());
        run.err = S(process->readAllStandardError());
        delete process;
        return run;
    }

    // Dialogs are answered (and echoed to the error output) so nothing waits for a user.
    RunResult RunProgram(std::vector<std::string> args, const char* answer = "yes") {
        // The dialog answer is appended after the caller's arguments. args is taken by value, so
        // the caller's list is left as it was.
        args.insert(args.end(), {"--answer-dialogs", answer});
        return Finish(Start(args));
    }

    // Each ProgramFolder gets its own scratch folder, so table rows never see each other's
    // configuration, lock or screenshot.
    TempFolder folder;
};

// True only when the bytes start with the eight-byte PNG signature. rfind from position 0 tests
// the prefix alone, so an empty or shorter string gives false.
bool HasPngSignature(const std::string& bytes) {
    return bytes.rfind("\x89PNG\r\n\x1a\n", 0) == 0;
}

class ProgramRunTest : public ::testing::Test {
  protected:
    // Creates one QCoreApplication for the whole suite, which QProcess needs. argc and argv are
    // static because Qt requires them to stay valid for the application's whole lifetime.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "mk-program-test";
        static char* argv[] = {name, nullptr};
        static QCoreApplication app(argc, argv);
    }
};

// Each row plants a different editor library fault. Every one must end the program by itself with
// a non-zero code and with its message after "Error: " on standard error. This must happen before
// any screenshot is taken or configuration is written.
TEST_F(ProgramRunTest, EditorLibraryFailuresEndWithTheirMessage) {
    struct Row {
        const char* name;
        Editor editor;
        const char* message;
    };
    const Row rows[] = {
        {"library missing", Editor::kNone, "Cannot Load MKEdit!!!"},
        {"export missing", Editor::kMissingExport, "Cannot Find Export functions!!!"},
        {"init fails", Editor::kInitFails, "Cannot Init MKEdit!!!"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ProgramFolder program(row.editor);
        // --screenshot is passed so that a run which got past the editor check would leave
        // shot.png behind and fail the check below.
        const RunResult run = program.RunProgram({"--screenshot", program.folder.Path("shot.png")});
        EXPECT_FALSE(run.crashedOrHung) << run.err;
        EXPECT_NE(run.exitCode, 0);
        EXPECT_NE(run.err.find(std::string("Error: ") + row.message), std::string::npos) << run.err;
        EXPECT_FALSE(program.folder.Exists("shot.png"));
        EXPECT_FALSE(program.folder.Exists("MossKitConfig.mkc"));
    }
}

// Removing both packs leaves no language pack at all. The run must still end without crashing,
// with a non-zero code and a message saying so.
TEST_F(ProgramRunTest, WithoutAnyLanguagePackItSaysSoAndFails) {
    ProgramFolder program(Editor::kReal);
    fs::remove(program.folder.Path("MK_ENU.mklang"));
    fs::remove(program.folder.Path("MK_JPN.mklang"));
    const RunResult run = program.RunProgram({});
    EXPECT_FALSE(run.crashedOrHung);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("no language pack"), std::string::npos) << run.err;
}

// --data names a folder two levels down in a fresh TempFolder that does not exist yet, so the
// program has to create the whole path.
TEST_F(ProgramRunTest, NormalRunShowsTheWindowAndSavesAtShutDown) {
    ProgramFolder program(Editor::kReal);
    TempFolder data;
    const std::string shot = program.folder.Path("shot.png");
    const RunResult run =
        program.RunProgram({"--data", data.Path("new/data"), "--screenshot", shot});
    ASSERT_FALSE(run.crashedOrHung) << run.err;
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The screenshot must really be a PNG, not just some file under that name.
    EXPECT_TRUE(HasPngSignature(program.folder.Read("shot.png")));
    // The data went to --data (created), not beside the program; the lock is gone.
    EXPECT_FALSE(program.folder.Exists("MossKitConfig.mkc"));
    ASSERT_TRUE(data.Exists("new/data/MossKitConfig.mkc"));
    // A normal shut-down must remove the lock it took at start-up.
    EXPECT_FALSE(data.Exists("new/data/MossKit.lock"));

    // A fresh headless host collects any errors that loading shows. None may appear, and the font
    // size must have been saved as the default 9.
    CfgHeadlessHost host;
    CCfgFile cfg(host, CfgPaths::InFolder(data.Path("new/data")));
    ASSERT_TRUE(cfg.Load().ok());
    EXPECT_EQ(cfg.FontSize(), 9u);
    EXPECT_TRUE(host.shownErrors.empty());
}

// Without --data the configuration goes beside the program. The old drawer file placed beforehand
// shows that the drawer-name migration runs during start-up.
TEST_F(ProgramRunTest, DataFolderDefaultsToTheProgramsFolder) {
    ProgramFolder program(Editor::kReal);
    program.folder.Write("Out-box/Pink drawer.mkm", "old drawer");
    const RunResult run = program.RunProgram({"--screenshot", program.folder.Path("shot.png")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(program.folder.Exists("MossKitConfig.mkc"));
    // The old drawer name was migrated on the way up.
    EXPECT_EQ(program.folder.Read("Out-box/Pink.mkm"), "old drawer");
    EXPECT_EQ(program.folder.Read("Out-box/Pink drawer.old"), "old drawer");
}

// First a normal run produces a genuine configuration. Then each damaged form is written into a
// fresh folder and run with dialogs answered "no", so start-up is given up with exit code 2.
TEST_F(ProgramRunTest, DamagedConfigurationIsReportedAndKept) {
    // A complete configuration to cut short.
    std::string good;
    {
        ProgramFolder program(Editor::kReal);
        ASSERT_EQ(program.RunProgram({"--screenshot", program.folder.Path("s.png")}).exitCode, 0);
        good = program.folder.Read("MossKitConfig.mkc");
    }
    // Ensures the genuine file is long enough that half of it is a real cut rather than a few
    // bytes.
    ASSERT_GT(good.size(), 64u);
    struct Row {
        const char* name;
        std::string bytes;
    };
    // The rows are plain text, an empty file, a valid file cut in half, and 64 bytes of 0xff,
    // which read as length fields ask for impossible sizes.
    const Row rows[] = {
        {"garbage", "this is not a configuration file, just text"},
        {"empty", ""},
        {"truncated", good.substr(0, good.size() / 2)},
        {"huge length words", std::string(64, '\xff')},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ProgramFolder program(Editor::kReal);
        // The damaged bytes must end up under the "(unreadable)" name unchanged. No new
        // configuration and no screenshot may appear, because start-up stopped before the window
        // and shut-down never saved defaults.
        program.folder.Write("MossKitConfig.mkc", row.bytes);
        const RunResult run =
            program.RunProgram({"--screenshot", program.folder.Path("s.png")}, "no");
        ASSERT_FALSE(run.crashedOrHung) << run.err;
        EXPECT_EQ(run.exitCode, 2) << run.err;  // start-up given up, not a success
        EXPECT_NE(run.err.find("cannot be read"), std::string::npos) << run.err;
        // Moved aside for inspection, and not replaced by defaults at shut-down.
        EXPECT_EQ(program.folder.Read("MossKitConfig(unreadable).mkc"), row.bytes);
        EXPECT_FALSE(program.folder.Exists("MossKitConfig.mkc"));
        EXPECT_FALSE(program.folder.Exists("s.png"));
    }
}

// For each answer, two normal runs leave a backup and then the configuration is damaged. "yes"
// accepts the offered backup, so start-up continues and saves a configuration again. "no" refuses
// it, and start-up is given up with code 2. Either way the damaged file is moved aside under the
// unreadable name.
TEST_F(ProgramRunTest, ReadableBackupIsOfferedWhenTheConfigurationIsNot) {
    for (const char* answer : {"yes", "no"}) {
        SCOPED_TRACE(answer);
        ProgramFolder program(Editor::kReal);
        const std::string shot = program.folder.Path("s.png");
        // Two runs: the second save leaves the first configuration as the backup.
        ASSERT_EQ(program.RunProgram({"--screenshot", shot}).exitCode, 0);
        ASSERT_EQ(program.RunProgram({"--screenshot", shot}).exitCode, 0);
        ASSERT_TRUE(program.folder.Exists("MossKitConfig.bak"));
        // Deletes the screenshot from the earlier runs, so that s.png existing afterwards proves
        // the third run itself got as far as the window.
        fs::remove(shot);
        program.folder.Write("MossKitConfig.mkc", "damaged");

        const RunResult run = program.RunProgram({"--screenshot", shot}, answer);
        ASSERT_FALSE(run.crashedOrHung) << run.err;
        EXPECT_NE(run.err.find("MossKitConfig.bak"), std::string::npos) << run.err;
        EXPECT_EQ(program.folder.Read("MossKitConfig(unreadable).mkc"), "damaged");
        if (std::string(answer) == "yes") {
            EXPECT_EQ(run.exitCode, 0);
            EXPECT_TRUE(program.folder.Exists("s.png"));
            EXPECT_TRUE(program.folder.Exists("MossKitConfig.mkc"));
        } else {
            EXPECT_EQ(run.exitCode, 2);
            EXPECT_FALSE(program.folder.Exists("MossKitConfig.mkc"));
        }
    }
}

// Runs three starts. The first stays running. The second must hand over to the first and exit 0
// without saving. The third comes after the first is killed and must start normally despite the
// leftover lock.
TEST_F(ProgramRunTest, SecondStartBringsTheFirstForwardAndStaleLocksDoNotBlock) {
    ProgramFolder program(Editor::kReal);
    // Started without --screenshot and without waiting, so it keeps running until the test kills
    // it.
    QProcess* first = program.Start({"--answer-dialogs", "yes"});
    ASSERT_TRUE(first->waitForStarted(kRunTimeoutMs));
    // Only once the first holds the lock is the second start really the second.
    for (int waited = 0; !program.folder.Exists("MossKit.lock") && waited < kRunTimeoutMs;
         waited += 20) {
        // Polls every 20 ms. waited counts sleeps, not wall time, so the limit is only
        // approximate.
        QThread::msleep(20);
    }
    ASSERT_TRUE(program.folder.Exists("MossKit.lock"));
    // The second start waits for the first's socket itself; it answers only once the
    // first has brought its window forward.
    const RunResult second = program.RunProgram({});
    EXPECT_FALSE(second.crashedOrHung);
    EXPECT_EQ(second.exitCode, 0) << second.err;
    EXPECT_NE(second.out.find("brought forward"), std::string::npos) << second.out << second.err;
    // Nothing may be saved at this point. The second start must not write, and the first is still
    // running, so it has not reached its shut-down save.
    EXPECT_FALSE(program.folder.Exists("MossKitConfig.mkc"));  // the second saved nothing

    // A crash leaves the lock file behind.
    first->kill();
    first->waitForFinished();
    delete first;
    ASSERT_TRUE(program.folder.Exists("MossKit.lock"));
    // The leftover lock must be seen as stale. The third start runs through to its screenshot and
    // exits 0.
    const RunResult third = program.RunProgram({"--screenshot", program.folder.Path("s.png")});
    EXPECT_EQ(third.exitCode, 0) << third.err;
    EXPECT_TRUE(program.folder.Exists("s.png"));
}

}  // namespace
}  // namespace mk
