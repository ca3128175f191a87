// Fuzzes a drawer whose data and index files hold arbitrary bytes: the input's first two
// bytes (little-endian, modulo what is left) give the data file's length, the rest is the
// index. Every entry is read, copied, deleted and replaced; afterwards every entry of
// every rebuilt drawer must lie inside its data file.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "store/MailFile.h"

namespace {

const std::string& Folder() {
    // In memory where there is such a folder: the rebuilds sync every file they write,
    // which on a disk would make each run take milliseconds.
    // Never freed: the exit handler below still needs it after static destructors ran.
    static const std::string& folder = *new std::string([] {
        char inMemory[] = "/dev/shm/mk_fuzz_drawer_XXXXXX";
        char onDisk[] = "/tmp/mk_fuzz_drawer_XXXXXX";
        const char* made = mkdtemp(inMemory);
        if (!made)
            made = mkdtemp(onDisk);
        if (!made)
            std::abort();
        std::atexit([] { std::filesystem::remove_all(Folder()); });
        return std::string(made);
    }());
    return folder;
}

void Put(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void CheckInside(mk::CMailFile& drawer) {
    std::ifstream in(drawer.DataPath(), std::ios::binary | std::ios::ate);
    const auto size = static_cast<std::uint64_t>(in.tellg());
    for (int i = 0; i < drawer.Count(); ++i) {
        const mk::CTOC& e = *drawer.Toc().EntryAt(i);
        if (e.Start() > e.BodyStart() || std::uint64_t{e.BodyStart()} + e.BodyLength() > size)
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const std::size_t rest = size - 2;
    const std::size_t dataSize = rest == 0 ? 0 : (data[0] | data[1] << 8) % (rest + 1);
    const std::string& folder = Folder();
    Put(folder + "/Box.mkm", data + 2, dataSize);
    Put(folder + "/Box.mkl", data + 2 + dataSize, rest - dataSize);
    ::unlink((folder + "/Other.mkm").c_str());
    ::unlink((folder + "/Other.mkl").c_str());

    mk::CTxFile drawer(folder, "Box.mkm", "Box.mkl");
    mk::CTxFile other(folder, "Other.mkm", "Other.mkl");
    if (!drawer.Open() || !other.Open())
        return 0;
    for (int i = 0; i < drawer.Count(); ++i) {
        (void)drawer.ReadBlock(i);
        (void)drawer.ReadForDisplay(i, {});
    }
    const int count = drawer.Count();
    if (count == 0)
        return 0;
    (void)drawer.CopyEntries(other, 0, count - 1);
    CheckInside(other);
    std::vector<std::uint8_t> marks(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < marks.size(); i += 2)
        marks[i] = 1;
    (void)drawer.MoveMarked(other, marks);
    CheckInside(drawer);
    CheckInside(other);
    if (drawer.Count() > 0)
        (void)drawer.ReplaceComposed("new\r\n", *drawer.Toc().EntryAt(0));
    CheckInside(drawer);
    return 0;
}
