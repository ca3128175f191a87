// mkutil world: the check of a data folder against the list of the world the program
// expects, and contact sheets of what a data folder holds.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "base/FileIO.h"
#include "tools/mkutil/Commands.h"
#include "tools/mkutil/ParseWhole.h"
#include "tools/mkutil/WorldList.h"
#include "tools/mkutil/WorldSheet.h"

namespace mk::tool {
namespace {

namespace fs = std::filesystem;

// Name of the world list looked for beside the tool and in DATA.
constexpr const char* kListName = "world-list.txt";
// Largest --scale a sheet accepts; the smallest is 1.
constexpr int kMaxScale = 8;

int Usage() {
    std::fprintf(stderr,
                 "usage: mkutil world check DATA [--list FILE]\n"
                 "       mkutil world sheet DATA OUT.png [--poses KIND | --rooms | --things] "
                 "[--scale N]\n");
    return 2;
}

int Fail(const std::string& what) {
    std::fprintf(stderr, "mkutil world: %s\n", what.c_str());
    return 1;
}

// The list installed beside the tool (the program's folder), else the one in DATA.
fs::path DefaultList(const fs::path& data) {
    // /proc/self/exe names the running tool on Linux; if that link cannot be read, or no list sits
    // beside the tool, DATA's own list is used.
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && fs::is_regular_file(self.parent_path() / kListName, ec))
        return self.parent_path() / kListName;
    return data / kListName;
}

int Check(const Args& args) {
    // Accepts exactly "check DATA" or "check DATA --list FILE"; DATA must be a folder before the
    // list is read.
    if (args.size() != 2 && !(args.size() == 4 && args[2] == "--list"))
        return Usage();
    const fs::path data = args[1];
    std::error_code ec;
    if (!fs::is_directory(data, ec))
        return Fail(args[1] + ": not a folder");
    const fs::path list = args.size() == 4 ? fs::path(args[3]) : DefaultList(data);
    auto bytes = ReadWholeFile(list.string(), kMaxWorldListBytes);
    if (!bytes)
        return Fail(list.string() + ": " + bytes.error().Describe());
    auto entries = ParseWorldList(std::string(bytes->begin(), bytes->end()));
    if (!entries)
        return Fail(list.string() + ": " + entries.error().Describe());
    // Each problem goes to stdout as "entry: reason"; the count goes to stderr, and the exit code
    // is 1 whenever any problem was found.
    const auto problems = CheckWorld(data, *entries);
    for (const auto& p : problems)
        std::printf("%s: %s\n", p.entry.c_str(), p.reason.c_str());
    if (problems.empty())
        return 0;
    std::fprintf(stderr, "mkutil world: %zu of %zu entries missing or broken in %s\n",
                 problems.size(), entries->size(), args[1].c_str());
    return 1;
}

int Sheet(const Args& args) {
    if (args.size() < 3)
        return Usage();
    // Without an option the overview sheet is drawn; when several sheet options are given, the
    // last one wins.
    SheetKind sheet = SheetKind::Overview;
    std::string kind;
    int scale = 1;
    for (std::size_t i = 3; i < args.size(); ++i) {
        if (args[i] == "--poses" && i + 1 < args.size()) {
            sheet = SheetKind::Poses;
            kind = args[++i];
            // A pose kind is one to four characters, matching the four-byte kind codes.
            if (kind.empty() || kind.size() > 4)
                return Usage();
        } else if (args[i] == "--rooms") {
            sheet = SheetKind::Rooms;
        } else if (args[i] == "--things") {
            sheet = SheetKind::Things;
        } else if (args[i] == "--scale" && i + 1 < args.size() && ParseWhole(args[i + 1], scale) &&
                   scale >= 1 && scale <= kMaxScale) {
            // The value is consumed only when it parses and lies within 1 to kMaxScale; otherwise
            // the whole command line is a usage error.
            ++i;
        } else {
            return Usage();
        }
    }
    std::error_code ec;
    if (!fs::is_directory(args[1], ec))
        return Fail(args[1] + ": not a folder");
    auto picture = RenderWorldSheet(args[1], sheet, kind);
    if (!picture)
        return Fail(args[1] + ": " + picture.error().Describe());
    // The sheet is scaled by the chosen factor before the PNG is written.
    if (auto written = WritePng(args[2], ScalePicture(*picture, scale)); !written)
        return Fail(args[2] + ": " + written.error().Describe());
    return 0;
}

}  // namespace

// Dispatches on the first word; any other word, or none, gives the usage text and 2.
int RunWorld(const GlobalOptions&, const Args& args) {
    if (!args.empty() && args[0] == "check")
        return Check(args);
    if (!args.empty() && args[0] == "sheet")
        return Sheet(args);
    return Usage();
}

}  // namespace mk::tool
