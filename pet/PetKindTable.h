// What each pet kind brings with it: its place on the setup page, the text that
// describes it, its sound numbers, the chart the setup page shows, its creation ranges.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "base/Result.h"

namespace mk {

// A draw between lo and hi by the range rule.
struct DrawRange {
    std::int32_t lo;
    std::int32_t hi;
};

struct PetKindInfo {
    std::int32_t code;
    int setupChoice;                 // 1..8, position of the selector on the setup page
    int remarkRow;                   // language string that describes the kind
    int soundBase;                   // added to an event number to name a sound
    std::array<DrawRange, 4> chart;  // the four values the setup page shows for the kind
    DrawRange tripLength;            // minutes
    DrawRange health;
    DrawRange restlessness;
    DrawRange hungerComplement;  // hunger is 100 minus this draw
    DrawRange nextStageThreshold;
    DrawRange mind;  // each mind variable but the patience one
    std::int32_t taste;
};

// The eight kinds in setup order.
const std::array<PetKindInfo, 8>& PetKindTable();
// The row of a kind code; nullptr for codes outside the table.
const PetKindInfo* FindPetKind(std::int32_t code);
// The row of a setup choice 1..8; nullptr otherwise.
const PetKindInfo* PetKindByChoice(int choice);
// Sounds of unknown kinds use the first kind's numbers.
int PetSoundBase(std::int32_t code);
// Codes outside the kind table are drawn with the stand-in sprite set.
std::int32_t PetSpriteKind(std::int32_t code);
// The kind named by its letters, as typed by a user: "CAT" and "CAT " both name the
// cat; case matters, as the letters are the code's bytes.
Result<std::int32_t> PetKindFromLetters(std::string_view letters);
// The four letters of a code, most significant byte first.
std::array<char, 4> PetKindLetters(std::int32_t code);

}  // namespace mk
