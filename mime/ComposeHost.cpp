#include "mime/ComposeHost.h"

#include <filesystem>

#include "base/FileIO.h"

namespace mk::mime {

namespace {

// An attachment is held in memory twice while composing (its bytes and their base64 in the
// message); beyond this size no mail server would take the message anyway.
constexpr std::size_t kMaxAttachmentBytes = 256u << 20;

}  // namespace

bool FileComposeHost::FileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

Result<std::vector<std::uint8_t>> FileComposeHost::ReadFile(const std::string& path) {
    return ReadWholeFile(path, kMaxAttachmentBytes);
}

std::optional<std::string> FileComposeHost::AskForMissingFile(const std::string&) {
    return std::nullopt;
}

std::optional<std::string> FileComposeHost::AskForNewName(const std::string&) {
    return std::nullopt;
}

}  // namespace mk::mime
