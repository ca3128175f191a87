// The visit report a guest carries home: the date, how the host and its pet were, what
// the guest was given, how often it was struck and stroked, a remark from the phrase
// table and the treasure it took along.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/Random.h"
#include "base/SystemTime.h"
#include "behaviour/LetterText.h"
#include "pet/PetProperty.h"

namespace mk {

// What happened to the guest while it visited.
struct VisitFacts {
    CPetProperty guest;     // the record as it arrived
    std::string snackName;  // empty: no snack was eaten
    std::uint32_t washes = 0;
    std::uint32_t strokes = 0;
    std::uint32_t blows = 0;
    int visitLang = 1033;  // the language recorded with the visit
};

// A phrase from the phrase table by key; "" when it is missing.
using PhraseByKey = std::function<std::string(std::uint32_t)>;
// A treasure's name by its number; nothing when the catalogue is missing, read-only or
// lacks the number.
using TreasureNameByNumber = std::function<std::optional<std::string>(std::int32_t)>;

struct ReportSetting {
    int interfaceLang = 1033;
    TextById strings;
    PhraseByKey phrase;
    TreasureNameByNumber treasureName;
    CPetProperty host;  // the host's own pet record
    SystemTime today;   // local time
};

// Degree word keys by index 0 to 8, and the index of a count of 1 or more.
inline constexpr std::uint32_t kDegreeWordFirst = 347;
int DegreeIndex(std::uint32_t count);

// The phrase keys a remark is drawn from; nothing when the difference is too large to
// remark on.
struct KeyRange {
    std::uint32_t first;
    std::uint32_t last;
    bool operator==(const KeyRange&) const = default;
};
std::optional<KeyRange> RemarkRange(std::uint32_t strokes, std::uint32_t blows);

// The report's body, every line ending in CR LF (a lone CR or LF in a text ends a line
// too, so no bare line end reaches the mail).
std::string WriteVisitReport(const VisitFacts& visit, const ReportSetting& setting, Random& rng);

}  // namespace mk
