/*
 * Holds the eight kind rows in setup order and answers lookups by kind code, by setup choice and
 * by the four letters a code packs, with fallbacks for codes outside the table.
 */
#include "pet/PetKindTable.h"

#include <algorithm>
#include <string>

#include "pet/PetProperty.h"

namespace mk {
namespace {

// Mind variables of kinds without a range of their own draw between 0 and 0.
constexpr DrawRange kNoMind = {0, 0};

// The hamster's trip bounds come in the wrong order; the range rule turns them into
// 600..1123 minutes, the trips hamsters have always made.
// clang-format off
constexpr std::array<PetKindInfo, 8> kKinds = {{
    // kind         choice remark sound  setup chart: 4 ranges                       trip         health    restless  100-hunger  next stage  mind      taste
    {PetKind::kBear, 1,    900,   500,  {{{55, 75}, {50, 75}, {40, 65}, {50, 70}}}, {600, 840},  {55, 75}, {50, 75}, {55, 80},   {300, 400}, {45, 55}, 0},
    {PetKind::kRabi, 2,    901,   600,  {{{50, 60}, {40, 60}, {40, 75}, {40, 80}}}, {480, 720},  {40, 66}, {45, 77}, {35, 70},   {200, 300}, {43, 55}, 0},
    {PetKind::kKame, 3,    902,   700,  {{{60, 80}, {40, 60}, {50, 80}, {40, 60}}}, {960, 1000}, {57, 80}, {45, 78}, {55, 75},   {500, 600}, {45, 60}, 0},
    {PetKind::kCat,  4,    903,   800,  {{{50, 75}, {40, 55}, {40, 80}, {40, 95}}}, {400, 720},  {45, 87}, {40, 60}, {30, 55},   {200, 400}, {30, 70}, 0},
    {PetKind::kMeca, 5,    904,   900,  {{{50, 51}, {50, 51}, {48, 50}, {48, 50}}}, {400, 720},  {55, 75}, {50, 55}, {55, 80},   {200, 400}, kNoMind,  2},
    {PetKind::kHam,  6,    905,   1000, {{{50, 65}, {35, 55}, {30, 50}, {35, 75}}}, {600, 75},   {45, 75}, {50, 75}, {55, 75},   {150, 250}, kNoMind,  0},
    {PetKind::kPeng, 7,    906,   1100, {{{55, 70}, {45, 70}, {50, 70}, {40, 70}}}, {500, 600},  {45, 70}, {40, 60}, {30, 55},   {300, 400}, kNoMind,  0},
    {PetKind::kDogy, 8,    907,   1200, {{{55, 75}, {50, 75}, {30, 55}, {30, 70}}}, {600, 840},  {50, 75}, {55, 75}, {35, 70},   {400, 500}, kNoMind,  0},
}};
// clang-format on

}  // namespace

const std::array<PetKindInfo, 8>& PetKindTable() {
    return kKinds;
}

const PetKindInfo* FindPetKind(std::int32_t code) {
    // A linear scan of the eight rows; the pointer returned points into the static table and stays
    // valid.
    for (const PetKindInfo& k : kKinds) {
        if (k.code == code)
            return &k;
    }
    return nullptr;
}

const PetKindInfo* PetKindByChoice(int choice) {
    if (choice < 1 || choice > static_cast<int>(kKinds.size()))
        return nullptr;
    // Choice 1 maps to row 0; this relies on the rows being listed in setup order, as their
    // setupChoice values 1 to 8 are.
    return &kKinds[static_cast<std::size_t>(choice - 1)];
}

int PetSoundBase(std::int32_t code) {
    const PetKindInfo* k = FindPetKind(code);
    // An unknown code gets 500, the first row's sound base.
    return k ? k->soundBase : kKinds[0].soundBase;
}

std::int32_t PetSpriteKind(std::int32_t code) {
    // Known codes pass through unchanged; any other maps to kUma.
    return FindPetKind(code) ? code : PetKind::kUma;
}

Result<std::int32_t> PetKindFromLetters(std::string_view letters) {
    if (letters.empty() || letters.size() > 4)
        return Error{"pet kind must be one to four letters", {}};
    std::string padded(letters);
    // Short names are padded with spaces to four bytes, which is why "CAT" and "CAT " give the
    // same code.
    padded.resize(4, ' ');
    std::uint32_t code = 0;
    for (char c : padded)
        code = (code << 8) | static_cast<std::uint8_t>(c);
    const auto kind = static_cast<std::int32_t>(code);
    // Letters that pack but name no row are rejected, the letters quoted in the message.
    if (!FindPetKind(kind))
        return Error{"unknown pet kind \"" + std::string(letters) + "\"", {}};
    return kind;
}

std::array<char, 4> PetKindLetters(std::int32_t code) {
    const auto u = static_cast<std::uint32_t>(code);
    // Reverses the packing above, so a code built from "CAT" comes back with its padding space.
    return {static_cast<char>(u >> 24), static_cast<char>(u >> 16), static_cast<char>(u >> 8),
            static_cast<char>(u)};
}

}  // namespace mk
