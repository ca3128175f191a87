// What the composer asks of its surroundings: whether attachment files exist, their
// bytes, and the user's answer when a file is missing or its name is not plain ASCII.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Result.h"

namespace mk::mime {

class ComposeHost {
  public:
    virtual ~ComposeHost() = default;
    virtual bool FileExists(const std::string& path) = 0;
    virtual Result<std::vector<std::uint8_t>> ReadFile(const std::string& path) = 0;
    // Another path for a missing file, or none when the user cancels.
    virtual std::optional<std::string> AskForMissingFile(const std::string& path) = 0;
    // A new name for an attachment whose name cannot go into the header, or none.
    virtual std::optional<std::string> AskForNewName(const std::string& name) = 0;
};

// Reads attachments from the file system and answers every question with "cancel", as a
// tool without windows must.
class FileComposeHost : public ComposeHost {
  public:
    bool FileExists(const std::string& path) override;
    Result<std::vector<std::uint8_t>> ReadFile(const std::string& path) override;
    std::optional<std::string> AskForMissingFile(const std::string& path) override;
    std::optional<std::string> AskForNewName(const std::string& name) override;
};

}  // namespace mk::mime
