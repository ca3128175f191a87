// The letter packages the build puts in Letters/<LANG>/ read back with the program's own
// reader and fill into letters as a pet would write them: every entry for the dullest
// and the brightest pet, in both languages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/LanguagePack.h"
#include "base/FileIO.h"
#include "behaviour/LetterPackage.h"
#include "behaviour/PetLetter.h"
#include "mime/CodePageConvert.h"
#include "pet/PetProperty.h"

namespace mk {
namespace {

// The code names both the language pack file and the Letters subfolder; interfaceLang is handed to
// the letter reader, and codePage is used only to convert Japanese text to UTF-8.
struct Language {
    const char* code;
    int interfaceLang;
    int codePage;
};
constexpr Language kLanguages[] = {{"ENU", 1033, 1252}, {"JPN", 1041, 932}};
// Entry numbers checked in each special package; the assertion of at least 10 entries keeps all of
// them in range.
constexpr std::uint32_t kSpecialNumbers[] = {1, 2, 7, 8, 9, 10};

// For JPN the path is MK_BIN_DIR + "/MK_JPN.mklang".
Result<LanguagePack> LoadPack(const Language& lang) {
    return LanguagePack::LoadFile(std::string(MK_BIN_DIR) + "/MK_" + lang.code + ".mklang");
}

// A read or parse failure is recorded as a non-fatal expectation and yields an empty package, so
// the caller's ASSERT_GE on EntryCount ends that case.
CpgSK LoadLetters(const Language& lang, const std::string& name) {
    const std::string path = std::string(MK_BIN_DIR) + "/Letters/" + lang.code + "/" + name;
    auto bytes = ReadWholeFile(path, kMaxLetterPackageBytes);
    EXPECT_TRUE(bytes.ok()) << path << ": " << bytes.error().Describe();
    if (!bytes.ok())
        return {};
    auto package = CpgSK::ParseStored(*bytes);
    EXPECT_TRUE(package.ok()) << path << ": " << package.error().Describe();
    return package.ok() ? std::move(*package) : CpgSK();
}

// Whatever a filled text must no longer hold: the placeholders and the choice marks,
// unless they enclose one of the reserved words.
void ExpectFilled(const std::string& text, const LanguagePack& pack, int interfaceLang) {
    // Each pack string 6627 to 6632 must be absent, searched with FindInLetter and the interface
    // language, as the letter code searches.
    for (std::uint32_t id = 6627; id <= 6632; ++id)
        EXPECT_EQ(FindInLetter(text, pack.String(id), 0, interfaceLang), std::string::npos)
            << pack.String(id) << " left in: " << text;
    // On a copy, every occurrence of String(6633) + reserved word + String(6634) is erased for the
    // words 6635 to 6640; any String(6633) still left is an unfilled choice group.
    std::string rest = text;
    for (std::uint32_t id = 6635; id <= 6640; ++id) {
        const std::string group = pack.String(6633) + pack.String(id) + pack.String(6634);
        for (auto at = rest.find(group); at != std::string::npos; at = rest.find(group))
            rest.erase(at, group.size());
    }
    EXPECT_EQ(FindInLetter(rest, pack.String(6633), 0, interfaceLang), std::string::npos)
        << "choice group left in: " << text;
}

// Only kind, sex and brains vary between pets; the tests use brains 0 and 100 with all else fixed.
CPetProperty Pet(std::int32_t kind, std::int32_t sex, double brains) {
    CPetProperty pet;
    pet.SetKind(kind);
    pet.SetSex(sex);
    pet.SetBrains(brains);
    pet.SetHappiness(100);
    pet.SetPetName("Mochi");
    pet.SetOwnerName("Sam");
    return pet;
}

// Body lines of a letter before its signature.
std::size_t BodyLines(const PetLetter& letter) {
    // If the separator is absent, rfind gives npos and substr keeps the whole body; an empty body
    // counts as 0 lines without being split.
    const std::string body = letter.body.substr(0, letter.body.rfind("\r-----\r"));
    return body.empty() ? 0 : SplitLetterLines(body).size();
}

TEST(BuiltInLetters, EveryKindAndSexHasItsStoryAndItsSpecialLetters) {
    for (const auto& lang : kLanguages) {
        const auto loaded = LoadPack(lang);
        ASSERT_TRUE(loaded.ok()) << loaded.error().Describe();
        const LanguagePack& pack = *loaded;
        LetterSetting setting;
        setting.interfaceLang = lang.interfaceLang;
        setting.strings = [&pack](std::uint32_t id) { return pack.String(id); };
        setting.accountAddress = "sam@example.org";
        for (std::int32_t kind : PetKind::kAll) {
            for (std::int32_t sex : {PetSex::kMale, PetSex::kFemale}) {
                // Seeded per kind and sex, so names and letters repeat from run to run; one
                // generator feeds both name choice and assembly, so the order of calls changes the
                // results.
                Random rng(7);
                const std::string ordinaryName =
                    LetterPackageName(kind, sex, false, setting.strings, rng);
                const std::string specialName =
                    LetterPackageName(kind, sex, true, setting.strings, rng);
                SCOPED_TRACE(std::string(lang.code) + " " + ordinaryName + " " + specialName);
                const CpgSK ordinary = LoadLetters(lang, ordinaryName);
                const CpgSK special = LoadLetters(lang, specialName);
                // A story has between 2 and LetterSpan(kind) entries, and the special package at
                // least 10, the highest number in kSpecialNumbers.
                ASSERT_GE(ordinary.EntryCount(), 2u);
                EXPECT_LE(ordinary.EntryCount(), LetterSpan(kind));
                ASSERT_GE(special.EntryCount(), 10u);

                const FriendList noFriends;
                bool brainsShow = false;
                auto check = [&](const CpgSK& package, std::uint32_t number, bool needBody) {
                    SCOPED_TRACE("entry " + std::to_string(number));
                    const std::string text = package.EntryText(number, lang.interfaceLang);
                    // Japanese entries are stored as ISO-2022-JP and read as Shift_JIS.
                    EXPECT_EQ(text.find('\x1b'), std::string::npos) << text;
                    PetLetter dull =
                        AssembleLetter(text, Pet(kind, sex, 0), setting, noFriends, rng);
                    PetLetter bright =
                        AssembleLetter(text, Pet(kind, sex, 100), setting, noFriends, rng);
                    for (const PetLetter* letter : {&dull, &bright}) {
                        ExpectFilled(letter->subject, pack, lang.interfaceLang);
                        ExpectFilled(letter->body, pack, lang.interfaceLang);
                        // The header's mark was found and taken off the subject.
                        EXPECT_FALSE(letter->subject.empty());
                        EXPECT_NE(letter->subject[0], '&');
                        if (needBody) {
                            EXPECT_GE(BodyLines(*letter), 2u) << letter->body;
                        }
                    }
                    // Becomes true once any entry gives different bodies for brains 0 and 100; it
                    // is reset for each kind and sex and checked after the ordinary entries only.
                    brainsShow = brainsShow || dull.body != bright.body;
                };
                for (std::uint32_t p = 1; p <= ordinary.EntryCount(); ++p)
                    check(ordinary, p, true);
                EXPECT_TRUE(brainsShow) << "no choice group in the story";
                for (std::uint32_t k : kSpecialNumbers)
                    check(special, k, true);
            }
        }
    }
}

// The story reads in its own language: Japanese letters come back as Shift_JIS that
// converts cleanly, and their marks are the Japanese ones.
TEST(BuiltInLetters, JapaneseEntriesAreJapaneseText) {
    // Index 1 is JPN, code page 932.
    const Language& lang = kLanguages[1];
    const CpgSK package = LoadLetters(lang, "BearLettersM.lt");
    ASSERT_GE(package.EntryCount(), 1u);
    const std::string text = package.EntryText(1, lang.interfaceLang);
    const std::string utf8 = mime::CodePageToUtf8(text, lang.codePage);
    // rfind with position 0 checks that the text starts with "■".
    EXPECT_EQ(utf8.rfind("■", 0), 0u) << utf8;
    EXPECT_NE(utf8.find("ぼく"), std::string::npos) << utf8;
    const CpgSK female = LoadLetters(lang, "BearLettersF.lt");
    ASSERT_GE(female.EntryCount(), 1u);
    // The female bear's first entry must contain "わたし", just as the male's contains "ぼく".
    EXPECT_NE(
        mime::CodePageToUtf8(female.EntryText(1, lang.interfaceLang), lang.codePage).find("わたし"),
        std::string::npos);
}

}  // namespace
}  // namespace mk
