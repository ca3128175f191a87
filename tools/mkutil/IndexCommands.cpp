// mkutil index: rewrites a drawer's index file in the current record format, converting
// old records and dropping a tail that cannot be read. The file is replaced whole or
// not at all.
#include <cstdio>

#include "store/TocArray.h"
#include "tools/mkutil/Commands.h"

namespace mk::tool {

int RunIndex(const GlobalOptions&, const Args& args) {
    if (args.size() != 2 || args[0] != "rewrite") {
        std::fprintf(stderr, "usage: mkutil index rewrite FILE\n");
        return 2;
    }
    const std::string& path = args[1];
    auto report = RewriteIndexFile(path);
    if (!report) {
        std::fprintf(stderr, "mkutil index: %s\n", report.error().Describe().c_str());
        return 1;
    }
    if (report->droppedTail)
        std::fprintf(stderr, "mkutil index: %s: bytes from %zu on dropped: %s\n", path.c_str(),
                     report->endOfRecords, report->droppedTail->Describe().c_str());
    std::printf("%zu entries, %zu converted from the old format\n", report->records,
                report->converted);
    return 0;
}

}  // namespace mk::tool
