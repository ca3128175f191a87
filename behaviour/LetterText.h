// The text work behind the pet's letters: splitting an entry into lines, filling the
// placeholders and choosing among the alternatives of choice groups by the pet's brains.
// Every search steps over two-byte characters whole, so a mark never matches across them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mk {

// A language string by its id ("" when the language pack lacks it).
using TextById = std::function<std::string(std::uint32_t)>;

// Language strings that mark the parts of a letter text.
namespace LetterString {
inline constexpr std::uint32_t kPetName = 6627;  // 6627 to 6632: the placeholders
inline constexpr std::uint32_t kPlaceholderCount = 6;
inline constexpr std::uint32_t kChoiceOpen = 6633;
inline constexpr std::uint32_t kChoiceClose = 6634;
inline constexpr std::uint32_t kReservedFirst = 6635;  // 6635 to 6640
inline constexpr std::uint32_t kReservedCount = 6;
}  // namespace LetterString

// The six values, in placeholder order 6627 to 6632.
struct LetterValues {
    std::string petName;
    std::string ownerName;
    std::string recipientOwner;
    std::string recipientPet;
    std::string extra;
    std::string ageMinutes;
};

// A filled text never grows past this; a hostile name full of placeholders or choice
// marks is cut here instead of growing the letter without bound.
inline constexpr std::size_t kMaxFilledBytes = 16 * 1024;
// Choice groups resolved in one text at most; names that bring in new groups stop here.
inline constexpr int kMaxChoiceRounds = 64;

// Lines split at CR LF, CR or LF. A line end at the very end starts no further line.
std::vector<std::string> SplitLetterLines(std::string_view text);

// The alternatives of a choice group's content: comma text on a Japanese interface
// (1041: commas or blanks separate, double quotes group, "" inside quotes is a quote),
// ":" elsewhere. Never empty: empty content is one empty alternative.
std::vector<std::string> SplitChoices(std::string_view content, int interfaceLang);

// The alternative (1 to count) a pet of these brains picks: trunc(b / (100 / count)) + 1,
// kept within 1 to count. count must be at least 1.
std::size_t ChoiceIndex(double brains, std::size_t count);

// Fills a subject or a body line: placeholders, then choice groups one at a time, with
// placeholders filled again after each choice. Empty marks from a pack that lacks them
// disable what they mark.
std::string FillLetterText(std::string_view text, const LetterValues& values,
                           const TextById& strings, double brains, int interfaceLang);

// Position of `what` in `text` at or after `from`, starting on a character boundary of
// the interface language's code page; npos when absent or `what` is empty.
std::size_t FindInLetter(std::string_view text, std::string_view what, std::size_t from,
                         int interfaceLang);
// Bytes of the character at the start of text: 2 for a two-byte character, 1 otherwise,
// 0 for an empty text.
std::size_t FirstCharLength(std::string_view text, int interfaceLang);

}  // namespace mk
