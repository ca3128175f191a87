// Fuzzes the index file reader with arbitrary bytes: whatever it keeps must write back
// and read again to the same table, and every column sort must run on it.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "store/TocArray.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    mk::CTOCArray toc;
    const mk::TocReadReport report = toc.ReadAll(std::span(data, size));
    if (report.endOfRecords > size || report.records != static_cast<std::size_t>(toc.Count()))
        std::abort();

    const auto written = toc.WriteAll();
    mk::CTOCArray again;
    const mk::TocReadReport second = again.ReadAll(written);
    if (second.droppedTail || second.converted != 0 || again.WriteAll() != written)
        std::abort();

    for (int key = 0; key < mk::kTocSortKeyCount; ++key)
        toc.SortBy(key);
    return 0;
}
