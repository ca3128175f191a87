/*
 * Checks the letter text helpers: splitting lines, picking a choice by the pet's brains, splitting
 * choice lists per language, filling placeholders and {a:b} groups, bounding growth from
 * self-referring names, and searches that step over two-byte characters.
 */
#include "behaviour/LetterText.h"

#include <gtest/gtest.h>

#include "LetterTestStrings.h"

namespace mk {
namespace {

using test::EnglishLetterStrings;
using test::Strings;

// In order, these fill <P>, <O>, <RO>, <RP>, <X> and <AGE>, as the first fill case shows.
LetterValues Values() {
    return {"Moss", "Ann", "Bob", "Rex", "", "42"};
}

TEST(LetterText, SplitsLinesAtEveryKindOfLineEnd) {
    using V = std::vector<std::string>;
    // "\r\n" counts as one break, "\r\r" leaves an empty line, and a trailing break adds no empty
    // final line.
    EXPECT_EQ(SplitLetterLines("a\r\nb\rc\nd"), (V{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitLetterLines("a\r\rb\r\n"), (V{"a", "", "b"}));
    EXPECT_EQ(SplitLetterLines(""), V{});
    EXPECT_EQ(SplitLetterLines("\n"), V{""});
}

TEST(LetterText, ChoiceIndexOrdersAlternativesFromDullToBright) {
    struct Case {
        double brains;
        std::size_t count, index;
    };
    // Indices are 1-based and match floor(brains × count / 100) + 1, capped at count. For example,
    // 34 of 3 gives 1.02 → 2, and 100 of 3 caps at 3; negative and NaN brains give 1.
    const Case cases[] = {
        {0, 3, 1},   {33, 3, 1},  {34, 3, 2},   {66, 3, 2},
        {67, 3, 3},  {100, 3, 3}, {49.9, 2, 1}, {50, 2, 2},
        {100, 1, 1}, {150, 4, 4}, {-5, 3, 1},   {std::numeric_limits<double>::quiet_NaN(), 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.brains << " of " << c.count);
        EXPECT_EQ(ChoiceIndex(c.brains, c.count), c.index);
    }
}

TEST(LetterText, SplitsChoicesByColonOrAsCommaText) {
    using V = std::vector<std::string>;
    // Language 1033 splits at colons only, so blanks stay inside a choice and a trailing colon
    // adds an empty choice.
    EXPECT_EQ(SplitChoices("a:b c:", 1033), (V{"a", "b c", ""}));
    EXPECT_EQ(SplitChoices("", 1033), V{""});
    // Japanese: commas and blanks separate, quotes keep blanks and commas, "" is a quote.
    EXPECT_EQ(SplitChoices("a, b c", 1041), (V{"a", "b", "c"}));
    EXPECT_EQ(SplitChoices("\"x, y\",\"say \"\"hi\"\"\"", 1041), (V{"x, y", "say \"hi\""}));
    EXPECT_EQ(SplitChoices("a,", 1041), (V{"a", ""}));
    EXPECT_EQ(SplitChoices("  ", 1041), V{""});
}

TEST(LetterText, FillsPlaceholdersAndChoosesByBrains) {
    const auto strings = Strings(EnglishLetterStrings());
    struct Case {
        const char* name;
        const char* text;
        double brains;
        const char* expected;
    };
    // Brains pick the choice as ChoiceIndex does. In the last case the first "{" pairs with the
    // first "}", so the group is "{a:b", its choices are "{a" and "b", brains 80 pick "b", and the
    // outer "}" remains.
    const Case cases[] = {
        {"every placeholder", "<P>,<O>,<RO>,<RP>,<X>,<AGE>,<P>", 50, "Moss,Ann,Bob,Rex,,42,Moss"},
        {"dull pet", "I {am:is:be} here", 33, "I am here"},
        {"middling pet", "I {am:is:be} here", 34, "I is here"},
        {"bright pet", "I {am:is:be} here", 100, "I be here"},
        {"every copy of a group", "{a:b} and {a:b}", 90, "b and b"},
        {"placeholder brought in by a choice", "{<P>:<O>}!", 10, "Moss!"},
        {"reserved word stays, the next group is chosen", "{smile} {x:y}", 80, "{smile} y"},
        {"empty group", "a{}b", 50, "ab"},
        {"unclosed group", "a{b:c", 50, "a{b:c"},
        {"first opening with the first closing after it", "{{a:b}}", 80, "b}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FillLetterText(c.text, Values(), strings, c.brains, 1033), c.expected);
    }
}

TEST(LetterText, HostileNamesCannotMakeFillingEndless) {
    const auto strings = Strings(EnglishLetterStrings());
    LetterValues values = Values();
    // A friend's pet name that brings back itself and a new group every round.
    values.recipientPet = "<RP><RP>{a:b}";
    const std::string filled = FillLetterText("<RP>", values, strings, 50, 1033);
    // Growth stops at kMaxFilledBytes, and the text still begins with an unfilled <RP>.
    EXPECT_LE(filled.size(), kMaxFilledBytes);
    EXPECT_EQ(filled.substr(0, 4), "<RP>");

    // Missing marks disable what they mark instead of matching everywhere.
    auto missing = EnglishLetterStrings();
    // 6633 is "{" and 6627 is "<P>" in the table; without them neither groups nor <P> are filled.
    missing.erase(6633);
    missing.erase(6627);
    EXPECT_EQ(FillLetterText("<P> {a:b}", values, Strings(missing), 50, 1033), "<P> {a:b}");
}

TEST(LetterText, SearchesStepOverTwoByteCharacters) {
    // 0x88 0x81 is one character, so the 0x81 0xA1 inside "\x88\x81\xA1" is no marker.
    EXPECT_EQ(FindInLetter("\x88\x81\xA1", "\x81\xA1", 0, 1041), std::string::npos);
    EXPECT_EQ(FindInLetter("\x88\x81\xA1", "\x81\xA1", 0, 1033), 1u);
    EXPECT_EQ(FindInLetter("a\x81\xA1", "\x81\xA1", 0, 1041), 1u);
    // Under 1041, lead byte 0x88 starts a two-byte character; under 1033 every byte is one
    // character.
    EXPECT_EQ(FirstCharLength("\x88\x81", 1041), 2u);
    EXPECT_EQ(FirstCharLength("\x88\x81", 1033), 1u);
}

}  // namespace
}  // namespace mk
