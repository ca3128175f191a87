/*
 * Gives the start-up messages a text even when the language pack lacks one. The pack's text is
 * used when it is non-empty, and otherwise an English text compiled in for the same id. Ids
 * outside the built-in set fall back to an empty text.
 */
#include "app/StartupStrings.h"

namespace mk {
namespace {

// Keyed by the ids in StartupStrings.h; the title end is a lone closing parenthesis.
const char* BuiltIn(std::uint32_t id) {
    switch (id) {
        case kStrUnreadablePack:
            return "A language file cannot be read and was left as it is:";
        case kStrUseBackupConfig:
            return "The configuration cannot be read, but its previous copy "
                   "\"MossKitConfig.bak\" can. Start with the previous copy?";
        case kStrSaveConfigFailed:
            return "The configuration could not be saved:";
        case kStrConvertOldConfig:
            return "The configuration was written by an older version. Convert it now?";
        case kStrMessageCaption:
            return "Message";
        case kStrMigrationFailed:
            return "Some old drawer files could not be renamed:";
        case kStrMenuFile:
            return "&File";
        case kStrMenuQuit:
            return "&Quit";
        case kStrMenuCare:
            return "&Care";
        case kStrMenuSnacks:
            return "Snacks...";
        case kStrMenuCleanUp:
            return "Clean up";
        case kStrTitleEnd:
            return ")";
        default:
            return "";
    }
}

}  // namespace

std::string StartupString(const LanguagePack& pack, std::uint32_t id) {
    std::string text = pack.String(id);
    // A pack text that is present but empty also falls back, because String returns "" for a
    // missing id as well.
    return text.empty() ? std::string(BuiltIn(id)) : text;
}

}  // namespace mk
