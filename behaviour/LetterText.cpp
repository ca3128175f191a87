/*
 * Fills letter texts and splits them, working on bytes in the code page of the interface language.
 * CharLength decides where each character ends, using the lead-byte test, and every search,
 * replace and split here walks from one character boundary to the next with it. FillLetterText
 * reads its marks through `strings` on each call. It then alternates a full placeholder pass
 * (FillPlaceholders over ReplaceAll) with resolving one choice group, chosen by SplitChoices and
 * ChoiceIndex. The rounds are bounded by kMaxChoiceRounds and kMaxFilledBytes.
 */
#include "behaviour/LetterText.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/CodePages.h"
#include "mime/CodePageConvert.h"

namespace mk {
namespace {

// The interface language whose choice groups are comma text; SplitCommaText always walks with this
// language's code page.
constexpr int kJapanese = 1041;

std::uint32_t CodePageOf(int interfaceLang) {
    return static_cast<std::uint32_t>(mime::CodePageOfLanguage(interfaceLang));
}

// Length of the character starting at i: two bytes for a lead byte with a byte after it.
std::size_t CharLength(std::string_view text, std::size_t i, std::uint32_t codePage) {
    // A lead byte in the last position counts as one byte, so no walk ever steps past the end of
    // the text.
    if (i + 1 < text.size() && IsLeadByte(codePage, static_cast<std::uint8_t>(text[i])))
        return 2;
    return 1;
}

// Like FindInLetter, for a `from` already known to start a character: no walk from the
// start of the text.
std::size_t FindFromBoundary(std::string_view text, std::string_view what, std::size_t from,
                             std::uint32_t codePage) {
    if (what.empty())
        return std::string_view::npos;
    // Steps a whole character at a time, so a match can only begin on a boundary, never on a trail
    // byte.
    for (std::size_t i = from; i + what.size() <= text.size(); i += CharLength(text, i, codePage)) {
        if (text.compare(i, what.size(), what) == 0)
            return i;
    }
    return std::string_view::npos;
}

// The first character boundary at or after `to`, walking from the boundary `from`.
std::size_t NextBoundary(std::string_view text, std::size_t from, std::size_t to,
                         std::uint32_t codePage) {
    // When `to` falls inside a two-byte character, the walk goes past it: with a two-byte
    // character at 0, from 0 and to 1 gives 2.
    while (from < to && from < text.size())
        from += CharLength(text, from, codePage);
    return from;
}

// Every occurrence replaced, the replacement not searched again; the result stops
// growing at kMaxFilledBytes. One walk over the text, character by character.
std::string ReplaceAll(std::string_view text, std::string_view what, std::string_view with,
                       int interfaceLang) {
    if (what.empty())
        return std::string(text);
    const std::uint32_t codePage = CodePageOf(interfaceLang);
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        // A match is tried only at boundaries, since i advances by CharLength or by the length of
        // the mark.
        if (text.compare(i, what.size(), what) == 0) {
            out.append(with);
            i += what.size();
        } else {
            const std::size_t n = CharLength(text, i, codePage);
            out.append(text.substr(i, n));
            i += n;
        }
        // Checked after each step, so the result can overshoot the limit by one replacement or one
        // character; the rest of the text is then dropped.
        if (out.size() > kMaxFilledBytes)
            return out;
    }
    return out;
}

// Each placeholder's mark with its value, in the order they are filled.
using Placeholders = std::array<std::pair<std::string, std::string_view>, 6>;

// The values are views into `values`, so the result must not outlive it.
Placeholders PlaceholdersOf(const LetterValues& values, const TextById& strings) {
    const std::array<const std::string*, LetterString::kPlaceholderCount> order = {
        &values.petName,      &values.ownerName, &values.recipientOwner,
        &values.recipientPet, &values.extra,     &values.ageMinutes};
    Placeholders marks;
    // A mark the pack lacks comes back empty, and ReplaceAll then leaves the text unchanged.
    for (std::uint32_t i = 0; i < order.size(); ++i)
        marks[i] = {strings(LetterString::kPetName + i), *order[i]};
    return marks;
}

std::string FillPlaceholders(std::string_view text, const Placeholders& marks, int interfaceLang) {
    std::string out(text);
    // Each pass works on the previous pass's output. A value that holds a later placeholder's mark
    // is therefore filled in too: a pet name holding the owner mark gets the owner name.
    for (const auto& [mark, value] : marks)
        out = ReplaceAll(out, mark, value, interfaceLang);
    return out;
}

std::vector<std::string> ReservedWords(const TextById& strings) {
    std::vector<std::string> words;
    for (std::uint32_t i = 0; i < LetterString::kReservedCount; ++i) {
        std::string word = strings(LetterString::kReservedFirst + i);
        // Empty words are skipped so that an empty group content is never taken as reserved.
        if (!word.empty())
            words.push_back(std::move(word));
    }
    return words;
}

bool IsBlank(char c) {
    const auto b = static_cast<std::uint8_t>(c);
    // Bytes 1 to 32 count as blanks; 0 and bytes above 127 do not.
    return b >= 1 && b <= ' ';
}

std::vector<std::string> SplitCommaText(std::string_view text) {
    const std::uint32_t codePage = CodePageOf(kJapanese);
    std::vector<std::string> items;
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && IsBlank(text[i]))
            ++i;
    };
    skipBlanks();
    while (i < text.size()) {
        std::string item;
        if (text[i] == '"') {
            ++i;
            while (i < text.size()) {
                if (text[i] == '"') {
                    // A doubled quote inside quotes gives one quote, and a lone quote ends the
                    // item.
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        item.push_back('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                const std::size_t n = CharLength(text, i, codePage);
                item.append(text.substr(i, n));
                i += n;
            }
        } else {
            while (i < text.size() && !IsBlank(text[i]) && text[i] != ',') {
                const std::size_t n = CharLength(text, i, codePage);
                item.append(text.substr(i, n));
                i += n;
            }
        }
        items.push_back(std::move(item));
        skipBlanks();
        // Only a comma as the very last byte adds a trailing empty item: "a," gives "a" and "",
        // while "a, " gives just "a".
        if (i < text.size() && text[i] == ',') {
            if (i + 1 == text.size())
                items.emplace_back();
            ++i;
            skipBlanks();
        }
    }
    return items;
}

}  // namespace

