// Drawer files of the oldest layout get their current names: each old file found is
// copied over the new name and then renamed to a backup name, so the old data stays.
#pragma once

#include <string>
#include <vector>

namespace mk {

struct RenameRule {
    const char* oldPath;  // relative to the data folder
    const char* newPath;
    const char* backupPath;
};

// The thirteen rules, in the order they are applied.
const std::vector<RenameRule>& OldDrawerRenameRules();

// Applies every rule whose old file exists. A rule that fails does not stop the others;
// its reason is returned (an empty list means all went well). A rule whose backup name
// is taken keeps its old file, so nothing is ever lost.
std::vector<std::string> MigrateOldDrawerFiles(const std::string& dataFolder);

}  // namespace mk
