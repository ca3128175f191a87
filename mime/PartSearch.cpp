/*
 * Finds a needle in received text ignoring ASCII case, first narrowing candidates by the needle's
 * first byte and then comparing the rest in place.
 */
#include "mime/PartSearch.h"

#include <cstring>

namespace mk::mime {

namespace {

char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The caller guarantees that at plus the needle's length lies within text.
bool EqualNoCaseAt(std::string_view text, std::size_t at, std::string_view needle) {
    for (std::size_t i = 0; i < needle.size(); ++i)
        if (Upper(text[at + i]) != Upper(needle[i]))
            return false;
    return true;
}

}  // namespace

std::size_t FindNoCase(std::string_view text, std::string_view needle, std::size_t from) {
    // Rejects a start past the end or too few bytes left; an empty needle then matches at from,
    // even when from equals the text size.
    if (from > text.size() || text.size() - from < needle.size())
        return std::string_view::npos;
    if (needle.empty())
        return from;
    const char first = needle[0];
    const char firstUpper = Upper(first), firstLower = Lower(first);
    // The last start a match could have: a text of 10 bytes and a needle of 3 give 7.
    const std::size_t last = text.size() - needle.size();
    if (firstUpper == firstLower) {
        // The first byte has one form: memchr skips ahead to each candidate.
        std::size_t at = from;
        while (at <= last) {
            // The window ends at last, so any hit leaves room for the whole needle.
            const void* hit = std::memchr(text.data() + at, first, last - at + 1);
            if (!hit)
                return std::string_view::npos;
            at = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
            if (EqualNoCaseAt(text, at, needle))
                return at;
            ++at;
        }
        return std::string_view::npos;
    }
    // A letter has two forms, so each position is checked against both.
    for (std::size_t at = from; at <= last; ++at) {
        const char c = text[at];
        if ((c == firstUpper || c == firstLower) && EqualNoCaseAt(text, at, needle))
            return at;
    }
    return std::string_view::npos;
}

}  // namespace mk::mime
