/*
 * Tests the compiler that turns UTF-8 language sources of id<TAB>text lines into pack bytes in one
 * code page. CompileLanguagePack reads the strings file and, when given, a phrases file and a
 * title picture, and its output is handed back to LanguagePack::Parse so each test checks what a
 * reader would see. ParseLanguageSource is called directly on in-memory sources to pin down error
 * messages and line-format edges under a 255-byte limit. The last test runs the built mk_langc
 * tool through a shell pipe and checks its exit status, its messages and that a failed run leaves
 * no pack behind.
 */
#include "content/tools/LangSource.h"

#include "app/LanguagePack.h"
#include "app/PhraseTable.h"

#include <gtest/gtest.h>

#include "TempFolder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace mk {
namespace {

// A compile-time definition naming the folder that holds the small.* fixture sources used below.
const std::string kFixtures = MK_LANG_FIXTURES;

// The phrases file ends up in the pack's phrase table and is read back through LookupPhrase with
// the same code page; no picture is given, so the picture section stays empty.
TEST(LangSource, JapaneseFixtureBecomesExactShiftJisBytes) {
    LanguagePackInputs inputs;
    inputs.codePage = 932;
    inputs.stringsPath = kFixtures + "/small.JPN.txt";
    inputs.phrasesPath = kFixtures + "/small.diary.txt";
    auto bytes = CompileLanguagePack(inputs);
    ASSERT_TRUE(bytes.ok()) << bytes.error().Describe();
    auto pack = LanguagePack::Parse(*bytes);
    ASSERT_TRUE(pack.ok()) << pack.error().Describe();
    EXPECT_EQ(pack->CodePage(), 932u);
    EXPECT_EQ(pack->String(1), "\x90\xDD\x92\xE8");                            // 設定
    EXPECT_EQ(pack->String(2), "\x83\x79\x83\x62\x83\x67\t\x82\xC5\x82\xB7");  // ペット\tです
    // Half-width katakana come out as one byte each, and the text ends in a real newline and a
    // single backslash.
    EXPECT_EQ(pack->String(3), "\xB1\xB2\xB3\x81\x60\n\\");                    // ｱｲｳ～\n\\ .
    EXPECT_EQ(LookupPhrase(pack->PhraseTable(), 347, 932), "\x88\xEA\x89\xF1");  // 一回
    EXPECT_EQ(LookupPhrase(pack->PhraseTable(), 1000, 932),
              "\x82\xDC\x82\xBD\x97\x88\x82\xBD\x82\xA2\x82\xC8\x81\x42");  // また来たいな。
    EXPECT_TRUE(pack->TitlePicture().empty());
}

// codePage is left unset here, and the pack still comes out as 1252; without a phrases file the
// phrase table is empty.
TEST(LangSource, EnglishFixtureBecomesCodePage1252) {
    LanguagePackInputs inputs;
    inputs.stringsPath = kFixtures + "/small.ENU.txt";
    auto bytes = CompileLanguagePack(inputs);
    ASSERT_TRUE(bytes.ok()) << bytes.error().Describe();
    auto pack = LanguagePack::Parse(*bytes);
    ASSERT_TRUE(pack.ok());
    EXPECT_EQ(pack->CodePage(), 1252u);
    EXPECT_EQ(pack->String(6524), "OK");
    // The literal is split after \x80 because "\x805" would be read as one hex escape and not as
    // 0x80 followed by '5'.
    EXPECT_EQ(pack->String(7),
              "Caf\xE9 \x80"
              "5");
    EXPECT_TRUE(pack->PhraseTable().empty());
}

// Every row must fail, and the message must start with the file name given to the parser, a colon,
// the line number and the fault.
TEST(LangSource, BadSourcesNameTheFileAndLine) {
    struct Row {
        const char* name;
        std::string source;
        std::uint32_t codePage;
        const char* error;  // what must follow "t.txt:"
    };
    // 254 letters plus one kanji that takes two bytes in 932 give 256 bytes, one over the 255
    // limit.
    const std::string ascii254(254, 'a');
    const Row rows[] = {
        {"no tab", "# c\n6500 text\n", 1252, "2: expected id<TAB>text"},
        {"no id", "\ttext\n", 1252, "1: expected id<TAB>text"},
        {"id not a number", "65x0\ttext\n", 1252, "1: id is not"},
        {"id too large", "4294967296\ttext\n", 1252, "1: id is not"},
        {"negative id", "-1\ttext\n", 1252, "1: id is not"},
        {"duplicate id", "1\ta\n2\tb\n\n1\tc\n", 1252, "4: duplicate id 1 (first on line 1)"},
        {"unknown escape", "1\ta\\qb\n", 1252, "1: unknown escape"},
        {"trailing backslash", "1\ta\\\n", 1252, "1: unknown escape"},
        {"kanji in code page 1252", "1\tok\n2\t設定\n", 1252,
         "2: text has no form in code page 1252"},
        {"hangul in code page 932", "1\t한\n", 932, "1: text has no form in code page 932"},
        {"broken UTF-8", "1\t\xE8\xA8\n", 932, "1: text ends in a cut UTF-8 sequence"},
        {"invalid UTF-8", "1\t\xFF\n", 1252, "1: text has no form"},
        {"256 bytes after conversion", "1\t" + ascii254 + "設\n", 932,
         "1: text is 256 bytes, over 255"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto texts = ParseLanguageSource(row.source, "t.txt", row.codePage, 255);
        ASSERT_FALSE(texts.ok());
        // rfind from position 0 only matches at the start, so this is a prefix test and any detail
        // after the prefix is allowed.
        EXPECT_EQ(texts.error().message.rfind(std::string("t.txt:") + row.error, 0), 0u)
            << texts.error().message;
    }
}

TEST(LangSource, EdgesOfTheLineFormat) {
    // A byte-order mark, no final newline, an empty text, a text that is only spaces and a
    // text of exactly 255 bytes once converted (253 letters and one two-byte kanji).
    const std::string source =
        "\xEF\xBB\xBF"
        "1\t\n2\t  \n3\t" +
        std::string(253, 'a') + "設\n4\tlast";
    // The byte-order mark is skipped, so the first line still parses as id 1; 253 letters plus a
    // two-byte kanji make exactly 255 bytes, which the limit accepts.
    auto texts = ParseLanguageSource(source, "t.txt", 932, 255);
    ASSERT_TRUE(texts.ok()) << texts.error().message;
    // The result is keyed by id, so at(4) is the last text even with four entries, and a final
    // line with no newline still counts.
    ASSERT_EQ(texts->size(), 4u);
    EXPECT_EQ(texts->at(1), "");
    EXPECT_EQ(texts->at(2), "  ");
    EXPECT_EQ(texts->at(3).size(), 255u);
    EXPECT_EQ(texts->at(4), "last");
}

TEST(LangSource, TitlePictureIsStoredAsItIsAndMustBeABitmap) {
    const TempFolder folder("mk_langpic_test");
    const std::string bmp = folder.File("title.bmp");
    const std::string png = folder.File("title.png");
    // The length 6 is given explicitly because the literal holds zero bytes and would otherwise
    // stop at the first one.
    const std::string bmp_bytes("BM\x06\0\0\0", 6);
    std::ofstream(bmp, std::ios::binary) << bmp_bytes;
    std::ofstream(png, std::ios::binary) << "\x89PNG";

    LanguagePackInputs inputs;
    inputs.stringsPath = kFixtures + "/small.ENU.txt";
    inputs.picturePath = bmp;
    auto bytes = CompileLanguagePack(inputs);
    ASSERT_TRUE(bytes.ok()) << bytes.error().Describe();
    auto pack = LanguagePack::Parse(*bytes);
    ASSERT_TRUE(pack.ok());
    // The picture comes back byte for byte, not converted.
    EXPECT_EQ(std::string(pack->TitlePicture().begin(), pack->TitlePicture().end()), bmp_bytes);

    // Only the picture changes, so the refusal comes from the PNG signature alone.
    inputs.picturePath = png;
    auto refused = CompileLanguagePack(inputs);
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error().message.find("not a BMP file"), std::string::npos);
}

// The tool the build runs: a good source gives a pack, a bad one fails with file and line.
TEST(LangSource, CompilerToolWritesPacksAndFailsTheBuildOnBadSources) {
    const TempFolder folder("mk_langc_test");
    const std::string tool = std::string(MK_BIN_DIR) + "/mk_langc";
    // 2>&1 merges the tool's error stream into the captured output; the lambda returns pclose's
    // status, or -1 when the pipe could not be opened, so any non-zero value means the run failed.
    auto run = [&](const std::string& args, std::string& output) {
        FILE* pipe = ::popen((tool + " " + args + " 2>&1").c_str(), "r");
        char buffer[512];
        while (pipe && std::fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        return pipe ? ::pclose(pipe) : -1;
    };

    const std::string out = folder.File("MK_JPN.mklang");
    std::string output;
    ASSERT_EQ(run("--code-page 932 --strings " + kFixtures + "/small.JPN.txt --phrases " +
                      kFixtures + "/small.diary.txt --out " + out,
                  output),
              0)
        << output;
    auto pack = LanguagePack::LoadFile(out);
    ASSERT_TRUE(pack.ok()) << pack.error().Describe();
    EXPECT_EQ(pack->String(1), "\x90\xDD\x92\xE8");

    const std::string bad = folder.File("BAD.txt");
    std::ofstream(bad) << "1\tok\n2\t設定\n";
    const std::string bad_out = folder.File("MK_BAD.mklang");
    output.clear();
    EXPECT_NE(run("--code-page 1252 --strings " + bad + " --out " + bad_out, output), 0);
    EXPECT_NE(output.find(bad + ":2: "), std::string::npos) << output;
    EXPECT_FALSE(std::filesystem::exists(bad_out));

    output.clear();
    // With no code page and no output path the run must still end in failure.
    EXPECT_NE(run("--strings " + bad, output), 0) << "missing options must fail";
}

}  // namespace
}  // namespace mk
