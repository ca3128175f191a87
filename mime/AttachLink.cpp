/*
 * Finds the user's desktop folder by running xdg-user-dir, and places a symbolic link there to a
 * target path; both steps check folders through IsFolder.
 */
#include "mime/AttachLink.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace mk::mime {

namespace {

bool IsFolder(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string FindDesktopFolder() {
    // A fixed command line: nothing from mail or the user reaches the shell.
    FILE* pipe = ::popen("xdg-user-dir DESKTOP 2>/dev/null", "r");
    if (!pipe)
        return {};
    std::string out;
    char buffer[512];
    std::size_t n;
    // Reading stops once 4096 bytes have been collected, so a runaway output is not held whole.
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0 && out.size() < 4096)
        out.append(buffer, n);
    ::pclose(pipe);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    // The trailing CR and LF bytes were stripped above, so a newline still inside means several
    // lines, which is refused.
    if (out.empty() || out.find('\n') != std::string::npos || !IsFolder(out))
        return {};
    std::error_code ec;
    // A missing or empty HOME skips the comparison; with ec passed, a failed comparison returns
    // false instead of throwing.
    if (const char* home = std::getenv("HOME"); home && *home) {
        if (std::filesystem::equivalent(out, home, ec))
            return {};
    }
    return out;
}

bool CreateAttachLink(const std::string& desktopFolder, const std::string& target) {
    if (!IsFolder(desktopFolder))
        return false;
    std::error_code ec;
    // A relative target is resolved against the current working directory, so the link still leads
    // there when followed from the desktop.
    const std::filesystem::path absolute = std::filesystem::absolute(target, ec);
    if (ec)
        return false;
    const std::string link = desktopFolder + "/" + kAttachLinkName;
    // symlink() refuses to replace anything already there, which is what we want.
    return ::symlink(absolute.c_str(), link.c_str()) == 0;
}

}  // namespace mk::mime
