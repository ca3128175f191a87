/*
 * Turns the date text of an index entry into one comparable number. A bounds-checked cursor walks
 * the text field by field, a three-letter month name maps to 1..12, and the checked calendar date
 * is counted in days from 0001-01-01 and then in seconds. TocDateValue tries the text as it
 * stands, then once more after a full English month name is swapped for its abbreviation, and
 * gives 0 when neither try parses.
 */
#include "store/TocDates.h"

#include <array>
#include <cctype>

namespace mk {
namespace {

// Lower case, because MonthOf folds each input byte to lower case before it compares.
constexpr std::array<std::string_view, 12> kMonthAbbreviations = {
    "jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};

// Each name carries its trailing blank, so a name is replaced only where a blank follows it:
// "Marches" is left alone. kMonthShort holds the replacement at the same index.
constexpr std::array<std::string_view, 12> kMonthNames = {
    "January ", "February ", "March ",     "April ",   "May ",      "June ",
    "July ",    "August ",   "September ", "October ", "November ", "December "};

constexpr std::array<std::string_view, 12> kMonthShort = {
    "Jan ", "Feb ", "Mar ", "Apr ", "May ", "Jun ", "Jul ", "Aug ", "Sep ", "Oct ", "Nov ", "Dec "};

// A cursor over the date text; every step checks what is left.
class DateCursor {
  public:
    explicit DateCursor(std::string_view text) : m_text(text) {}

    void SkipBlanks() {
        while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t'))
            ++m_pos;
    }
    bool Take(char c) {
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    // 1 to maxDigits decimal digits.
    std::optional<int> Number(int maxDigits) {
        int value = 0;
        int digits = 0;
        while (m_pos < m_text.size() && IsDigit(m_text[m_pos])) {
            // A run longer than maxDigits fails as a whole rather than stopping early: "123" read
            // as a two-digit day gives nullopt, not 12 followed by 3.
            if (++digits > maxDigits)
                return std::nullopt;
            value = value * 10 + (m_text[m_pos++] - '0');
        }
        if (digits == 0)
            return std::nullopt;
        return value;
    }
    // Returns the whole run of ASCII letters, which may be empty; a comma, blank or digit ends it.
    std::string_view Letters() {
        const std::size_t begin = m_pos;
        while (m_pos < m_text.size() && IsLetter(m_text[m_pos]))
            ++m_pos;
        return m_text.substr(begin, m_pos - begin);
    }
    std::size_t position() const { return m_pos; }
    void Reset(std::size_t pos) { m_pos = pos; }
    // Fields must end at a blank or at the end of the text, so "2002x" is not taken as a year.
    bool AtEndOrBlank() const {
        return m_pos == m_text.size() || m_text[m_pos] == ' ' || m_text[m_pos] == '\t';
    }

  private:
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

    std::string_view m_text;
    std::size_t m_pos = 0;
};

std::optional<int> MonthOf(std::string_view name) {
    // Only a run of exactly three letters can be a month, so "March" fails here and is left to
    // NormalizeMonthNames. Case does not matter: "MAR" and "mar" both give 3.
    if (name.size() != 3)
        return std::nullopt;
    for (std::size_t m = 0; m < kMonthAbbreviations.size(); ++m) {
        bool same = true;
        for (std::size_t i = 0; i < 3; ++i)
            same = same &&
                   std::tolower(static_cast<unsigned char>(name[i])) == kMonthAbbreviations[m][i];
        if (same)
            return static_cast<int>(m) + 1;
    }
    return std::nullopt;
}

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // month must be 1..12; callers pass a month from MonthOf or a loop index below it.
    return month == 2 && IsLeap(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

// Days from 0001-01-01 to the given date (proleptic Gregorian calendar).
std::int64_t DaysBefore(int year, int month, int day) {
    const std::int64_t y = year - 1;
    // Days in the whole years before year: year 2 gives 365, year 5 gives 4 * 365 + 1 = 1461.
    std::int64_t days = y * 365 + y / 4 - y / 100 + y / 400;
    for (int m = 1; m < month; ++m)
        days += DaysInMonth(year, m);
    return days + day - 1;
}

}  // namespace

std::optional<std::int64_t> ParseInternetDate(std::string_view text) {
    DateCursor c(text);
    c.SkipBlanks();
    // An optional day name and its comma; we do not insist on an English one.
    const std::size_t begin = c.position();
    // A leading run of letters counts as a day name and must be followed by a comma. A text that
    // starts with a digit has no day name.
    if (!c.Letters().empty()) {
        c.SkipBlanks();
        if (!c.Take(','))
            return std::nullopt;
    } else {
        c.Reset(begin);
    }
    c.SkipBlanks();

    const auto day = c.Number(2);
    if (!day)
        return std::nullopt;
    // dd-Mon-yy joins the parts with dashes; the other form separates them by blanks.
    const bool dashed = c.Take('-');
    if (!dashed)
        c.SkipBlanks();
    const auto month = MonthOf(c.Letters());
    if (!month)
        return std::nullopt;
    if (dashed) {
        if (!c.Take('-'))
            return std::nullopt;
    } else {
        c.SkipBlanks();
    }
    // The digit count includes leading zeros: "05" has two digits and becomes 2005, while "0005"
    // has four and stays year 5.
    const std::size_t yearStart = c.position();
    auto year = c.Number(4);
    if (!year || !c.AtEndOrBlank())
        return std::nullopt;
    // Two- and three-digit years as mail standards read them: 00-49 are 20xx, 50-99 and
    // three digits are 1900 + the number. A flat 1900 would put 05-Mar-00 a century
    // before 5 Mar 2000, though both mean the same day.
    const std::size_t yearDigits = c.position() - yearStart;
    if (yearDigits <= 2)
        *year += *year < 50 ? 2000 : 1900;
    else if (yearDigits == 3)
        *year += 1900;
    c.SkipBlanks();

    const auto hour = c.Number(2);
    if (!hour || !c.Take(':'))
        return std::nullopt;
    const auto minute = c.Number(2);
    if (!minute)
        return std::nullopt;
    int second = 0;
    // Seconds are optional and default to 0, so "10:00" and "10:00:00" give the same value.
    if (c.Take(':')) {
        const auto s = c.Number(2);
        if (!s)
            return std::nullopt;
        second = *s;
    }
    // Whatever follows the time (zone, comment) is not part of the instant we compare.
    if (!c.AtEndOrBlank())
        return std::nullopt;

    // These checks run once the year is known, so February can be judged: 29 Feb 1900 fails and 29
    // Feb 2000 passes. A year written "0000" is below 1 and fails.
    if (*year < 1 || *day < 1 || *day > DaysInMonth(*year, *month) || *hour > 23 || *minute > 59 ||
        second > 59)
        return std::nullopt;
    // Example: 0001-01-02 00:00:00 gives 1 * 86400 + 1 = 86401.
    return DaysBefore(*year, *month, *day) * 86400 + *hour * 3600 + *minute * 60 + second + 1;
}

void NormalizeMonthNames(std::string& text) {
    for (std::size_t m = 0; m < kMonthNames.size(); ++m) {
        // Months are tried in calendar order, not by where they stand in the text. If both "June "
        // and "May " appear, "May " is replaced by itself and "June " stays.
        const std::size_t at = text.find(kMonthNames[m]);
        if (at != std::string::npos) {
            text.replace(at, kMonthNames[m].size(), kMonthShort[m]);
            return;
        }
    }
}

std::int64_t TocDateValue(std::string_view text) {
    if (auto value = ParseInternetDate(text))
        return *value;
    std::string normalized(text);
    NormalizeMonthNames(normalized);
    // Example: "Tue, 5 March 2002 10:00" fails the first try because "March" has five letters.
    // Normalized to "Tue, 5 Mar 2002 10:00", it parses.
    if (auto value = ParseInternetDate(normalized))
        return *value;
    return 0;
}

}  // namespace mk
