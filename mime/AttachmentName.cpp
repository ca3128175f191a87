#include "mime/AttachmentName.h"

#include <cstdint>

#include "mime/CodePageConvert.h"
#include "mime/HeaderFields.h"
#include "mime/HeaderText.h"

namespace mk::mime {

namespace {

constexpr std::string_view kForbidden = "/*;:?\"<>|\\";

// Calls visit(position, byte) for each byte that stands for itself, skipping the trail
// bytes of double-byte characters.
template <class Visit>
void ForEachSingleByte(std::string_view text, int codePage, Visit visit) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<std::uint8_t>(text[i]);
        if (IsLeadByteIn(codePage, b) && i + 1 < text.size()) {
            ++i;
            continue;
        }
        visit(i, b);
    }
}

}  // namespace

std::string AttachmentNameFromHeader(std::string_view partHeader) {
    const std::string decoded = DecodeHeaderText(UnfoldHeader(partHeader));
    const std::size_t at = decoded.find("name=");
    if (at == std::string::npos)
        return std::string(kUntitledName);
    // One byte is skipped for the opening quote, whatever it is.
    const std::size_t start = at + 6;
    if (start > decoded.size())
        return {};
    const std::size_t end = decoded.find('"', start);
    if (end == std::string::npos)
        return {};
    return decoded.substr(start, end - start);
}

std::string CleanAttachmentName(std::string_view name, int codePage) {
    std::size_t start = 0;
    ForEachSingleByte(name, codePage, [&](std::size_t i, std::uint8_t b) {
        if (b == '\\' || b == ':')
            start = i + 1;
    });
    const std::string_view base = name.substr(start);
    if (base.empty() || base == "." || base == "..")
        return std::string(kNoFileName);
    bool invalid = false;
    ForEachSingleByte(base, codePage, [&](std::size_t, std::uint8_t b) {
        if (b < 0x20 || b == 0x7F || kForbidden.find(static_cast<char>(b)) != kForbidden.npos)
            invalid = true;
    });
    // A trail byte is never 0x00-0x3F in these code pages, so "/" and NUL cannot hide as
    // one; still, a name holding a NUL anywhere is refused outright.
    if (invalid || base.find('\0') != std::string_view::npos)
        return std::string(kInvalidFileName);
    return std::string(base);
}

}  // namespace mk::mime
