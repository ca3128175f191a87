/*
 * Keeps the lists of data files found under a data folder and answers lookups over them. Scan asks
 * a FolderLister for each subfolder's files by extension and appends their paths to per-type
 * lists. Lookups then filter those paths by reading package headers, parsing extra-guest files, or
 * matching a pose file name built from a kind code. DiskFolderLister lists a real directory.
 * Extensions and file names are compared ignoring ASCII case.
 */
#include "room/Registry.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "base/FileIO.h"
#include "room/ExtraGuest.h"
#include "room/PackageFile.h"

namespace mk {
namespace {

// Only ASCII capitals are folded; other bytes compare as they are.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Lower(x) == Lower(y); });
}

bool EndsWithIgnoringCase(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && SameIgnoringCase(s.substr(s.size() - tail.size()), tail);
}

// An extra-guest package never needs more than this; larger files are not considered.
constexpr std::size_t kExtraGuestMaxBytes = 16u << 20;

// Returns at most n bytes: a shorter file gives fewer, and a file that cannot be opened gives
// none, since gcount is then 0.
std::vector<std::uint8_t> ReadPrefix(const std::string& path, std::size_t n) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(n);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(n));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

}  // namespace

std::vector<ListedFile> DiskFolderLister::List(const std::string& folder,
                                               std::string_view extension) const {
    std::vector<ListedFile> files;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec), end;
    // An error opening or advancing the directory ends the listing quietly with whatever was
    // gathered.
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!EndsWithIgnoringCase(name, extension))
            continue;
        // The file is probed as it is registered: it must still exist and be a file.
        struct stat st {};
        const std::string path = it->path().string();
        if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        // A file counts as read-only when its owner write bit is clear.
        files.push_back({path, (st.st_mode & S_IWUSR) == 0});
    }
    return files;
}

std::string PoseFileName(std::int32_t kindCode, int pose) {
    struct Prefix {
        const char code[5];
        const char* prefix;
    };
    static constexpr Prefix kPrefixes[] = {
        {"BEAR", "lpf"}, {"KAME", "erw"}, {"CAT ", "row"}, {"RABI", "fls"},
        {"UMA ", "erp"}, {"PMAN", "fkd"}, {"KING", "sfd"}, {"MECA", "wos"},
        {"PENG", "ewq"}, {"HAM ", "sla"}, {"DOGY", "gks"},
    };
    std::string prefix;
    for (const auto& p : kPrefixes) {
        // Packs the four characters with the first in the top byte, the same way the kind
        // constants are written.
        const auto code = static_cast<std::int32_t>(
            static_cast<std::uint32_t>(static_cast<std::uint8_t>(p.code[0])) << 24 |
            static_cast<std::uint32_t>(static_cast<std::uint8_t>(p.code[1])) << 16 |
            static_cast<std::uint32_t>(static_cast<std::uint8_t>(p.code[2])) << 8 |
            static_cast<std::uint32_t>(static_cast<std::uint8_t>(p.code[3])));
        // There is no break, so a later equal code would win; an unknown code leaves the prefix
        // empty and the name is just digits plus ".pmo".
        if (code == kindCode)
            prefix = p.prefix;
    }
    char digits[16];
    // Pads to at least three digits: kind PMAN with pose 2 gives "fkd002.pmo".
    std::snprintf(digits, sizeof digits, "%03d", pose);
    return prefix + digits + ".pmo";
}

// Closeness up to 40 gives -1, 41 to 70 gives 0, and above 70 gives 1.
int ExtraGuestSelector(int closeness) {
    if (closeness <= 40)
        return -1;
    if (closeness <= 70)
        return 0;
    return 1;
}

std::string DirectoryPart(const std::string& path) {
    const auto slash = path.find_last_of('/');
    // The trailing slash is kept; only '/' counts as a separator, in this function and in
    // FileNamePart.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string FileNamePart(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void UPlugin::Scan(const std::string& dataFolder, const FolderLister& lister,
                   const std::function<void(const std::string&)>& progress) {
    // A slash is added unless the folder is empty, in which case subfolders are taken as relative
    // paths.
    const std::string base =
        dataFolder.empty() || dataFolder.back() == '/' ? dataFolder : dataFolder + "/";
    // Appends to the existing lists without clearing them, so a second Scan adds the same files
    // again.
    auto take = [&](const char* folder, const char* extension, std::vector<std::string>& list,
                    bool skipReadOnly) {
        for (auto& f : lister.List(base + folder, extension)) {
            if (skipReadOnly && f.readOnly)
                continue;
            if (progress)
                progress(FileNamePart(f.path));
            list.push_back(std::move(f.path));
        }
    };
    take(kPoseFolder, ".pmo", m_poses, false);
    take(kRoomFolder, ".pac", m_packages, false);
    take(kTreasureFolder, ".pac", m_packages, false);
    take(kSnackFolder, ".pac", m_packages, false);
    take(kExtraGuestFolder, ".pxr", m_extraGuests, false);
    // Toys are the only files whose read-only copies are skipped.
    take(kToyFolder, ".pty", m_toys, true);
}

bool UPlugin::PackagesOfKind(std::uint32_t kind, std::vector<std::string>* out,
                             const PackageLanguages& languages) const {
    // Returns false only when nothing is registered or out is null. Otherwise it returns true even
    // with no match, and appends to out without clearing it.
    if (m_packages.empty() || out == nullptr)
        return false;
    for (const auto& path : m_packages) {
        // Only the header bytes are read; a short or unreadable file fails to parse and is
        // skipped.
        auto header = ParsePackageHeader(ReadPrefix(path, kPackageHeaderBytes));
        if (!header || !AcceptPackage(*header, languages) || header->kind != kind)
            continue;
        out->push_back(path);
    }
    return true;
}

std::string UPlugin::PoseFile(std::int32_t kindCode, int pose) const {
    // The first registered match wins, in scan order.
    const std::string wanted = PoseFileName(kindCode, pose);
    for (const auto& path : m_poses)
        if (SameIgnoringCase(FileNamePart(path), wanted))
            return path;
    return {};
}

std::string UPlugin::RandomExtraGuest(int guestClass, Random& random) const {
    std::vector<const std::string*> candidates;
    for (const auto& path : m_extraGuests) {
        // Every call reads and parses each extra-guest file again; a file ReadWholeFile refuses,
        // or one that does not parse, is skipped.
        auto bytes = ReadWholeFile(path, kExtraGuestMaxBytes);
        if (!bytes)
            continue;
        auto guest = ParseExtraGuest(*bytes);
        if (guest && guest->guestClass == guestClass)
            candidates.push_back(&path);
    }
    if (candidates.empty())
        return {};
    // The pointers stay valid because m_extraGuests is not changed during the call.
    return *candidates[random.Next31() % candidates.size()];
}

bool UPlugin::RemovePackage(const std::string& path) {
    // Needs an exact path match and removes only the first occurrence.
    auto it = std::find(m_packages.begin(), m_packages.end(), path);
    if (it == m_packages.end())
        return false;
    m_packages.erase(it);
    return true;
}

}  // namespace mk
