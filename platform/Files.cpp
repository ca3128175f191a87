/*
 * Carries out the file operations with std::filesystem, always through its error_code overloads,
 * so that failures come back as Error values naming the action and the path. FindFiles sorts by
 * the ASCII case-folded order. WritableByOwner is the one test behind both a found entry's
 * readOnly flag and IsReadOnly.
 */
#include "platform/Files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/AsciiCase.h"
#include "platform/Wildcard.h"

namespace mk::platform {
namespace fs = std::filesystem;

namespace {

Error Failed(const char* what, const std::string& path, const std::error_code& ec) {
    return Error{std::string(what) + " " + path + ": " + ec.message(), std::nullopt};
}

// Folds only A–Z before comparing. "Zed" and "apple" sort with apple first, where raw bytes would
// put 'Z' (90) before 'a' (97).
bool LessFolded(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return FoldAscii(x) < FoldAscii(y); });
}

// Only the owner's write bit counts: a file writable by group or others but not by its owner reads
// as read-only.
bool WritableByOwner(fs::perms p) {
    return (p & fs::perms::owner_write) != fs::perms::none;
}

}  // namespace

std::vector<FindData> FindFiles(const std::string& folder, std::string_view pattern) {
    std::vector<FindData> found;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return found;
    // A failed step to the next entry ends the listing with what was found so far.
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            break;
        const std::string name = it->path().filename().string();
        if (!WildcardMatch(pattern, name))
            continue;
        FindData data;
        data.name = name;
        // A per-entry failure leaves that field at its default instead of dropping the entry; a
        // size that cannot be read becomes 0.
        std::error_code entryEc;
        data.isFolder = it->is_directory(entryEc);
        const fs::file_status status = it->status(entryEc);
        data.readOnly = !entryEc && !WritableByOwner(status.permissions());
        if (!data.isFolder) {
            const auto size = it->file_size(entryEc);
            data.size = entryEc ? 0 : size;
        }
        found.push_back(std::move(data));
    }
    std::sort(found.begin(), found.end(),
              [](const FindData& a, const FindData& b) { return LessFolded(a.name, b.name); });
    return found;
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool FolderExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

Status CopyFile(const std::string& from, const std::string& to, bool overwrite) {
    std::error_code ec;
    if (!fs::is_regular_file(from, ec))
        return Failed("cannot copy missing file", from, ec);
    if (!overwrite && fs::exists(to, ec)) {
        return Error{"copy target exists: " + to, std::nullopt};
    }
    // The temporary sits beside the target, so the final rename stays in one folder; a leftover
    // temporary of that name is overwritten.
    const std::string temporary = to + ".copying";
    fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return Failed("cannot copy to", to, ec);
    }
    // A read-only source must not make the copy read-only: it is about to be replaced.
    fs::permissions(temporary, fs::perms::owner_write, fs::perm_options::add, ec);
    fs::rename(temporary, to, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return Failed("cannot replace", to, ec);
    }
    return Ok{};
}

Status MoveFile(const std::string& from, const std::string& to) {
    std::error_code ec;
    // symlink_status makes a dangling link count as present, and the link itself is moved.
    if (!fs::exists(fs::symlink_status(from, ec)))
        return Failed("cannot move missing", from, ec);
    if (fs::exists(fs::symlink_status(to, ec)))
        return Error{"move target exists: " + to, {}};
    fs::rename(from, to, ec);
    if (ec)
        return Failed("cannot move to", to, ec);
    return Ok{};
}

Status DeleteFile(const std::string& path) {
    std::error_code ec;
    // Only a real folder is refused; a link to a folder is not followed and is removed as a link.
    if (fs::is_directory(fs::symlink_status(path, ec)))
        return Error{"is a folder: " + path, {}};
    // remove returns false both on error and when nothing was there, so a missing file is reported
    // as a failure too.
    if (!fs::remove(path, ec))
        return Failed("cannot delete", path, ec);
    return Ok{};
}

Status CreateFolder(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // The is_directory check confirms that a folder really stands at the path afterwards.
    if (ec || !fs::is_directory(path, ec))
        return Failed("cannot create folder", path, ec);
    return Ok{};
}

Status SetReadOnly(const std::string& path, bool readOnly) {
    std::error_code ec;
    const auto writeBits =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    // Making a file read-only clears all three write bits, but making it writable adds back only
    // the owner's. Group or others write access is not restored.
    if (readOnly) {
        fs::permissions(path, writeBits, fs::perm_options::remove, ec);
    } else {
        fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ec);
    }
    if (ec)
        return Failed("cannot change attributes of", path, ec);
    return Ok{};
}

Result<bool> IsReadOnly(const std::string& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // A missing path is an error rather than false; fs::status follows links, so a link reports
    // its target's bits.
    if (ec || !fs::exists(status))
        return Failed("cannot read attributes of", path, ec);
    return !WritableByOwner(status.permissions());
}

}  // namespace mk::platform
