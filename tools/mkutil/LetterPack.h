// The letter package and diary kinds of "mkutil pack" and "mkutil unpack": a source
// folder with a text manifest becomes a package file, and a package file becomes such a
// folder again.
#pragma once

#include <filesystem>
#include <string_view>

namespace mk::tool {

// Builds the package of KIND ("letters" or "diary") from the manifest in SOURCE and
// writes it to OUT. Returns the process exit status; errors go to standard error.
int PackLetterKind(std::string_view kind, const std::filesystem::path& source,
                   const std::filesystem::path& out);

// Writes the manifest of the KIND package FILE into the folder OUT, so that packing that
// folder again gives the same bytes. Returns the process exit status.
int UnpackLetterKind(std::string_view kind, const std::filesystem::path& file,
                     const std::filesystem::path& out);

}  // namespace mk::tool
