// The column sorts of a table of contents: the sort keys and the list's classic
// quicksort, reproduced exactly (equal keys land where it leaves them) but fast.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "store/TocRecord.h"

namespace mk {

enum class TocSortKey : int { kDate = 0, kSubject = 1, kFrom = 2, kTo = 3, kSize = 4 };
inline constexpr int kTocSortKeyCount = 5;

// Text keys compare on their first 255 bytes, upper-cased, byte by byte as unsigned.
inline constexpr std::size_t kTocSortTextBytes = 255;
std::string TocSortText(const std::optional<std::string>& text);

// Dense ranks of the entries' keys: equal keys share a rank, a smaller key has a smaller
// rank. Dates that cannot be read rank below every real date.
std::vector<std::uint32_t> TocSortRanks(std::span<const CTOC* const> entries, TocSortKey key);

// The quicksort on ranks[0..n-1], returning the new order (new position -> old index):
//   Sort(left, right): stop when left >= right; swap elements (left + right) / 2 and left,
//   the pivot now at left; last = left; for i = left + 1 .. right, when element i belongs
//   before the pivot, ++last and swap elements last and i; swap left and last; then
//   Sort(left, last - 1) and Sort(last + 1, right).
// An element belongs before the pivot when its rank is greater (descending) or smaller
// (ascending); equal ranks never move ahead. Ranges whose pivot has nothing to move
// ahead of it, the long chains that many equal keys cause, are stepped over in
// logarithmic time instead of being scanned, so the result is the same without the
// quadratic cost; the recursion is an explicit stack.
std::vector<std::size_t> TocQuicksortOrder(std::span<const std::uint32_t> ranks, bool ascending);

}  // namespace mk