std::size_t FindInLetter(std::string_view text, std::string_view what, std::size_t from,
                         int interfaceLang) {
    if (what.empty())
        return std::string_view::npos;
    const std::uint32_t codePage = CodePageOf(interfaceLang);
    // Character boundaries are known only from the start of the text.
    return FindFromBoundary(text, what, NextBoundary(text, 0, from, codePage), codePage);
}

std::size_t FirstCharLength(std::string_view text, int interfaceLang) {
    return text.empty() ? 0 : CharLength(text, 0, CodePageOf(interfaceLang));
}

std::vector<std::string> SplitLetterLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.emplace_back(text.substr(start, i - start));
        // CR LF counts as one line end: "a\r\nb\n" gives "a" and "b", while "a\n\nb" gives "a", ""
        // and "b".
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

std::vector<std::string> SplitChoices(std::string_view content, int interfaceLang) {
    std::vector<std::string> items;
    if (interfaceLang == kJapanese) {
        items = SplitCommaText(content);
    } else {
        std::size_t start = 0;
        for (;;) {
            // Searching by boundary keeps a ':' byte inside a two-byte character from splitting
            // it. "a:b:" gives "a", "b" and "".
            const std::size_t at = FindInLetter(content, ":", start, interfaceLang);
            if (at == std::string_view::npos)
                break;
            items.emplace_back(content.substr(start, at - start));
            start = at + 1;
        }
        items.emplace_back(content.substr(start));
    }
    // A group with nothing to choose from would divide by zero: it chooses nothing.
    if (items.empty())
        items.emplace_back();
    return items;
}

std::size_t ChoiceIndex(double brains, std::size_t count) {
    if (count == 0)
        return 1;
    // With brains 50 and 3 choices, 100 / 3 = 33.3 and the scaled value is 1.5, which truncates to
    // 1 and gives choice 2.
    const double scaled = brains / (100.0 / static_cast<double>(count));
    if (!(scaled >= 0))  // negative or NaN brains: the dullest choice
        return 1;
    // Brains of exactly 100 land on count (3.0 for 3 choices) and pick the last choice instead of
    // one past it.
    if (scaled >= static_cast<double>(count))
        return count;
    return std::min(count, static_cast<std::size_t>(std::trunc(scaled)) + 1);
}

std::string FillLetterText(std::string_view input, const LetterValues& values,
                           const TextById& strings, double brains, int interfaceLang) {
    const std::string open = strings(LetterString::kChoiceOpen);
    const std::string close = strings(LetterString::kChoiceClose);
    const std::vector<std::string> reserved = ReservedWords(strings);
    const Placeholders marks = PlaceholdersOf(values, strings);
    const std::uint32_t codePage = CodePageOf(interfaceLang);
    std::string text(input);
    // Each round first refills the placeholders, because the text chosen last round may bring in
    // marks.
    for (int round = 0;; ++round) {
        text = FillPlaceholders(text, marks, interfaceLang);
        if (open.empty() || close.empty() || round >= kMaxChoiceRounds ||
            text.size() > kMaxFilledBytes)
            break;
        bool chosen = false;
        std::size_t from = 0;
        for (;;) {
            const std::size_t at = FindFromBoundary(text, open, from, codePage);
            if (at == std::string::npos)
                break;
            const std::size_t inner = at + open.size();
            // The close mark is searched from the first boundary at or after the end of the open
            // mark, so the two marks never overlap.
            const std::size_t end =
                FindFromBoundary(text, close, NextBoundary(text, at, inner, codePage), codePage);
            if (end == std::string::npos)
                break;
            const std::string_view content = std::string_view(text).substr(inner, end - inner);
            if (std::find(reserved.begin(), reserved.end(), content) != reserved.end()) {
                // A reserved group stays in the text, and the search resumes after its close mark.
                from = NextBoundary(text, end, end + close.size(), codePage);
                continue;
            }
            const auto choices = SplitChoices(content, interfaceLang);
            // SplitChoices never returns an empty list, so index minus 1 is always in range.
            const std::string& pick = choices[ChoiceIndex(brains, choices.size()) - 1];
            const std::string group = text.substr(at, end + close.size() - at);
            // Every identical copy of the group gets the same pick in this one round.
            text = ReplaceAll(text, group, pick, interfaceLang);
            chosen = true;
            break;
        }
        if (!chosen)
            break;
    }
    // The last cut goes through FitLength, using the code page and kMaxFilledBytes.
    if (text.size() > kMaxFilledBytes) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
        text.resize(
            FitLength(std::span(bytes, text.size()), CodePageOf(interfaceLang), kMaxFilledBytes));
    }
    return text;
}

}  // namespace mk
