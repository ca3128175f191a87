// Wildcards, locale names and code pages: the pure pieces of the platform layer.
#include <gtest/gtest.h>

#include "platform/CodePage.h"
#include "platform/Language.h"
#include "platform/Wildcard.h"

namespace mk::platform {
namespace {

TEST(WildcardMatch, Table) {
    struct Row {
        const char* pattern;
        const char* name;
        bool match;
    };
    const Row rows[] = {
        {"*.pac", "Room.pac", true},
        {"*.pac", "Room.PAC", true},  // case-insensitive like the original file system
        {"*.pac", "Room.pac.bak", false},
        {"*.pac", ".pac", true},
        {"*.*", "README", true},  // "*.*" also matches names without a dot
        {"*.*", "a.b", true},
        {"?.mkm", "a.mkm", true},
        {"?.mkm", ".mkm", false},  // '?' needs exactly one byte
        {"?.mkm", "ab.mkm", false},
        {"a*b*c", "aXbYbZc", true},  // backtracking over a second '*'
        {"a*b*c", "aXbYcZ", false},
        {"*", "", true},
        {"", "", true},
        {"", "x", false},
        {"**x", "abx", true},
        {"In-box.mk?", "In-box.mkl", true},
        {"*drawer*", "Pink drawer's list.mkl", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.pattern) + " ~ " + row.name);
        EXPECT_EQ(WildcardMatch(row.pattern, row.name), row.match);
    }
}

TEST(WildcardMatch, LongNameStaysFast) {
    // The scan keeps one backtrack point, so hostile names cost length², not 2^n.
    const std::string name(4000, 'a');
    EXPECT_FALSE(WildcardMatch("*a*a*a*a*a*a*b", name));
}

TEST(SystemLanguageIdFromLocale, Table) {
    struct Row {
        const char* locale;
        std::uint16_t id;
    };
    const Row rows[] = {
        {"ja_JP.UTF-8", 1041}, {"ja", 1041},     {"JA-jp", 1041}, {"zh_TW", 1028},
        {"zh_TW.Big5", 1028},  {"zh-tw", 1028},  {"zh_CN", 2052}, {"zh_CN.GB2312", 2052},
        {"zh_HK", 1033},       {"zh", 1033},     {"de_DE", 1031}, {"de_AT.UTF-8@euro", 1031},
        {"en_US", 1033},       {"fr_FR", 1033},  {"C", 1033},     {"", 1033},
        {"POSIX", 1033},       {"jav_ID", 1033},  // a language that merely starts with "ja"
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.locale);
        EXPECT_EQ(SystemLanguageIdFromLocale(row.locale), row.id);
    }
}

TEST(CodePage, ShiftJisDecodesAndRoundTrips) {
    // "メール" in Shift_JIS (code page 932).
    const std::string sjis = "\x83\x81\x81\x5B\x83\x8B";
    const QString text = TextFromCodePage(sjis, 932);
    EXPECT_EQ(text, QString::fromUtf16(u"メール"));
    EXPECT_EQ(TextToCodePage(text, 932), sjis);
}

TEST(CodePage, BrokenBytesBecomeReplacementCharacters) {
    struct Row {
        const char* name;
        std::string bytes;
        std::uint32_t codePage;
        std::u16string expected;
    };
    const Row rows[] = {
        // A lead byte with nothing after it: the text ends mid-character.
        {"truncated double-byte", std::string("A\x83", 2), 932, u"A\uFFFD"},
        // 0x80 is no character in Shift_JIS; decoding resumes right after it.
        {"invalid byte then text",
         std::string("\x80"
                     "B",
                     2),
         932, u"\uFFFDB"},
        {"bad UTF-8", std::string("\xC3(", 2), kCodePageUtf8, u"\uFFFD("},
        {"cp1252 euro", std::string("\x80", 1), 1252, u"\u20AC"},
        {"big5", std::string("\xA4\xA4", 2), 950, u"\u4E2D"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(TextFromCodePage(row.bytes, row.codePage),
                  QString::fromUtf16(row.expected.c_str()));
    }
}

TEST(CodePage, UnrepresentableCharactersBecomeQuestionMarks) {
    EXPECT_EQ(TextToCodePage(QString::fromUtf16(u"a\u4E2Db"), 1252), "a?b");
    // A character outside the basic plane is one '?', not two.
    EXPECT_EQ(TextToCodePage(QString::fromUtf16(u"x\U0001F600y"), 932), "x?y");
}

}  // namespace
}  // namespace mk::platform
