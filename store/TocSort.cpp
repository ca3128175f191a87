/*
 * Computes the order of a column sort in two stages. TocSortRanks turns each entry's date, size or
 * text key into a dense rank. TocQuicksortOrder then sorts positions by those ranks with a
 * quicksort whose pivot choice and partition steps decide where entries with equal keys end up.
 * Beside the live order vector it keeps a min/max segment tree, RankRangeTree, so a step can tell
 * in logarithmic time that nothing comes before its pivot and skip the scan.
 */
#include "store/TocSort.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <utility>

#include "store/TocDates.h"

namespace mk {
namespace {

// Minimum and maximum rank over ranges of positions, kept up to date while the
// quicksort swaps, so a partition step can tell in logarithmic time that nothing in
// its range belongs before the pivot.
class RankRangeTree {
  public:
    // m_order is held by reference and read on every Refresh, so it must be the vector the
    // quicksort permutes. It must not be empty; the one caller builds the tree only for two or
    // more positions.
    RankRangeTree(const std::vector<std::size_t>& order, std::span<const std::uint32_t> ranks)
        : m_order(order), m_ranks(ranks) {
        // The leaf count is rounded up to a power of two: 5 positions use 8 leaves. Unused leaves
        // keep min UINT32_MAX and max 0, so they never change a result.
        while (m_leaves < order.size())
            m_leaves *= 2;
        m_min.assign(2 * m_leaves, UINT32_MAX);
        m_max.assign(2 * m_leaves, 0);
        Refresh(0, order.size() - 1);
    }

    // Recomputes positions first..last after their elements changed.
    void Refresh(std::size_t first, std::size_t last) {
        std::size_t lo = first + m_leaves;
        std::size_t hi = last + m_leaves;
        // Each leaf takes the rank of the element now at its position. The loop below then
        // recomputes every ancestor level, up to the root at 1.
        for (std::size_t p = lo; p <= hi; ++p)
            m_min[p] = m_max[p] = m_ranks[m_order[p - m_leaves]];
        while (lo > 1) {
            lo /= 2;
            hi /= 2;
            for (std::size_t p = lo; p <= hi; ++p) {
                m_min[p] = std::min(m_min[2 * p], m_min[2 * p + 1]);
                m_max[p] = std::max(m_max[2 * p], m_max[2 * p + 1]);
            }
        }
    }

    // Smallest and largest rank over positions first..last (first <= last).
    std::pair<std::uint32_t, std::uint32_t> MinMax(std::size_t first, std::size_t last) const {
        std::uint32_t lo = UINT32_MAX;
        std::uint32_t hi = 0;
        // Walks up over the half-open leaf range [first, last + 1) and takes each node that sticks
        // out of its parent's cover. Example with 4 leaves and positions 1..2: a = 5 and b = 7
        // take nodes 5 and 6, then a = b = 3 ends the walk.
        for (std::size_t a = first + m_leaves, b = last + m_leaves + 1; a < b; a /= 2, b /= 2) {
            if (a & 1) {
                lo = std::min(lo, m_min[a]);
                hi = std::max(hi, m_max[a]);
                ++a;
            }
            if (b & 1) {
                --b;
                lo = std::min(lo, m_min[b]);
                hi = std::max(hi, m_max[b]);
            }
        }
        return {lo, hi};
    }

