// Column sorts: the fast quicksort gives exactly the classic one's order (equal keys
// included), the direction flags alternate, and each key compares as the list does.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "store/TocArray.h"
#include "store/TocSort.h"

namespace mk {
namespace {

// The classic quicksort, literally: recursive, scanning every range.
void ClassicSort(std::vector<std::size_t>& a, const std::vector<std::uint32_t>& rank, long left,
                 long right, bool ascending) {
    // Ranges of zero or one element end the recursion; for an empty vector right starts at -1.
    if (left >= right)
        return;
    // The middle element is moved to the left end to serve as pivot; for left 0 and right 4 that
    // is index 2.
    std::swap(a[static_cast<std::size_t>(left)], a[static_cast<std::size_t>((left + right) / 2)]);
    const std::uint32_t pivot = rank[a[static_cast<std::size_t>(left)]];
    long last = left;
    // Only keys strictly before the pivot in the chosen direction move into the left block. Equal
    // keys stay right, so a run of equal keys shrinks the range by one per call.
    for (long i = left + 1; i <= right; ++i) {
        const std::uint32_t r = rank[a[static_cast<std::size_t>(i)]];
        if (ascending ? r < pivot : r > pivot)
            std::swap(a[static_cast<std::size_t>(++last)], a[static_cast<std::size_t>(i)]);
    }
    // The pivot goes to index last, between the two blocks, and neither recursive call touches it
    // again.
    std::swap(a[static_cast<std::size_t>(left)], a[static_cast<std::size_t>(last)]);
    ClassicSort(a, rank, left, last - 1, ascending);
    ClassicSort(a, rank, last + 1, right, ascending);
}

// Sorts the identity permutation, so the result lists row indices in rank order. The long cast
// lets an empty rank give right = -1 instead of wrapping.
std::vector<std::size_t> ClassicOrder(const std::vector<std::uint32_t>& rank, bool ascending) {
    std::vector<std::size_t> a(rank.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] = i;
    ClassicSort(a, rank, 0, static_cast<long>(a.size()) - 1, ascending);
    return a;
}

TEST(TocSort, QuicksortOrderMatchesTheClassicOneEqualKeysIncluded) {
    // A fixed seed makes any failing round reproducible from its SCOPED_TRACE.
    std::mt19937 rng(7);
    for (int round = 0; round < 400; ++round) {
        // Sizes 0 to 119, so empty and single-row inputs are covered.
        const std::size_t n = rng() % 120;
        // Few distinct keys make long runs of equal ones, where shortcuts would show.
        const std::uint32_t distinct = 1 + rng() % (round % 3 == 0 ? 3 : 40);
        std::vector<std::uint32_t> rank(n);
        for (auto& r : rank)
            r = rng() % distinct;
        // Every fifth round starts already ordered, to cover presorted input.
        if (round % 5 == 0)
            std::sort(rank.begin(), rank.end());
        for (bool ascending : {false, true}) {
            SCOPED_TRACE(testing::Message() << "round " << round << " ascending " << ascending);
            // Whole index vectors are compared, so even the order of equal keys must match the
            // classic sort.
            ASSERT_EQ(TocQuicksortOrder(rank, ascending), ClassicOrder(rank, ascending));
        }
    }
}

TEST(TocSort, ThirtyThousandEqualKeysSortWithoutDeepRecursion) {
    // The key the sort is given is all zeros except for a single 1 at row 12345.
    std::vector<std::uint32_t> rank(30000, 0);
    rank[12345] = 1;
    for (bool ascending : {false, true}) {
        const auto order = TocQuicksortOrder(rank, ascending);
        ASSERT_EQ(order.size(), rank.size());
        // Descending puts the only rank-1 row first; ascending puts it last.
        EXPECT_EQ(order[ascending ? order.size() - 1 : 0], 12345u);
    }
}

// The body length is size - 10, so every caller passes a size of at least 10. The size column
// orders rows by that argument, as the last case shows.
CTOC Row(const std::string& subject, const std::string& from, const std::string& to,
         const std::string& date, std::uint32_t size) {
    CTOC e;
    e.SetSubject(subject);
    e.SetFrom(from);
    e.SetTo(to);
    e.SetDate(date);
    e.SetStart(100);
    e.SetBodyStart(110);
    e.SetBodyLength(size - 10);
    e.SetMessageId(subject);
    return e;
}

std::vector<std::string> Subjects(const CTOCArray& toc) {
    std::vector<std::string> out;
    for (int i = 0; i < toc.Count(); ++i)
        out.push_back(*toc.EntryAt(i)->Subject());
    return out;
}

TEST(TocSort, EachKeySortsDescendingThenAscending) {
    CTOCArray toc;
    // Subjects name the rows; each column orders them differently.
    toc.AppendEntry(Row("b", "carol", "x", "Mon, 6 Mar 2000 00:00:00", 300), 0);
    // This date cannot be parsed; the case for key 0 expects it to sort as the oldest.
    toc.AppendEntry(Row("C", "alice", "z", "nonsense", 20), 0);
    toc.AppendEntry(Row("a", "Bob", "y", "Sunday, 5 March 2000 23:59:59", 1000), 0);
    toc.AppendEntry(Row("\xE9", "dave", "w", "Sat, 01-Jan-00 10:00:00 +0900", 10), 0);
    // Each key is the integer SortBy takes, with its expected descending order of subjects.
    struct Case {
        int key;
        std::vector<std::string> descending;
    };
    const Case cases[] = {
        {1, {"\xE9", "C", "b", "a"}},  // bytes above 127 sort after letters
        {2, {"\xE9", "b", "a", "C"}},  // From: dave, carol, Bob, alice
        {3, {"C", "a", "b", "\xE9"}},  // To: z, y, x, w
        {0, {"b", "a", "\xE9", "C"}},  // unreadable date is the oldest
        {4, {"a", "b", "C", "\xE9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The flag is false before the first sort and again after the second. Two SortBy calls on
        // one key leave it as it was.
        EXPECT_FALSE(toc.SortsAscending(static_cast<TocSortKey>(c.key)));
        toc.SortBy(c.key);
        EXPECT_EQ(Subjects(toc), c.descending);
        toc.SortBy(c.key);
        EXPECT_EQ(Subjects(toc),
                  std::vector<std::string>(c.descending.rbegin(), c.descending.rend()));
        EXPECT_FALSE(toc.SortsAscending(static_cast<TocSortKey>(c.key)));
    }
    const auto before = Subjects(toc);
    // Keys outside 0..4 (5 and -1) leave the order untouched.
    toc.SortBy(5);
    toc.SortBy(-1);
    EXPECT_EQ(Subjects(toc), before);
}

TEST(TocSort, TextKeysCompareTheirFirst255BytesOnly) {
    CTOCArray toc;
    const std::string common(255, 'k');
    toc.AppendEntry(Row(common + "a", "", "", "", 11), 0);
    toc.AppendEntry(Row(common + "b", "", "", "", 12), 0);
    toc.AppendEntry(Row(common.substr(0, 254), "", "", "", 13), 0);
    const auto ranks =
        TocSortRanks(std::vector<const CTOC*>{toc.EntryAt(0), toc.EntryAt(1), toc.EntryAt(2)},
                     TocSortKey::kSubject);
    // The first two subjects differ only at byte 256, so they tie at rank 1. The 254-byte prefix
    // ranks below them at 0.
    EXPECT_EQ(ranks, (std::vector<std::uint32_t>{1, 1, 0}));
}

TEST(TocSort, EntriesKeepTheirAddressAcrossASort) {
    CTOCArray toc;
    for (int i = 0; i < 10; ++i)
        toc.AppendEntry(Row(std::string(1, static_cast<char>('a' + i)), "", "", "", 20), i);
    CTOC* held = toc.EntryAt(0);
    toc.SortBy(1);
    // Subject "a" ends last in descending order. Its pointer and record offset 0 are unchanged, so
    // the sort moves entries without copying them.
    EXPECT_EQ(toc.EntryAt(9), held);
    EXPECT_EQ(toc.RecordOffsetAt(9), 0);
}

}  // namespace
}  // namespace mk
