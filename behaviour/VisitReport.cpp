/*
 * Composes the text of the visit report from the visit's facts and the host's setting. Fixed ids
 * pick strings in the interface language, while degree words and remarks come from the phrase
 * table. The remark key is drawn from the range that RemarkRange picks using the stroke and blow
 * counts. The text is built with bare CR line ends and a charset marker before most lines, and
 * WithMailLineEnds turns every line end into CR LF as the last step. When there was a wash, rng is
 * drawn once for the wash line before the remark draw.
 */
#include "behaviour/VisitReport.h"

#include "mime/CharsetMarker.h"

namespace mk {
namespace {

constexpr int kEnglish = 1033;
constexpr int kGerman = 1031;

// Language strings of the report.
constexpr std::uint32_t kMonthSeparator = 6601;
constexpr std::uint32_t kAfterDay = 6602;
constexpr std::uint32_t kBeforeOwner = 6603;
constexpr std::uint32_t kAfterOwner = 6604;
constexpr std::uint32_t kPetAtHome = 6605;
constexpr std::uint32_t kPetOut = 6606;
constexpr std::uint32_t kSnack = 6607;
constexpr std::uint32_t kWashFirst = 6608;  // six ways to say it
constexpr std::uint32_t kWashEnd = 6614;
constexpr std::uint32_t kBlows = 6615;
constexpr std::uint32_t kStrokes = 6617;
constexpr std::uint32_t kTreasureBefore = 6619;
constexpr std::uint32_t kTreasureAfter = 6620;
constexpr std::uint32_t kJanuary = 9060;

constexpr std::uint32_t kEvenFirst = 1201, kEvenLast = 1262;
constexpr std::uint32_t kMaxStrokeLead = 25, kMaxBlowLead = 18;

std::string CountLine(int lang, std::string_view marker, const std::string& word,
                      const std::string& label) {
    // English puts the label before the degree word and ends the line with its own CR; other
    // languages put the marker first and the label after the word.
    if (lang == kEnglish)
        return label + word + "\r";
    return std::string(marker) + word + label;
}

// Cut at every CR (an LF right after it belongs to it) and at every lone LF, which
// language texts use for their line ends; each piece ends in CR LF and whatever follows
// the last line end is left out.
std::string WithMailLineEnds(std::string_view text) {
    // For a, CR LF, b, LF, c the result is a, CR LF, b, CR LF; the trailing c has no line end and
    // is dropped.
    std::string out;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        out.append(text.substr(start, i - start));
        out += "\r\n";
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    return out;
}

}  // namespace

// Counts 0 and 1 give 0 and 2 to 5 give 1. From 6 to 23 the index rises by one per three counts
// starting at 2, and 24 or more give 8; for example, 14 gives (14 - 6) / 3 + 2 = 4.
int DegreeIndex(std::uint32_t count) {
    if (count <= 1)
        return 0;
    if (count <= 5)
        return 1;
    if (count >= 24)
        return 8;
    return static_cast<int>((count - 6) / 3) + 2;
}

// Each step of difference gets eight keys, except a stroke lead of 9, which gets the nine keys
// 1064 to 1072 and shifts later leads by one: a lead of 10 gives 1073 to 1080 and a lead of 25
// gives 1193 to 1200. Blow leads run from 1300 to 1307 for 1 up to 1436 to 1443 for 18.
std::optional<KeyRange> RemarkRange(std::uint32_t strokes, std::uint32_t blows) {
    if (strokes == blows)
        return KeyRange{kEvenFirst, kEvenLast};
    if (strokes > blows) {
        const std::uint32_t d = strokes - blows;
        if (d > kMaxStrokeLead)
            return std::nullopt;
        if (d <= 8)
            return KeyRange{1000 + 8 * (d - 1), 1007 + 8 * (d - 1)};
        if (d == 9)
            return KeyRange{1064, 1072};
        return KeyRange{1073 + 8 * (d - 10), 1080 + 8 * (d - 10)};
    }
    const std::uint32_t d = blows - strokes;
    if (d > kMaxBlowLead)
        return std::nullopt;
    return KeyRange{1300 + 8 * (d - 1), 1307 + 8 * (d - 1)};
}

std::string WriteVisitReport(const VisitFacts& visit, const ReportSetting& setting, Random& rng) {
    const int lang = setting.interfaceLang;
    const auto& S = setting.strings;
    const std::string M(mime::MarkerOfLanguage(lang));
    const CPetProperty& host = setting.host;
    const unsigned month = setting.today.month;
    // A month outside 1 to 12 has no name rather than another string's text.
    const std::string monthName = month >= 1 && month <= 12 ? S(kJanuary + month - 1) : "";
    const std::string day = std::to_string(setting.today.day);

    std::string text;
    if (lang == kEnglish)
        text += M + monthName + " " + day;
    else if (lang == kGerman)
        text += M + day + ". " + monthName;
    else
        text += M + std::to_string(month) + S(kMonthSeparator) + day;
    text += S(kAfterDay) + M + S(kBeforeOwner) + host.OwnerName() + S(kAfterOwner);

    // A nonzero out flag reports the host's pet as out; English puts the at-home string before the
    // name and adds its own CR.
    if (host.OutFlag() != 0)
        text += M + host.PetName() + S(kPetOut);
    else if (lang == kEnglish)
        text += S(kPetAtHome) + host.PetName() + "\r";
    else
        text += M + host.PetName() + S(kPetAtHome);

    if (!visit.snackName.empty())
        text += M + visit.snackName + S(kSnack);
    if (visit.washes > 0)
        text += M + S(kWashFirst + rng.Next31() % 6) + S(kWashEnd);

    auto degreeWord = [&](std::uint32_t count) {
        return setting.phrase(kDegreeWordFirst + static_cast<std::uint32_t>(DegreeIndex(count)));
    };
    if (visit.blows > 0)
        text += CountLine(lang, M, degreeWord(visit.blows), S(kBlows));
    if (visit.strokes > 0)
        text += CountLine(lang, M, degreeWord(visit.strokes), S(kStrokes));

    // There is no remark line at all when the difference lies beyond the remark ranges.
    if (const auto range = RemarkRange(visit.strokes, visit.blows)) {
        const auto key = static_cast<std::uint32_t>(rng.Range(
            static_cast<std::int32_t>(range->first), static_cast<std::int32_t>(range->last)));
        text += M + setting.phrase(key) + "\r";
    }

    // Treasure 0 means none; an unset catalogue callback, or a name it cannot give, skips the
    // line.
    if (visit.guest.Treasure() != 0 && setting.treasureName) {
        if (const auto name = setting.treasureName(visit.guest.Treasure()))
            text += "\r" + M + S(kTreasureBefore) + *name + S(kTreasureAfter);
    }

    text += "\r----------\r";
    // The signature uses the marker of the language recorded with the visit, not the interface
    // language.
    text += mime::MarkerOfLanguage(visit.visitLang);
    text += visit.guest.PetName() + "\r";
    // The closing CR after the guest's name is needed, because WithMailLineEnds drops any text
    // after the last line end.
    return WithMailLineEnds(text);
}

}  // namespace mk
