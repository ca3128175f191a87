// Translator-editable language sources: UTF-8 text files of "id<TAB>text" lines, turned
// into code-page texts and then into a language pack by the pack compiler.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"

namespace mk {

// The text in the code page's bytes; fails when a character has no form there or the
// input is not valid UTF-8.
Result<std::string> ConvertFromUtf8(std::string_view utf8, std::uint32_t code_page);

// Parses one source file and converts every text. Format, one entry per line:
//   id<TAB>text     id in decimal; text with the escapes \t, \n and \\ (no other)
//   # comment       ignored, as are empty lines; a UTF-8 byte-order mark is skipped
// Lines may end in CR LF. Errors name the file and line: "<file_name>:<line>: <what>";
// they cover a malformed line, an unknown escape, a duplicate id, an unconvertible text
// and a text longer than max_bytes after conversion.
Result<std::map<std::uint32_t, std::string>> ParseLanguageSource(std::string_view utf8,
                                                                 const std::string& file_name,
                                                                 std::uint32_t code_page,
                                                                 std::size_t max_bytes);

struct LanguagePackInputs {
    std::uint32_t codePage = 1252;
    std::string stringsPath;                 // required
    std::optional<std::string> phrasesPath;  // same line format, keys instead of ids
    std::optional<std::string> picturePath;  // a BMP file ("BM"), stored as it is
};

// Reads the inputs and returns the pack's bytes.
Result<std::vector<std::uint8_t>> CompileLanguagePack(const LanguagePackInputs& inputs);

}  // namespace mk
