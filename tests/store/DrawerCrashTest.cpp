// Drawer rebuilds under failure: stopped after every step the way a crash stops them,
// the drawers reopen whole, old or new, and no message is lost; a full disk leaves them
// as they were and is reported.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "DrawerFixture.h"

namespace mk::test {
namespace {

using Marks = std::vector<std::uint8_t>;

// Turns a Result<int> into a bare Status, dropping the new entry's index, so that an append fits
// the same Status-returning row type as the other operations.
Status StatusOf(const Result<int>& r) {
    if (!r)
        return r.error();
    return Ok{};
}

// A named rebuild run against a source and a destination drawer; operations on one drawer ignore
// the destination.
struct Operation {
    const char* name;
    std::function<Status(CMailFile& source, CMailFile& dest)> run;
};

// Every operation acts on the five entries Setup leaves in the source, so each marks vector has
// exactly five flags, one per entry in list order, and "copy" takes entries 0 through 4, all five.
const Operation kOperations[] = {
    {"delete",
     [](CMailFile& s, CMailFile&) {
         return s.DeleteMarked(Marks{1, 0, 1, 0, 0});
     }},
    {"cut", [](CMailFile& s, CMailFile&) { return s.CutMessages(1, 2); }},
    {"replace",
     [](CMailFile& s, CMailFile&) {
         // Entry 3 is "d"; its block is not last in the file, so the blocks behind it must shift.
         return s.ReplaceComposed("another version\r\n", *s.Toc().EntryAt(3));
     }},
    {"copy", [](CMailFile& s, CMailFile& d) { return s.CopyEntries(d, 0, 4); }},
    {"move",
     [](CMailFile& s, CMailFile& d) {
         return s.MoveMarked(d, Marks{1, 0, 1, 0, 1});
     }},
    {"save sorted index",
     [](CMailFile& s, CMailFile&) {
         // Sorting by subject, descending, turns a to e into e to a, so the saved index differs
         // from the one on disk and the run is not a no-op.
         s.Toc().SortBy(1);
         return s.SaveIndex();
     }},
};

class DrawerCrashTest : public DrawerTest {
  protected:
    // Five messages whose blocks a replacement has put out of list order, and a
    // destination holding one.
    void Setup(const std::string& tag) {
        // OpenDrawer hands the drawer the test folder itself and a name holding tag as a
        // subfolder, so that subfolder is made here first.
        std::filesystem::create_directories(PathOf(tag));
        source = OpenDrawer(tag + "/source");
        dest = OpenDrawer(tag + "/dest");
        Fill(*source, {"a", "b", "c", "d", "e"});
        // Entry 2's block moves to the end of the data file, which then lies a, b, d, e, c while
        // the list reads a, b, c, d, e.
        ASSERT_TRUE(source->ReplaceComposed("c, later\r\n", *source->Toc().EntryAt(2)).ok());
        Fill(*dest, {"x"});
    }
    // Both old objects are dropped before opening again, so the new ones see only what reached the
    // disk.
    void Reopen(const std::string& tag) {
        source.reset();
        dest.reset();
        source = OpenDrawer(tag + "/source");
        dest = OpenDrawer(tag + "/dest");
    }
    // Only drawer files are left in the folder: no temporary twin, no marker.
    void ExpectOnlyDrawerFiles(const std::string& tag) {
        // The source and dest files sit directly in the tag folder, so any leftover file with
        // another extension fails here.
        for (const auto& f : std::filesystem::directory_iterator(PathOf(tag))) {
            const std::string ext = f.path().extension().string();
            EXPECT_TRUE(ext == ".mkm" || ext == ".mkl") << f.path();
        }
    }

