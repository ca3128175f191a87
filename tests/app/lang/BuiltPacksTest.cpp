// The packs the build puts beside the program answer every id start-up and configuration
// ask for, in the expected code page.
#include "app/LanguagePack.h"
#include "app/PhraseTable.h"

#include <gtest/gtest.h>

#include <string>

namespace mk {
namespace {

constexpr std::uint32_t kRequiredIds[] = {
    100,  6500, 6520, 6521, 6522, 6523, 6524, 6525, 6981, 6982, 6983, 6984, 6985, 6990,
    6991, 7005, 7006, 7007, 7083, 7480, 9100, 9101, 9102, 9103, 9104, 9105, 9106, 9107};

struct BuiltPack {
    const char* file;
    std::uint32_t codePage;
    const char* code;      // string 100
    const char* fontName;  // string 6520
};

const BuiltPack kPacks[] = {
    {"MK_ENU.mklang", 1252, "ENU", "DejaVu Sans"},
    {"MK_JPN.mklang", 932, "JPN", "Noto Sans CJK JP"},
};

TEST(BuiltPacks, HoldEveryStartUpAndConfigurationText) {
    for (const BuiltPack& row : kPacks) {
        SCOPED_TRACE(row.file);
        auto pack = LanguagePack::LoadFile(std::string(MK_BIN_DIR) + "/" + row.file);
        ASSERT_TRUE(pack.ok()) << pack.error().Describe();
        EXPECT_EQ(pack->CodePage(), row.codePage);
        for (std::uint32_t id : kRequiredIds) {
            // 6981 is a bare ")", 6524 "OK": every required text is non-empty.
            EXPECT_FALSE(pack->String(id).empty()) << "id " << id;
        }
        EXPECT_EQ(pack->String(100), row.code);
        EXPECT_EQ(pack->String(6520), row.fontName);
        EXPECT_EQ(pack->String(6981), ")");
        // Both names are appended to the data folder path.
        EXPECT_EQ(pack->String(6525).front(), '/');
        EXPECT_EQ(pack->String(7083).front(), '/');
        EXPECT_EQ(pack->String(9100), "Bear.pac");
        EXPECT_EQ(pack->String(9103), "Rabbit.pac");
        EXPECT_EQ(pack->String(9107), "Dog.pac");
        // The degree words of visit reports are in the phrase table.
        for (std::uint32_t key = 347; key <= 355; ++key)
            EXPECT_FALSE(LookupPhrase(pack->PhraseTable(), key, row.codePage).empty()) << key;
    }
}

}  // namespace
}  // namespace mk