  private:
    const std::vector<std::size_t>& m_order;
    std::span<const std::uint32_t> m_ranks;
    std::size_t m_leaves = 1;
    std::vector<std::uint32_t> m_min;
    std::vector<std::uint32_t> m_max;
};

bool TextLess(const std::string& a, const std::string& b) {
    // memcmp compares bytes as unsigned values, so bytes above 127 sort after ASCII. On a common
    // prefix the shorter text comes first: "AB" sorts before "ABC".
    const int c = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
    return c != 0 ? c < 0 : a.size() < b.size();
}

template <class Key, class Less>
std::vector<std::uint32_t> DenseRanks(const std::vector<Key>& keys, Less less) {
    std::vector<std::size_t> byKey(keys.size());
    std::iota(byKey.begin(), byKey.end(), std::size_t{0});
    std::sort(byKey.begin(), byKey.end(),
              [&](std::size_t a, std::size_t b) { return less(keys[a], keys[b]); });
    std::vector<std::uint32_t> ranks(keys.size());
    std::uint32_t rank = 0;
    // Equal keys share a rank, and the rank rises by one at each new key, so ranks run from 0 to
    // one less than the number of distinct keys: keys {30, 10, 30, 20} give {2, 0, 2, 1}.
    // std::sort not being stable does no harm, since equal keys get the same rank.
    for (std::size_t i = 0; i < byKey.size(); ++i) {
        if (i > 0 && less(keys[byKey[i - 1]], keys[byKey[i]]))
            ++rank;
        ranks[byKey[i]] = rank;
    }
    return ranks;
}

}  // namespace

std::string TocSortText(const std::optional<std::string>& text) {
    // An absent text yields the same empty key as an empty text, below every non-empty key.
    if (!text)
        return {};
    // Only the first kTocSortTextBytes bytes count, so texts that agree up to there share a rank.
    std::string key = text->substr(0, std::min(text->size(), kTocSortTextBytes));
    // Upper-casing covers the ASCII letters only: bytes above 127 belong to the
    // interface code page (often as halves of double-byte characters) and stay.
    for (char& c : key)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return key;
}

std::vector<std::uint32_t> TocSortRanks(std::span<const CTOC* const> entries, TocSortKey key) {
    switch (key) {
        case TocSortKey::kDate: {
            std::vector<std::int64_t> keys;
            keys.reserve(entries.size());
            for (const CTOC* e : entries)
                keys.push_back(e->Date() ? TocDateValue(*e->Date()) : 0);
            return DenseRanks(keys, std::less<>());
        }
        case TocSortKey::kSize: {
            std::vector<std::uint32_t> keys;
            keys.reserve(entries.size());
            for (const CTOC* e : entries)
                keys.push_back(e->MessageSize());
            return DenseRanks(keys, std::less<>());
        }
        case TocSortKey::kSubject:
        case TocSortKey::kFrom:
        case TocSortKey::kTo: {
            std::vector<std::string> keys;
            keys.reserve(entries.size());
            for (const CTOC* e : entries) {
                const auto& text = key == TocSortKey::kSubject ? e->Subject()
                                   : key == TocSortKey::kFrom  ? e->From()
                                                               : e->To();
                keys.push_back(TocSortText(text));
            }
            return DenseRanks(keys, TextLess);
        }
    }
    // Reached only for a value outside the enumerators; every entry then gets rank 0.
    return std::vector<std::uint32_t>(entries.size(), 0);
}

std::vector<std::size_t> TocQuicksortOrder(std::span<const std::uint32_t> ranks, bool ascending) {
    std::vector<std::size_t> a(ranks.size());
    std::iota(a.begin(), a.end(), std::size_t{0});
    // With fewer than two entries the identity order is already the answer, and the tree needs a
    // non-empty order.
    if (a.size() < 2)
        return a;

    RankRangeTree tree(a, ranks);
    auto before = [&](std::size_t element, std::uint32_t pivot) {
        return ascending ? ranks[element] < pivot : ranks[element] > pivot;
    };
    auto swapAt = [&](std::size_t i, std::size_t j) {
        std::swap(a[i], a[j]);
        tree.Refresh(i, i);
        tree.Refresh(j, j);
    };

    std::vector<std::pair<std::size_t, std::size_t>> pending = {{0, a.size() - 1}};
    while (!pending.empty()) {
        auto [left, right] = pending.back();
        pending.pop_back();
        while (left < right) {
            // The middle element moves to left and becomes the pivot; swapAt keeps the tree in
            // step with the move.
            swapAt(left, (left + right) / 2);
            const std::uint32_t pivot = ranks[a[left]];
            const auto [lo, hi] = tree.MinMax(left + 1, right);
            // A full scan here would leave the range unchanged and go on at left + 1, so skipping
            // it gives the same order in logarithmic time, as with long runs of equal keys.
            // Example, ascending ranks {1, 0, 1}: element 1 (rank 0) pivots and the rest has min
            // 1, so left moves on. Then element 0 pivots against element 2, both rank 1, and the
            // order ends as {1, 0, 2}.
            if (ascending ? lo >= pivot : hi <= pivot) {
                // Nothing moves: the pivot stays at left and the rest is sorted next.
                ++left;
                continue;
            }
            // Lomuto partition: a[left + 1..last] gathers the elements that go before the pivot,
            // and the pivot is then swapped to last, which is its final position.
            std::size_t last = left;
            for (std::size_t i = left + 1; i <= right; ++i)
                if (before(a[i], pivot))
                    std::swap(a[++last], a[i]);
            std::swap(a[left], a[last]);
            // The scan's swaps bypass swapAt, so the whole range is refreshed once here. Without
            // this, later MinMax calls would read stale ranks.
            tree.Refresh(left, right);
            // Both halves are disjoint, so the order they are sorted in does not matter.
            if (last > left + 1)
                pending.emplace_back(left, last - 1);
            // The right half is sorted next in this same loop; a half of one element is left as it
            // is.
            left = last + 1;
        }
    }
    return a;
}

}  // namespace mk
