// The one place where bytes become text and text becomes bytes. Texts are kept as bytes
// in a code page (932, 936, 949, 950, 1252 or 65001 for UTF-8) everywhere else.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <QString>

#include "base/CodePages.h"

namespace mk::platform {

using mk::kCodePageUtf8;

// Bytes that do not decode become U+FFFD, one per offending byte; never fails.
QString TextFromCodePage(std::string_view bytes, std::uint32_t codePage);
// Characters the code page lacks become '?'.
std::string TextToCodePage(const QString& text, std::uint32_t codePage);

// The code page byte texts are in when no other is named (window titles, message boxes):
// the interface language's, set once at start-up.
void SetProcessCodePage(std::uint32_t codePage);
std::uint32_t ProcessCodePage();

}  // namespace mk::platform