    std::unique_ptr<CTxFile> source;
    std::unique_ptr<CTxFile> dest;
};

TEST_F(DrawerCrashTest, StoppedAfterAnyStepTheDrawersReopenOldOrNew) {
    for (const Operation& op : kOperations) {
        SCOPED_TRACE(op.name);
        // The "ref-" folder keeps the unhooked reference run apart from the stopped runs, which
        // reuse the op name.
        const std::string ref = std::string("ref-") + op.name;
        Setup(ref);
        const auto sourceBefore = Contents(*source);
        const auto destBefore = Contents(*dest);
        ASSERT_TRUE(op.run(*source, *dest).ok());
        const auto sourceAfter = Contents(*source);
        const auto destAfter = Contents(*dest);
        // An operation that changed neither drawer would pass every old-or-new check below, so it
        // is refused here.
        ASSERT_NE(sourceBefore == sourceAfter && destBefore == destAfter, true);

        bool finished = false;
        // Each try starts from a fresh folder. The hook allows the first stopAt steps and refuses
        // the next: with stopAt 2 it answers true, true, false. The loop ends at the first try the
        // hook never stopped, and 20 caps the number of tries.
        for (int stopAt = 0; !finished && stopAt < 20; ++stopAt) {
            SCOPED_TRACE("stopped after step " + std::to_string(stopAt));
            const std::string tag = std::string(op.name) + "-" + std::to_string(stopAt);
            Setup(tag);
            int steps = 0;
            std::string lastStep;
            source->SetStepHook([&](std::string_view step) {
                lastStep = step;
                return steps++ < stopAt;
            });
            const Status status = op.run(*source, *dest);
            // An ok status is taken as the run having passed every step the hook was asked about.
            finished = status.ok();
            if (finished) {
                EXPECT_EQ(Contents(*source), sourceAfter);
                EXPECT_EQ(Contents(*dest), destAfter);
                // Finishing at stopAt 0 means the hook was never called, so no stop point was
                // tested.
                EXPECT_GT(stopAt, 0) << "an operation without any step cannot be checked";
            }
            // Added after the run so that failures below name the step at which it stopped.
            SCOPED_TRACE("last step: " + lastStep);
            Reopen(tag);
            const auto s = Contents(*source);
            const auto d = Contents(*dest);
            // Each drawer must reopen as exactly the whole old or the whole new state, never a
            // mix.
            EXPECT_TRUE(s == sourceBefore || s == sourceAfter);
            EXPECT_TRUE(d == destBefore || d == destAfter);
            // A move may leave a message in both drawers, never in neither.
            EXPECT_FALSE(s == sourceAfter && s != sourceBefore && d == destBefore &&
                         d != destAfter);
            // Shows that a stopped rebuild left behind no temporary twin or marker.
            ExpectOnlyDrawerFiles(tag);
            // The reopened drawer works on.
            Fill(*source, {"z"});
            // A second drawer opened on the same files must see "z" last, so appends after a
            // stopped run reach the disk in a loadable form.
            EXPECT_EQ(Subjects(*OpenDrawer(tag + "/source")).back(), "z");
        }
        // At least one of the 20 tries must finish, so every operation has fewer than 20 steps.
        EXPECT_TRUE(finished) << "never ran to the end";
    }
}

// Writes past limit bytes into any file fail with EFBIG instead of a signal, the way a
// full disk makes them fail.
class FileSizeLimit {
  public:
    // SIGXFSZ is ignored before the limit is lowered; otherwise a write past the limit delivers
    // that signal, whose default action ends the process. Only the soft limit changes, and the
    // hard one stays as it was, so the destructor is allowed to raise the limit back.
    explicit FileSizeLimit(rlim_t limit) {
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit lowered = m_old;
        lowered.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // Restores both limits, then the old handler. The object is scoped around a single run, so the
    // limit covers only that run.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_signal);
    }

  private:
    rlimit m_old{};
    void (*m_signal)(int) = nullptr;
};

TEST_F(DrawerCrashTest, AFullDiskLeavesTheDrawersAsTheyWereAndIsReported) {
    // With priority 3 the header of a filed message is 70 bytes and the body gains CR LF CR LF, so
    // each block is 20,074 bytes and five come to 100,370.
    const std::string big(20000, 'm');
    struct Row {
        const char* name;
        rlim_t limit;
        std::function<Status(CMailFile& source, CMailFile& dest)> run;
    };
    // 60,000 is below what these rebuilds must write into one file: four kept blocks take about
    // 80,300 bytes, and moving or copying all five onto the dest's block takes about 120,444. For
    // append, 110,000 lies between the 100,370 already written and the 120,444 that a sixth block
    // needs.
    const Row rows[] = {
        {"delete", 60000,
         [](CMailFile& s, CMailFile&) {
             return s.DeleteMarked(Marks{0, 0, 0, 0, 1});
         }},
        {"cut", 60000, [](CMailFile& s, CMailFile&) { return s.CutMessages(4, 4); }},
        {"replace", 60000,
         [&](CMailFile& s, CMailFile&) { return s.ReplaceComposed(big, *s.Toc().EntryAt(0)); }},
        {"append", 110000,
         [&](CMailFile& s, CMailFile&) { return StatusOf(s.AppendComposed(big, Written("f"))); }},
        {"move", 60000,
         [](CMailFile& s, CMailFile& d) {
             return s.MoveMarked(d, Marks{1, 1, 1, 1, 1});
         }},
        {"copy", 60000, [](CMailFile& s, CMailFile& d) { return s.CopyEntries(d, 0, 4); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string tag = row.name;
        std::filesystem::create_directories(PathOf(tag));
        source = OpenDrawer(tag + "/source");
        dest = OpenDrawer(tag + "/dest");
        for (const char* s : {"a", "b", "c", "d", "e"})
            ASSERT_TRUE(source->AppendComposed(big, Written(s)).ok());
        ASSERT_TRUE(dest->AppendComposed(big, Written("x")).ok());
        const auto sourceBefore = Contents(*source);
        const auto destBefore = Contents(*dest);
        const auto sourceSize = std::filesystem::file_size(source->DataPath());
        const auto destSize = std::filesystem::file_size(dest->DataPath());

        // Starts as Ok, so the EXPECT_FALSE below passes only if the run itself reported the
        // failure.
        Status status = Ok{};
        {
            FileSizeLimit limit(row.limit);
            status = row.run(*source, *dest);
        }
        EXPECT_FALSE(status.ok());
        EXPECT_EQ(Contents(*source), sourceBefore);
        EXPECT_EQ(Contents(*dest), destBefore);
        // The file sizes must match too, so bytes that a failed write got onto the disk before
        // EFBIG must not remain in the data file.
        EXPECT_EQ(std::filesystem::file_size(source->DataPath()), sourceSize);
        EXPECT_EQ(std::filesystem::file_size(dest->DataPath()), destSize);
        ExpectOnlyDrawerFiles(tag);
        Reopen(tag);
        EXPECT_EQ(Contents(*source), sourceBefore);
        EXPECT_EQ(Contents(*dest), destBefore);
    }
}

}  // namespace
}  // namespace mk::test
