// A small JSON reader for mkutil's input files. Texts follow the tool's byte convention:
// each character U+0000 to U+00FF stands for the byte of the same value.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"

namespace mk::tool {

struct JsonValue {
    enum class Kind { Null, Bool, Number, Text, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string text;  // bytes, one per character
    std::vector<JsonValue> items;
    std::map<std::string, JsonValue> members;
};

// Parses one JSON document (UTF-8). Fails, with the byte offset, on bad syntax, nesting
// deeper than 64, trailing data, or a text character above U+00FF.
Result<JsonValue> ParseJson(std::string_view document);

}  // namespace mk::tool
