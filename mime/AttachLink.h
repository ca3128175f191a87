// The "Attach Link" shortcut: a symbolic link on the user's desktop that leads to the
// attachments folder, made once when that folder is first created.
#pragma once

#include <string>

namespace mk::mime {

inline constexpr const char* kAttachLinkName = "Attach Link";

// The desktop folder as `xdg-user-dir DESKTOP` reports it, or "" when the tool is missing,
// reports nothing, reports a folder that does not exist, or falls back to the home folder
// (which is not a desktop, and the link must not land there).
std::string FindDesktopFolder();

// Creates desktopFolder/"Attach Link" pointing at target (made absolute). Does nothing
// when desktopFolder is empty or not a folder, or when something of that name is already
// there: an existing file or link is never replaced. Returns whether a link was made.
bool CreateAttachLink(const std::string& desktopFolder, const std::string& target);

}  // namespace mk::mime
