#include "tools/mkutil/JsonReader.h"

#include <gtest/gtest.h>

#include <string>

namespace mk::tool {
namespace {

TEST(ParseJson, TextsBecomeOneBytePerCharacter) {
    struct Row {
        const char* name;
        std::string json;
        std::string text;
    };
    const Row rows[] = {
        {"plain", R"("abc")", "abc"},
        {"escapes", R"("a\"b\\c\/d\r\n\t")", "a\"b\\c/d\r\n\t"},
        {"\\u escape below 0x100", R"("caf\u00e9 \u001bF80")",
         "caf\xE9 \x1B"
         "F80"},
        {"raw UTF-8 of U+00E9", "\"caf\xC3\xA9\"", "caf\xE9"},
        {"NUL by escape", R"("a\u0000b")", std::string("a\0b", 3)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto value = ParseJson(row.json);
        // On failure the parser's own Describe text is printed, so a broken row shows where
        // parsing stopped.
        ASSERT_TRUE(value.ok()) << value.error().Describe();
        ASSERT_EQ(value->kind, JsonValue::Kind::Text);
        EXPECT_EQ(value->text, row.text);
    }
}

TEST(ParseJson, ObjectsArraysNumbersAndLiterals) {
    auto doc = ParseJson(R"( {"n": -12, "t": true, "f": false, "z": null,
                             "list": ["a", 2.5, []], "o": {}} )");
    ASSERT_TRUE(doc.ok()) << doc.error().Describe();
    // Both the integer and the fraction land in the same number field; -12 and 2.5 compare
    // exactly.
    EXPECT_EQ(doc->members.at("n").number, -12);
    EXPECT_TRUE(doc->members.at("t").boolean);
    EXPECT_EQ(doc->members.at("f").kind, JsonValue::Kind::Bool);
    EXPECT_FALSE(doc->members.at("f").boolean);
    EXPECT_EQ(doc->members.at("z").kind, JsonValue::Kind::Null);
    ASSERT_EQ(doc->members.at("list").items.size(), 3u);
    EXPECT_EQ(doc->members.at("list").items[1].number, 2.5);
    EXPECT_EQ(doc->members.at("o").kind, JsonValue::Kind::Object);
}

TEST(ParseJson, RefusesBadInputWithItsOffset) {
    struct Row {
        const char* name;
        std::string json;
        std::size_t offset;
    };
    const Row rows[] = {
        {"empty document", "", 0},
        {"character above U+00FF", R"("\u3042")", 7},
        {"raw UTF-8 above U+00FF", "\"\xE3\x81\x82\"", 4},
        {"unterminated text", R"("abc)", 4},
        {"trailing data", R"({} x)", 3},
        {"missing comma", R"([1 2])", 3},
        {"bad escape", R"("\q")", 3},
        {"control byte in text", "\"a\nb\"", 2},
        {"nesting deeper than 64", std::string(70, '[') + std::string(70, ']'), 65},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto value = ParseJson(row.json);
        ASSERT_FALSE(value.ok());
        // Only the offset is compared, not the message, so wording may change but the reported
        // position may not.
        EXPECT_EQ(value.error().offset, row.offset);
    }
}

}  // namespace
}  // namespace mk::tool
