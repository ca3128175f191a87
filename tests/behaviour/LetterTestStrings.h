// Language strings for letter and report tests: short, distinct marks that show in the
// expected texts where each came from.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "behaviour/LetterText.h"

namespace mk::test {

inline std::map<std::uint32_t, std::string> EnglishLetterStrings() {
    return {
        {6627, "<P>"},      {6628, "<O>"},      {6629, "<RO>"},   {6630, "<RP>"},
        {6631, "<X>"},      {6632, "<AGE>"},    {6633, "{"},      {6634, "}"},
        {6635, "smile"},    {6636, "wink"},     {9209, "bear-m"}, {9210, "bear-f"},
        {9211, "bear-m-s"}, {9212, "bear-f-s"}, {9229, "ham-m"},  {9230, "ham-f"},
    };
}

inline TextById Strings(std::map<std::uint32_t, std::string> table) {
    return [table = std::move(table)](std::uint32_t id) {
        auto it = table.find(id);
        return it == table.end() ? std::string() : it->second;
    };
}

}  // namespace mk::test
