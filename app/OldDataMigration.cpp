/*
 * Moves drawer files of the oldest layout to their current names. Each old file is copied to the
 * new name and then moved to a backup name. A failing rule adds a message and the walk goes on.
 * The rule table is fixed and built once, and MigrateOldDrawerFiles walks it in order under the
 * given data folder. A rule acts only while its old file exists, so once the move succeeds a later
 * start skips it.
 */
#include "app/OldDataMigration.h"

#include "platform/Files.h"

namespace mk {

// Built on first call and kept for the program's life; each drawer's message file comes before its
// list file, and Out-box before In-box.
const std::vector<RenameRule>& OldDrawerRenameRules() {
    static const std::vector<RenameRule> rules = {
        {"Out-box/Pink drawer.mkm", "Out-box/Pink.mkm", "Out-box/Pink drawer.old"},
        {"Out-box/Pink drawer's list.mkl", "Out-box/Pink.mkl", "Out-box/Pink drawer's list.old"},
        {"Out-box/Purple drawer.mkm", "Out-box/Purple.mkm", "Out-box/Purple drawer.old"},
        {"Out-box/Purple drawer's list.mkl", "Out-box/Purple.mkl",
         "Out-box/Purple drawer's list.old"},
        {"Out-box/Yellow drawer.mkm", "Out-box/Yellow.mkm", "Out-box/Yellow drawer.old"},
        {"Out-box/Yellow drawer's list.mkl", "Out-box/Yellow.mkl",
         "Out-box/Yellow drawer's list.old"},
        {"In-box/Incoming mail.mkm", "In-box/In-box.mkm", "In-box/Incoming mail.old"},
        {"In-box/Pink drawer.mkm", "In-box/Pink.mkm", "In-box/Pink drawer.old"},
        {"In-box/Pink drawer's list.mkl", "In-box/Pink.mkl", "In-box/Pink drawer's list.old"},
        {"In-box/Purple drawer.mkm", "In-box/Purple.mkm", "In-box/Purple drawer.old"},
        {"In-box/Purple drawer's list.mkl", "In-box/Purple.mkl", "In-box/Purple drawer's list.old"},
        {"In-box/Yellow drawer.mkm", "In-box/Yellow.mkm", "In-box/Yellow drawer.old"},
        {"In-box/Yellow drawer's list.mkl", "In-box/Yellow.mkl", "In-box/Yellow drawer's list.old"},
    };
    return rules;
}

std::vector<std::string> MigrateOldDrawerFiles(const std::string& dataFolder) {
    std::vector<std::string> problems;
    for (const RenameRule& rule : OldDrawerRenameRules()) {
        // Paths are joined with "/" under the data folder: for folder "D" the first rule reads
        // "D/Out-box/Pink drawer.mkm".
        const std::string oldPath = dataFolder + "/" + rule.oldPath;
        if (!platform::FileExists(oldPath))
            continue;
        const std::string backupPath = dataFolder + "/" + rule.backupPath;
        // Checked first: copying and then failing to rename would convert the same old
        // file again over newer data at the next start.
        if (platform::FileExists(backupPath)) {
            problems.push_back("backup name taken, old file left in place: " + backupPath);
            continue;
        }
        // A failed copy leaves the old file where it is and skips the move, so the rule is tried
        // again at the next start.
        if (Status copied = platform::CopyFile(oldPath, dataFolder + "/" + rule.newPath, true);
            !copied.ok()) {
            problems.push_back(copied.error().message);
            continue;
        }
        // Moving the old file away is what marks the rule as done, since its old path no longer
        // exists at the next start.
        if (Status moved = platform::MoveFile(oldPath, backupPath); !moved.ok()) {
            problems.push_back(moved.error().message);
        }
    }
    return problems;
}

}  // namespace mk
