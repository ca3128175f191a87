// The built-in effect lists, one line each, with what the list is meant to do.
//
// Each entry is {pet variable code, numerator, denominator}: the variable grows by the
// fraction (it shrinks when the numerator is negative). Lists 0-58 belong to the
// behaviours and are applied once per decision, so their nudges are small; the event
// lists (59 and up) answer to something the owner or the world did and may be large.
//
// Codes: 10 brains, 11 health, 12 condition, 13 restlessness, 14 hunger (high is
// hungry), 15 happiness, 16 dirt, 42 and 43 the stroke and strike counters. The mind
// variables 23-40 have no names on screen; the lists treat them as 23 curiosity,
// 24 liveliness, 25 sociability, 26 contentment, 27 trust, 28 patience, 29 playfulness,
// 30 worldliness, 31 confidence, 32 tidiness, 33 longing for mail, 34 closeness to the
// owner, 35 fear, 36 anger, 37 vanity, 38 mischief, 39 drowsiness, 40 weariness.
//
// A behaviour's list opens with the nudges its name suggests (the comment above it says
// which): activity makes the pet hungrier, dirtier and wearier, naps and sleep give health
// and condition back, nibbling lowers hunger and the toilet empties the stomach, grooming
// and the wash tub lower dirt, fidgeting feeds restlessness while walks and play use it
// up. The nudges after them keep the pet moving on: they were balanced over long runs of
// fresh pets of every kind so that the cell which chose a behaviour calms down and others
// rise, rather than one behaviour taking over.
#include "behaviour/EffectLists.h"

#include <array>

#include "pet/PetProperty.h"

