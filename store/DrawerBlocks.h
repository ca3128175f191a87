// Where message blocks really lie in a data file, and how they move when blocks are
// copied to another file or cut out of this one. Index offsets are untrusted: every read
// and copy goes through the clamp here, so an entry pointing past the end of the data
// keeps what the file has of its message and nothing more.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/Result.h"
#include "store/TocRecord.h"

namespace mk {

// Offsets are 32-bit in index records, so a data file may not grow past this.
inline constexpr std::uint64_t kMaxDataFileSize = 0xFFFFFFFFu;

// A message block inside the data file: header [start, bodyStart), body [bodyStart, end).
struct BlockSpan {
    std::uint64_t start = 0;
    std::uint64_t bodyStart = 0;
    std::uint64_t end = 0;

    std::uint64_t HeaderLength() const { return bodyStart - start; }
    std::uint64_t BodyLength() const { return end - bodyStart; }
    std::uint64_t Size() const { return end - start; }
};

// The entry's block cut to a data file of dataSize bytes. An entry whose body start is
// not above its start has an empty block (its size is 0).
BlockSpan ClampedBlock(const CTOC& entry, std::uint64_t dataSize);

// The entry with its offsets set to the block (the block must fit in 32 bits).
CTOC WithBlock(const CTOC& entry, const BlockSpan& block);

// A byte range of the source data file copied in one piece.
struct CopyRun {
    std::uint64_t from = 0;
    std::uint64_t length = 0;
};

// Entries copied to the end of a file that is base bytes long: blocks lying back to back
// in the source travel as one run, a new run starts wherever they do not. The copies
// keep everything but their offsets, which are rebased to where their bytes land.
struct CopyPlan {
    std::vector<CopyRun> runs;
    std::vector<CTOC> entries;
    std::uint64_t bytes = 0;  // total length of the runs
};
// Fails when the destination would grow past kMaxDataFileSize.
Result<CopyPlan> PlanCopy(std::span<const CTOC* const> entries, std::uint64_t dataSize,
                          std::uint64_t base);

// Byte ranges cut out of a data file, and what becomes of offsets behind them.
class CutPlan {
  public:
    // The blocks may overlap and come in any order.
    CutPlan(std::vector<BlockSpan> cut, std::uint64_t dataSize);

    // The ranges that stay, in file order, which written back to back give the new file.
    const std::vector<CopyRun>& Kept() const { return m_kept; }
    std::uint64_t KeptBytes() const { return m_keptBytes; }
    // Where the byte at old offset x (or, inside a cut, the first byte after it) lands.
    std::uint64_t MapOffset(std::uint64_t x) const;
    // The entry's block in the new file: data behind a cut moves down by the cut's size.
    CTOC MapEntry(const CTOC& entry) const;

  private:
    struct Cut {
        std::uint64_t start;
        std::uint64_t end;
        std::uint64_t cutBefore;  // bytes cut out before this range
    };
    std::vector<Cut> m_cuts;  // sorted, disjoint, not touching
    std::vector<CopyRun> m_kept;
    std::uint64_t m_keptBytes = 0;
    std::uint64_t m_dataSize = 0;
};

}  // namespace mk
