#include "mime/ComposeHost.h"

#include <filesystem>

#include "base/FileIO.h"

namespace mk::mime {

namespace {

// Attachments are held in memory three times over while composing (bytes, base64, the
// message); beyond this size no mail server would take the message anyway.
constexpr std::size_t kMaxAttachmentBytes = 256u << 20;

}  // namespace

bool FileComposeHost::FileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

Result<std::string> FileComposeHost::ReadFile(const std::string& path) {
    auto bytes = ReadWholeFile(path, kMaxAttachmentBytes);
    if (!bytes)
        return bytes.error();
    return std::string(bytes->begin(), bytes->end());
}

std::optional<std::string> FileComposeHost::AskForMissingFile(const std::string&) {
    return std::nullopt;
}

std::optional<std::string> FileComposeHost::AskForNewName(const std::string&) {
    return std::nullopt;
}

}  // namespace mk::mime
