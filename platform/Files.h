// File and folder operations on the data folder: find with wildcards, copy, move,
// delete, the read-only attribute. Paths use '/'; failures say what and where.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"

namespace mk::platform {

struct FindData {
    std::string name;  // without folder
    bool isFolder = false;
    bool readOnly = false;
    std::uint64_t size = 0;
};

// Entries of `folder` whose names match `pattern` (see WildcardMatch), "." and ".."
// left out, in case-insensitive name order so that every run sees the same order.
// A missing folder yields nothing.
std::vector<FindData> FindFiles(const std::string& folder, std::string_view pattern);

bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);

// With overwrite false an existing target is an error. The copy is made under a
// temporary name first, so a failed copy never leaves a half-written target.
Status CopyFile(const std::string& from, const std::string& to, bool overwrite);
// Renames; an existing target is an error.
Status MoveFile(const std::string& from, const std::string& to);
Status DeleteFile(const std::string& path);
// Creates the folder and any missing parents; an existing folder is fine.
Status CreateFolder(const std::string& path);
Status SetReadOnly(const std::string& path, bool readOnly);
Result<bool> IsReadOnly(const std::string& path);

}  // namespace mk::platform