namespace mk {
namespace {

// clang-format off
const std::array<CaePL, kEffectListCount> kLists = {{
    // 0 stands still: time passes, a little hungrier and dirtier; liveliness and patience ebb
    {{{14, 1, 10000}, {16, 1, 1000}, {24, -1, 10000}, {28, -1, 1000}}},
    // 1 wanders to a piece of furniture: works off restlessness and liveliness, wearies
    {{{13, -3, 10}, {24, -1, 5}, {40, 1, 5}, {10, -6, 25}, {11, 2, 1}, {12, -5, 2}, {15, -1, 4}, {25, -37, 100}}},
    // 2 strolls cheerfully: pleased, liveliness spent
    {{{15, 1, 5}, {24, -2, 5}, {40, 5, 5}, {10, 3, 50}, {11, -5, 20}, {12, 460, 100}, {13, -3, 4}, {14, 11, 100}}},
    // 3 looks about: settles a little, but fidgeting feeds restlessness
    {{{26, 3, 10}, {13, 1, 5}, {10, -3, 50}, {11, 265, 100}, {12, 9, 5}, {14, -27, 100}, {15, 8, 25}, {39, -1, 50}}},
    // 4 a little trick: fun, uses up playfulness
    {{{15, 100, 100}, {29, -14, 25}, {10, 300, 100}, {11, -91, 25}, {12, 11, 25}, {13, 2, 100}, {14, 161, 100}, {16, -47, 50}}},
    // 5 a little trick: fun, mischief worked off
    {{{15, 1, 100}, {29, -375, 25}, {38, -36, 100}, {23, -3, 100}, {24, 50, 100}, {25, 244, 100}, {26, 41, 25}, {37, 1, 10}}},
    // 6 a little trick: fun, wants company less
    {{{15, 1, 5}, {29, -150, 10}, {25, -144, 100}, {28, 32, 25}, {30, 41, 20}, {38, -1, 10}, {26, -5, 100}, {33, -106, 100}}},
    // 7 a little trick: fun, vanity spent
    {{{15, 1, 25}, {29, -1, 100}, {37, -13, 10}, {34, -238, 100}, {35, -246, 100}, {31, 6, 100}, {38, -165, 100}, {14, 182, 100}}},
    // 8 daydreams: drowsier, a thought
    {{{39, 1, 50}, {10, 1, 100}, {11, 60, 25}, {12, 30, 25}, {13, -17, 50}, {31, 7, 25}, {15, 3, 100}, {33, -32, 100}}},
    // 9 hops about: burns restlessness, tiring
    {{{13, -1, 2}, {40, 5, 10}, {10, -1, 50}, {11, 4, 100}, {12, 10, 5}, {14, -1, 2}, {15, 61, 100}, {25, 2, 2}}},
    // 10 plays: burns off restlessness and playfulness, gets dirty
    {{{13, -2, 1}, {29, -1, 2}, {16, 3, 10}, {11, 1, 25}, {12, -1, 20}, {15, -3, 2}, {23, -62, 100}, {26, -7, 100}}},
    // 11 stretches: condition up, weariness out
    {{{12, 1, 2}, {40, -1, 25}, {26, -9, 50}, {13, 12, 25}, {14, -1, 2}, {15, 11, 25}, {16, 3, 5}, {23, 3, 10}}},
    // 12 grooms itself: cleaner and tidier
    {{{16, -1, 20}, {32, 1, 2}, {10, 11, 20}, {13, -300, 100}, {14, 6, 2}, {15, -4, 25}, {23, -18, 20}, {37, 1, 20}}},
    // 13 nibbles something: much less hungry, content
    {{{14, -9, 1}, {26, 2, 5}, {10, -9, 100}, {11, -5, 2}, {12, 24, 20}, {15, -218, 100}, {16, 19, 100}, {23, 38, 20}, {25, -9, 50}}},
    // 14 leaves a dropping: relieved and a little hungrier, but dirty
    {{{12, 2, 10}, {14, 1, 10000}, {15, 3, 10000}, {16, 5, 1}}},
    // 15 sneezes and scratches: a little off colour, restless
    {{{11, -4, 5}, {13, 1, 5}, {12, -4, 25}, {14, -7, 50}, {15, 157, 100}, {23, 91, 100}, {27, 6, 25}, {40, -3, 25}}},
    // 16 fidgets: restlessness feeds itself
    {{{13, 1, 100}, {24, 1, 100}, {25, -78, 100}, {26, -30, 50}, {11, -85, 50}, {28, -135, 100}, {27, 25, 25}, {30, -76, 100}}},
    // 17 dozes: health and condition come back, drowsiness and weariness go
    {{{11, 8, 1}, {12, 10, 1}, {39, -14, 1}, {40, -5, 1}, {10, 19, 100}, {13, 54, 100}, {14, -1, 2}, {31, 17, 50}, {33, -40, 100}}},
    // 18 sits down and sulks: rests, anger cools
    {{{12, 10, 1}, {36, -2, 5}, {16, 42, 25}, {32, 223, 100}, {33, -84, 100}, {38, 349, 100}, {35, -3, 100}, {37, -247, 100}}},
    // 19 hums: cheers up, longing eases
    {{{15, 60, 4}, {33, -1, 10}, {40, -18, 100}, {11, 46, 50}, {35, -16, 100}, {38, -1, 100}, {39, 35, 50}, {25, 202, 100}}},
    // 20 jumps for joy: happy, liveliness spent, tiring
    {{{15, 2, 5}, {24, -1, 20}, {40, 2, 10}, {13, -2, 20}, {39, -3, 25}, {26, 43, 100}, {23, 8, 100}, {25, 1, 50}}},
    // 21 whimpers: fear and anger let out, comforted
    {{{35, -20, 25}, {36, -2, 5}, {26, 2, 5}, {10, 14, 100}, {13, 30, 50}, {14, -31, 100}, {15, -27, 100}, {23, 1, 20}}},
    // 22 fidgets: restless, a little mischief
    {{{13, 510, 50}, {38, 1, 20}, {26, 10, 20}, {27, -288, 100}, {28, 2, 50}, {29, -6, 25}, {36, -5, 4}, {31, 133, 100}}},
    // 23 stares at something: curious
    {{{23, 300, 20}, {32, -1, 100}, {40, 7, 25}, {24, 62, 50}, {35, 14, 100}, {36, -30, 20}, {37, 18, 10}, {38, 45, 100}}},
    // 24 pauses: a short rest
    {{{40, -12, 100}, {12, 1, 10}, {10, 77, 100}, {16, 300, 100}, {13, 300, 100}, {27, 36, 25}, {31, 1500, 100}, {39, -11, 100}}},
    // 25 pauses: a short rest, a quiet thought
    {{{40, -4, 10}, {12, 1, 50}, {10, -75, 25}, {16, -222, 100}, {23, 126, 100}, {24, 44, 25}, {37, 1, 100}, {26, -17, 100}}},
    // 26 pauses: a short rest, contentment
    {{{40, -1, 100}, {12, 4, 4}, {26, 2, 20}, {36, -99, 100}, {28, -2, 5}, {29, 13, 100}, {30, -53, 100}, {31, 123, 100}}},
    // 27 pauses: a short rest, but wary of the owner and cross
    {{{40, -1, 10}, {12, 3, 100}, {27, -2, 5}, {32, -179, 100}, {33, 6, 50}, {34, -191, 100}, {29, -86, 100}, {36, 159, 100}}},
    // 28 pauses: a long rest that ends weariness, but glum and up to mischief
    {{{40, -821, 100}, {12, 1, 10}, {15, -150, 50}, {10, 190, 100}, {11, 209, 100}, {28, -1, 50}, {38, 551, 100}, {39, 8, 50}}},
    // 29 turns away: anger cools, some trust lost
    {{{36, -1, 5}, {27, -24, 25}, {12, 4, 100}, {13, 8, 100}, {14, -35, 50}, {15, 202, 100}, {26, 106, 25}, {23, 90, 100}}},
    // 30 walks round the table: tiring for the body, a little hungrier and dirtier
    {{{11, -1, 1}, {12, 1, 100}, {14, 1, 100}, {15, 1, 10000}, {16, 2, 1000}, {26, 1, 10000}}},
    // 31 walks round the toilet: restlessness walked off, a little dirtier
    {{{13, -375, 25}, {16, 150, 10}, {15, -25, 10}, {37, -48, 50}, {26, 155, 100}, {27, -1, 10}, {28, 73, 100}, {29, -60, 25}}},
    // 32 walks round the wash tub: splashes clean, tiring
    {{{16, -6, 1}, {40, 2, 5}, {10, -41, 100}, {11, 112, 100}, {13, -1, 2}, {15, 16, 100}, {23, 9, 25}, {38, -1, 4}}},
    // 33 walks round the post box: waiting for mail eases the longing
    {{{33, -38, 100}, {13, -3, 10}, {11, -2, 20}, {12, -250, 25}, {15, 41, 100}, {23, -2, 5}, {24, 51, 50}, {26, 1, 2}}},
    // 34 primps: vain, a little cleaner
    {{{37, 56, 100}, {16, -1, 2}, {30, 1, 100}, {31, -36, 50}, {32, -173, 100}, {33, -233, 100}, {34, 144, 100}, {35, -190, 100}}},
    // 35 walks about: restlessness and liveliness used
    {{{13, -13, 20}, {24, -8, 25}, {10, -2, 4}, {33, 60, 25}, {12, 446, 100}, {11, 918, 100}, {15, 39, 50}, {23, 1, 4}}},
    // 36 walks off its feelings: anger and fear ease
    {{{36, -1, 2}, {35, -4, 4}, {10, -1, 100}, {11, -21, 100}, {37, 15, 100}, {15, -54, 50}, {39, -275, 100}, {40, 80, 100}}},
    // 37 roams the room: liveliness and playfulness spent
    {{{24, -1, 2}, {29, -1, 5}, {10, -2, 2}, {12, 8, 10}, {13, 2, 50}, {25, 23, 25}, {38, 12, 25}, {40, -1, 1}}},
    // 38 fidgets: restless, mischief worked off
    {{{13, 102, 100}, {38, -1, 25}, {12, -1, 100}, {14, 1, 100}, {15, -64, 50}, {16, 4, 100}, {11, -168, 50}, {36, -51, 25}}},
    // 39 ambles: drowsier
    {{{39, 8, 2}, {25, 1, 100}, {12, -103, 100}, {27, 1, 50}, {28, 194, 100}, {38, -36, 10}, {37, 1, 5}, {40, -112, 50}}},
    // 40 goes to bed: a sleep gives health and condition back, ends drowsiness and weariness, wakes hungry
    {{{11, 3, 1}, {12, 907, 100}, {39, -2, 1}, {40, -15, 1}, {14, 2, 1}, {10, -66, 50}, {32, 109, 100}, {33, 4, 2}, {34, 15, 100}}},
    // 41 rests quietly
    {{{12, 35, 25}, {40, -3, 100}, {10, -22, 25}, {11, -3, 20}, {13, 20, 100}, {14, -1, 25}, {23, -1, 25}, {24, 135, 100}}},
    // 42 walks about: curiosity stirred, liveliness used
    {{{23, 75, 5}, {24, -117, 10}, {32, 8, 50}, {14, 300, 100}, {37, 98, 50}, {38, 217, 100}, {39, -84, 100}, {40, 381, 100}}},
    // 43 fidgets: restless but amused
    {{{13, 3, 10}, {15, 1, 5}, {10, 6, 25}, {11, -12, 100}, {12, -6, 4}, {14, 87, 100}, {16, -1, 10}, {23, 1, 4}}},
    // 44 walks about: restlessness and mischief worked off
    {{{13, -4, 5}, {38, -152, 50}, {35, -5, 25}, {15, -25, 25}, {16, 65, 100}, {27, -123, 50}, {24, -7, 100}, {25, 61, 100}}},
    // 45 shows off: vain, curious, the glow of happiness spent
    {{{37, 1, 10}, {23, 2, 5}, {15, -1, 2}, {11, 179, 100}, {12, -24, 10}, {13, 1, 50}, {14, 11, 25}, {27, -23, 20}}},
    // 46 looks into the treasure box: curiosity satisfied, a thought gained
    {{{23, -3, 2}, {10, 3, 10}, {12, -48, 100}, {13, 33, 100}, {14, -11, 50}, {15, -11, 10}, {25, -1, 2}, {40, -7, 20}}},
    // 47 goes to look at something: curiosity satisfied, a thought gained
    {{{23, -2, 2}, {10, 1, 10}, {12, 225, 100}, {13, 1, 2}, {14, -101, 100}, {15, -27, 100}, {24, -136, 100}, {37, 30, 100}}},
    // 48 thinks of bed: drowsier
    {{{39, 42, 100}, {26, 1, 100}, {27, 9, 100}, {28, 6, 20}, {29, 12, 5}, {30, 21, 100}, {31, -187, 100}, {32, -254, 100}}},
    // 49 puzzles over something: brains and curiosity
    {{{10, 4, 10}, {23, 1500, 100}, {33, -32, 100}, {34, -166, 100}, {35, 202, 100}, {36, -217, 100}, {28, 86, 100}, {38, 64, 100}}},
    // 50 goes to the wash tub: a splash, cleaner and tidier
    {{{16, -6, 100}, {32, 1, 50}, {10, -33, 100}, {25, 186, 100}, {23, -56, 50}, {13, -11, 20}, {39, 1, 100}, {31, 101, 50}}},
    // 51 follows the owner's pointer: restlessness out, closer to the owner
    {{{13, -21, 20}, {34, 2, 10}, {10, -1, 5}, {11, -269, 100}, {15, -57, 50}, {23, -39, 100}, {26, -25, 25}, {27, -2, 5}}},
    // 52 wonders: restless thought
    {{{13, 1, 10}, {23, 19, 50}, {14, 32, 25}, {29, 124, 100}, {16, -108, 50}, {24, 11, 100}, {25, -27, 20}, {26, -218, 100}}},
    // 53 wonders idly: restlessness ebbs
    {{{13, -3, 2}, {10, 8, 25}, {11, -75, 100}, {12, 32, 100}, {14, -6, 25}, {15, -1, 2}, {34, -5, 5}, {27, -213, 100}}},
    // 54 wonders: restlessness ebbs, mischief grows
    {{{13, -61, 100}, {38, 4, 5}, {10, -1, 4}, {12, -49, 100}, {14, -59, 25}, {23, -48, 100}, {26, -19, 50}, {27, 1, 2}}},
    // 55 wonders: curiosity settles
    {{{23, -1500, 100}, {10, -816, 100}, {11, -401, 50}, {12, 5, 50}, {24, -31, 25}, {25, 24, 25}, {27, 17, 50}, {34, -44, 25}}},
    // 56 goes to the toilet: the stomach empties, dirtier
    {{{14, 2, 1}, {16, 3, 5}, {11, -56, 100}, {12, 1, 2}, {15, -17, 100}, {26, 57, 100}, {28, 247, 100}, {29, -51, 100}, {25, 45, 50}}},
    // 57 runs away from home: restless, cheered by the wide world
    {{{13, 375, 25}, {15, 111, 100}, {11, 15, 25}, {12, -87, 100}, {14, -1, 2}, {23, -6, 25}, {24, -127, 100}, {25, -8, 20}}},
    // 58 wonders: restless thought
    {{{13, 3, 100}, {10, -1, 2}, {12, -108, 100}, {35, -90, 100}, {23, -76, 100}, {24, -16, 25}, {25, -6, 5}, {40, 1, 100}}},
    // 59 stroked
    {{{12, 3, 10}, {13, 53, 100}, {15, 3, 10}, {26, 3, 100}, {27, 5, 100}, {34, 5, 10000}, {42, 1, 1}}},
    // 60 struck
    {{{10, 1, 1000}, {11, -3, 10}, {12, -3, 10}, {13, -8, 10}, {15, -3, 10}, {25, -3, 10000}, {26, -4, 100}, {27, -5, 100}, {34, -5, 10000}, {35, 1, 100}, {36, 1, 100}, {40, 2, 100}, {43, 1, 1}}},
    // 61 comes home from a trip: worldlier and tired
    {{{30, 1, 1}, {31, 1, 1}, {40, 3, 1}, {14, 5, 1}, {16, 2, 1}, {33, -3, 1}}},
    // 62 brings a letter: longing eased, closer to the owner
    {{{33, -5, 1}, {34, 1, 1}, {15, 2, 1}, {26, 1, 1}}},
    // 63 receives a present: happy and trusting
    {{{15, 5, 1}, {27, 2, 1}, {26, 2, 1}, {37, 1, 1}}},
    // 64 a guest visits: sociable and curious
    {{{25, 3, 1}, {23, 2, 1}, {15, 2, 1}, {33, -2, 1}, {13, 1, 1}}},
    // 65 plays with a toy: playfulness spent, happier, dirtier
    {{{29, -4, 1}, {15, 3, 1}, {16, 1, 1}, {13, -2, 1}, {40, 1, 1}}},
    // 66 a flower is planted: content and calm
    {{{26, 2, 1}, {15, 1, 1}, {13, -1, 1}, {32, 1, 1}}},
    // 67 a spoiled snack: off colour
    {{{11, -5, 1}, {12, -3, 1}, {15, -2, 1}, {14, -10, 1}, {27, -1, 1}}},
    // 68 a snack refused: still hungry, a little sulky
    {{{15, -1, 1}, {36, 1, 1}, {13, 1, 1}, {26, -1, 1}}},
    // 69 washed, own pet
    {{{12, 7, 10}, {13, 3, 1000}, {15, 6, 10}, {16, -15, 1}, {26, 8, 10}}},
    // 70 washed, a guest
    {{{12, 78, 100}, {13, -6, 1000}, {15, 1, 1}, {16, -20, 1}, {26, 1, 1}}},
    // 71 a snack eaten, a guest
    {{{10, 1, 1000}, {11, 6, 10}, {12, 8, 10}, {13, 1, 100000}, {14, -50, 1}, {15, 5, 10}, {26, 9, 10}}},
    // 72 a snack eaten, own pet
    {{{11, 4, 1}, {12, 2, 1}, {13, 7, 10}, {14, -40, 1}, {15, 2, 10}, {26, 11, 10}}},
    // 73 wakes up: fresh but hungry
    {{{39, -10, 1}, {40, -5, 1}, {14, 3, 1}, {12, 2, 1}, {13, 1, 1}}},
    // 74 comes back after running away: tired, hungry, glad to be home
    {{{40, 5, 1}, {14, 10, 1}, {26, 3, 1}, {13, -5, 1}, {34, 1, 1}, {16, 3, 1}}},
    // 75 brings a treasure: proud and curious
    {{{37, 2, 1}, {23, -2, 1}, {15, 2, 1}, {31, 1, 1}}},
    // 76 mail arrives: longing eased, curious
    {{{33, -3, 1}, {23, 1, 1}, {15, 1, 1}, {24, 1, 1}}},
    // 77 its droppings cleared away: tidier, content
    {{{32, 1, 1}, {26, 1, 1}, {15, 5, 10}}},
    // 78 the room changes: curious and a little uneasy
    {{{23, 3, 1}, {35, 1, 1}, {13, 1, 1}, {24, 1, 1}}},
    // 79 left alone a long time: longing, restless, less close
    {{{33, 3, 1}, {13, 2, 1}, {34, -1, 1}, {26, -1, 1}, {15, -1, 1}}},
    // 80 scolded: unhappy, fearful, calmer
    {{{15, -2, 1}, {35, 2, 1}, {13, -2, 1}, {27, -1, 1}, {36, 1, 1}}},
    // 81 a birthday: happy and close
    {{{15, 5, 1}, {34, 2, 1}, {26, 3, 1}, {24, 2, 1}, {37, 1, 1}}},
}};
// clang-format on

const CaePL kEmpty;

}  // namespace

double CaePLEntry::Value() const {
    return static_cast<double>(numerator) / (denominator == 0 ? 1 : denominator);
}

const CaePL& BuiltinEffectList(int n) {
    if (n < 0 || n >= kEffectListCount)
        return kEmpty;
    return kLists[static_cast<std::size_t>(n)];
}

void ApplyEffectList(int n, CPetProperty& pet) {
    for (const CaePLEntry& e : BuiltinEffectList(n).entries)
        pet.AddByCode(e.code, e.Value());
}

}  // namespace mk
