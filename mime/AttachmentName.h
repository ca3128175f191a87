// The file name an attachment is saved under: taken from the part's header, then cleaned
// so that it names one file inside the attachments folder and nothing else.
#pragma once

#include <string>
#include <string_view>

namespace mk::mime {

inline constexpr std::string_view kUntitledName = "UNTITLED";
inline constexpr std::string_view kNoFileName = "no_filename";
inline constexpr std::string_view kInvalidFileName = "invalid_filename";

// The text after the first "name=" of the unfolded, decoded header, from the byte after
// the opening quote to the next double quote; "UNTITLED" when no "name=" occurs, empty
// when the value has no closing quote (an unquoted name cannot be told from what follows).
std::string AttachmentNameFromHeader(std::string_view partHeader);

// Keeps only the file name and extension (what follows the last backslash or colon, the
// separators of the senders' systems); an empty name, "." or ".." becomes "no_filename";
// a name holding a path or shell character (/ * ; : ? " < > | \) or a control byte
// becomes "invalid_filename". codePage tells which bytes lead a double-byte character,
// whose trail byte may look like a backslash or bar without being one.
std::string CleanAttachmentName(std::string_view name, int codePage);

}  // namespace mk::mime
