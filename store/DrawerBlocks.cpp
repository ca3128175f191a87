/*
 * Turns index entries into block positions cut to the data file's real size, and plans two kinds
 * of moves. PlanCopy packs entries' blocks onto the end of another file and merges blocks that lie
 * back to back into one run. CutPlan removes ranges and shifts offsets that lie behind them. Both
 * go through ClampedBlock, so no planned offset reaches past dataSize, and WithBlock writes the
 * resulting offsets into a copy of the entry.
 */
#include "store/DrawerBlocks.h"

#include <algorithm>

namespace mk {

BlockSpan ClampedBlock(const CTOC& entry, std::uint64_t dataSize) {
    BlockSpan block;
    block.start = std::min<std::uint64_t>(entry.Start(), dataSize);
    // A body start at or before the start empties the whole block at the clamped start: start 100
    // with bodyStart 100 gives [100, 100, 100], whatever the body length says.
    if (entry.BodyStart() <= entry.Start()) {
        block.bodyStart = block.end = block.start;
        return block;
    }
    block.bodyStart = std::min<std::uint64_t>(entry.BodyStart(), dataSize);
    // Summed in 64 bits so a 32-bit start plus length cannot wrap before the clamp; bodyStart 90,
    // length 50 and dataSize 120 give end 120.
    const std::uint64_t end = std::uint64_t{entry.BodyStart()} + entry.BodyLength();
    block.end = std::min(end, dataSize);
    return block;
}

CTOC WithBlock(const CTOC& entry, const BlockSpan& block) {
    CTOC copy = entry;
    copy.SetStart(static_cast<std::uint32_t>(block.start));
    copy.SetBodyStart(static_cast<std::uint32_t>(block.bodyStart));
    copy.SetBodyLength(static_cast<std::uint32_t>(block.BodyLength()));
    return copy;
}

Result<CopyPlan> PlanCopy(std::span<const CTOC* const> entries, std::uint64_t dataSize,
                          std::uint64_t base) {
    CopyPlan plan;
    plan.entries.reserve(entries.size());
    // runEnd: where the current run ends in the source; none before the first block.
    bool inRun = false;
    std::uint64_t runEnd = 0;
    for (const CTOC* entry : entries) {
        const BlockSpan block = ClampedBlock(*entry, dataSize);
        // Taken before this block's bytes are added, so each copy starts where the earlier blocks
        // end in the destination; an empty block lands there with size 0 and adds no run.
        const std::uint64_t landsAt = base + plan.bytes;
        if (block.Size() > 0) {
            // Blocks [0,40) and [40,70) become one run of 70 bytes from 0; a following block at
            // 100 starts a new run.
            if (inRun && block.start == runEnd) {
                plan.runs.back().length += block.Size();
            } else {
                plan.runs.push_back({block.start, block.Size()});
                inRun = true;
            }
            runEnd = block.end;
            plan.bytes += block.Size();
        }
        // Checked for each entry, so the plan fails before an entry that would overflow is added.
        if (base + plan.bytes > kMaxDataFileSize)
            return Error{"the data file would grow past 4 GiB", std::nullopt};
        plan.entries.push_back(
            WithBlock(*entry, {landsAt, landsAt + block.HeaderLength(), landsAt + block.Size()}));
    }
    return plan;
}

CutPlan::CutPlan(std::vector<BlockSpan> cut, std::uint64_t dataSize) : m_dataSize(dataSize) {
    std::sort(cut.begin(), cut.end(),
              [](const BlockSpan& a, const BlockSpan& b) { return a.start < b.start; });
    std::uint64_t cutSoFar = 0;
    for (const BlockSpan& block : cut) {
        if (block.Size() == 0)
            continue;
        // A block starting at or before the last cut's end overlaps or touches it, so it widens
        // that cut, and only the part past the old end adds to cutSoFar.
        if (!m_cuts.empty() && block.start <= m_cuts.back().end) {
            Cut& last = m_cuts.back();
            if (block.end > last.end) {
                cutSoFar += block.end - last.end;
                last.end = block.end;
            }
            continue;
        }
        m_cuts.push_back({block.start, block.end, cutSoFar});
        cutSoFar += block.Size();
    }
    // The gaps between cuts, plus the tail up to dataSize, are what stays: cuts [10,30) and
    // [40,50) in 60 bytes keep [0,10), [30,40) and [50,60), 30 bytes in all.
    std::uint64_t from = 0;
    for (const Cut& c : m_cuts) {
        if (c.start > from)
            m_kept.push_back({from, c.start - from});
        from = c.end;
    }
    if (dataSize > from)
        m_kept.push_back({from, dataSize - from});
    for (const CopyRun& run : m_kept)
        m_keptBytes += run.length;
}

// Before any cut, x is unchanged. Inside a cut, x maps to where that cut was. Behind a cut, x
// drops by every byte cut up to that cut's end. With cuts [10,30) and [40,50): 25 maps to 10, 35
// maps to 15 and 55 maps to 25.
std::uint64_t CutPlan::MapOffset(std::uint64_t x) const {
    x = std::min(x, m_dataSize);
    // The last cut starting at or before x.
    auto after = std::upper_bound(m_cuts.begin(), m_cuts.end(), x,
                                  [](std::uint64_t v, const Cut& c) { return v < c.start; });
    if (after == m_cuts.begin())
        return x;
    const Cut& c = *std::prev(after);
    if (x < c.end)
        return c.start - c.cutBefore;
    return x - c.cutBefore - (c.end - c.start);
}

CTOC CutPlan::MapEntry(const CTOC& entry) const {
    // The block is clamped first, so an entry reaching past the file keeps only what the file
    // holds, and each of its three offsets is mapped on its own.
    const BlockSpan block = ClampedBlock(entry, m_dataSize);
    return WithBlock(entry,
                     {MapOffset(block.start), MapOffset(block.bodyStart), MapOffset(block.end)});
}

}  // namespace mk
