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
// up. The smaller nudges after them ease what made the pet choose the behaviour: they move
// the variables watched by the mind cells that prefer it (as first or second choice) the
// way that quiets those cells, so that a cell which wins tends to let others win next.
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
    {{{13, -3, 10}, {24, -4, 10}, {40, 2, 10}, {10, -24, 100}, {11, -32, 100}, {12, -5, 10}, {15, -25, 100}, {25, -17, 100}}},
    // 2 strolls cheerfully: pleased, liveliness spent
    {{{15, 2, 10}, {24, -4, 10}, {40, 2, 10}, {10, -1, 100}, {11, -65, 100}, {12, -53, 100}, {13, -75, 100}, {14, 11, 100}}},
    // 3 looks about: settles a little, but fidgeting feeds restlessness
    {{{26, 3, 10}, {13, 2, 10}, {10, -6, 100}, {11, 5, 10}, {12, 4, 10}, {14, -27, 100}, {15, 32, 100}, {39, -6, 100}}},
    // 4 a little trick: fun, uses up playfulness
    {{{15, 3, 10}, {29, -3, 10}, {10, 12, 100}, {11, 1, 100}, {12, 1, 100}, {13, 1, 100}, {14, 1, 100}, {16, 1, 100}}},
    // 5 a little trick: fun, mischief worked off
    {{{15, 3, 10}, {29, -3, 10}, {38, -2, 10}, {23, 1, 100}, {24, 1, 100}, {25, 39, 100}, {26, -4, 100}, {27, 1, 100}}},
    // 6 a little trick: fun, sociable
    {{{15, 2, 10}, {29, -3, 10}, {25, 2, 10}, {28, 1, 100}, {30, 1, 100}, {31, 55, 100}, {32, 1, 100}, {33, 1, 100}}},
    // 7 a little trick: fun, a touch vain
    {{{15, 2, 10}, {29, -3, 10}, {37, 2, 10}, {34, 1, 100}, {35, 1, 100}, {36, 48, 100}, {38, 1, 100}, {39, 1, 100}}},
    // 8 daydreams: drowsier, a thought
    {{{39, 3, 10}, {10, 1, 10}, {11, 1, 100}, {12, -32, 100}, {13, 1, 100}, {14, 1, 100}, {15, 1, 100}, {40, 1, 100}}},
    // 9 hops about: burns restlessness, tiring
    {{{13, -5, 10}, {40, 3, 10}, {10, -2, 100}, {11, 11, 100}, {12, -4, 10}, {14, -5, 10}, {15, 13, 100}, {25, 5, 10}}},
    // 10 plays: burns off restlessness and playfulness, gets dirty
    {{{13, -2, 1}, {29, -5, 10}, {16, 3, 10}, {11, -12, 100}, {12, -15, 100}, {15, -5, 10}, {23, -13, 100}, {26, -15, 100}}},
    // 11 stretches: condition up, weariness out
    {{{12, 5, 10}, {40, -2, 10}, {10, -93, 100}, {13, 48, 100}, {14, -5, 10}, {15, 44, 100}, {16, -2, 10}, {23, 3, 10}}},
    // 12 grooms itself: cleaner and tidier
    {{{16, -3, 1}, {32, 5, 10}, {10, -15, 100}, {13, 46, 100}, {14, -5, 10}, {15, 44, 100}, {23, 35, 100}, {27, 19, 100}}},
    // 13 nibbles something: much less hungry, content
    {{{14, -12, 1}, {26, 4, 10}, {10, -9, 100}, {11, 5, 10}, {12, 45, 100}, {15, -29, 100}, {16, 1, 100}, {23, -55, 100}, {25, -14, 100}}},
    // 14 leaves a dropping: relieved and a little hungrier, but dirty
    {{{12, 2, 10}, {14, 1, 10000}, {15, 3, 10000}, {16, 5, 1}}},
    // 15 sneezes and scratches: a little off colour, restless
    {{{11, -2, 10}, {13, 2, 10}, {12, -24, 100}, {14, -14, 100}, {15, -5, 10}, {23, 33, 100}, {27, 24, 100}, {40, -12, 100}}},
    // 16 fidgets: restlessness feeds itself
    {{{13, 3, 10}, {24, 1, 100}, {25, 1, 100}, {26, 1, 100}, {27, 11, 100}, {28, 1, 100}, {29, 1, 100}, {30, 1, 100}}},
    // 17 dozes: health and condition come back, drowsiness and weariness go
    {{{11, 3, 1}, {12, 5, 1}, {39, -6, 1}, {40, -4, 1}, {10, -23, 100}, {13, 7, 100}, {14, -5, 10}, {31, 34, 100}, {33, -12, 100}}},
    // 18 sits down and sulks: rests, anger cools
    {{{12, 1, 1}, {36, -3, 10}, {31, 1, 100}, {32, -33, 100}, {33, 1, 100}, {34, 1, 100}, {35, 1, 100}, {37, 1, 100}}},
    // 19 hums: cheers up, longing eases
    {{{15, 5, 10}, {33, -3, 10}, {10, 1, 100}, {11, 1, 100}, {12, 1, 100}, {38, -1, 100}, {39, 1, 100}, {40, -42, 100}}},
    // 20 jumps for joy: happy, liveliness spent, tiring
    {{{15, 4, 10}, {24, -4, 10}, {40, 3, 10}, {13, 1, 100}, {14, 1, 100}, {16, 1, 100}, {23, 1, 100}, {25, 1, 100}}},
    // 21 whimpers: fear and anger let out, comforted
    {{{35, -4, 10}, {36, -4, 10}, {26, 4, 10}, {10, 8, 100}, {13, 26, 100}, {14, -1, 10}, {15, -29, 100}, {23, 5, 100}}},
    // 22 fidgets: restless, a little mischief
    {{{13, 3, 10}, {38, 2, 10}, {26, 35, 100}, {27, 1, 100}, {28, 1, 100}, {29, -8, 100}, {30, 1, 100}, {31, 1, 100}}},
    // 23 stares at something: curious
    {{{23, 3, 10}, {32, -43, 100}, {33, -16, 100}, {34, -3, 100}, {35, 1, 100}, {36, 1, 100}, {37, 2, 100}, {38, 1, 100}}},
    // 24 pauses: a short rest
    {{{40, -3, 10}, {12, 3, 10}, {10, 1, 100}, {11, 45, 100}, {13, 1, 100}, {14, 1, 100}, {15, 1, 100}, {39, 1, 100}}},
    // 25 pauses: a short rest, a quiet thought
    {{{40, -3, 10}, {12, 3, 10}, {10, 1, 10}, {16, 1, 100}, {23, 1, 100}, {24, 1, 100}, {25, 1, 100}, {26, 1, 100}}},
    // 26 pauses: a short rest, contentment
    {{{40, -3, 10}, {12, 3, 10}, {26, 2, 10}, {27, 1, 100}, {28, 24, 100}, {29, 1, 100}, {30, 1, 100}, {31, 1, 100}}},
    // 27 pauses: a short rest, trust grows
    {{{40, -3, 10}, {12, 3, 10}, {27, 2, 10}, {32, 1, 100}, {33, 1, 100}, {34, 1, 100}, {35, 1, 100}, {36, 1, 100}}},
    // 28 pauses: a short rest, patience comes back
    {{{40, -3, 10}, {12, 3, 10}, {28, 3, 10}, {10, 1, 100}, {11, 1, 100}, {37, 37, 100}, {38, -63, 100}, {39, 38, 100}}},
    // 29 turns away: anger cools, some trust lost
    {{{36, -6, 10}, {27, -2, 10}, {12, 1, 100}, {13, 1, 100}, {14, 1, 100}, {15, 1, 100}, {16, 1, 100}, {23, 1, 100}}},
    // 30 walks round the table: tiring for the body, a little hungrier and dirtier
    {{{11, -1, 1}, {12, 1, 100}, {14, 1, 100}, {15, 1, 10000}, {16, 2, 1000}, {26, 1, 10000}}},
    // 31 walks round the toilet: restlessness walked off, a little dirtier
    {{{13, -3, 10}, {16, 3, 10}, {24, 1, 100}, {25, 1, 100}, {26, 1, 100}, {27, 1, 100}, {28, 1, 100}, {29, 12, 100}}},
    // 32 walks round the wash tub: splashes clean, tiring
    {{{16, -4, 1}, {40, 4, 10}, {10, -41, 100}, {11, 22, 100}, {13, -5, 10}, {15, 41, 100}, {23, -44, 100}, {29, 1, 10}}},
    // 33 walks round the post box: waiting for mail eases the longing
    {{{33, -1, 1}, {13, -3, 10}, {11, -15, 100}, {12, -24, 100}, {15, 41, 100}, {23, -2, 10}, {24, -22, 100}, {26, 5, 10}}},
    // 34 primps: vain, a little cleaner
    {{{37, 5, 10}, {16, -5, 10}, {30, 1, 100}, {31, -23, 100}, {32, 1, 100}, {33, 1, 100}, {34, 1, 100}, {35, 1, 100}}},
    // 35 walks about: restlessness and liveliness used
    {{{13, -4, 10}, {24, -3, 10}, {10, -34, 100}, {11, -103, 100}, {12, -39, 100}, {14, -5, 10}, {15, 78, 100}, {23, 25, 100}}},
    // 36 walks off its feelings: anger and fear ease
    {{{36, -5, 10}, {35, -3, 10}, {10, 1, 100}, {11, 1, 100}, {37, 1, 100}, {38, 1, 100}, {39, 1, 100}, {40, 1, 100}}},
    // 37 roams the room: liveliness and playfulness spent
    {{{24, -5, 10}, {29, -4, 10}, {10, -5, 10}, {12, -19, 100}, {13, 14, 100}, {25, -64, 100}, {38, 73, 100}, {40, -1, 1}}},
    // 38 fidgets: restless, mischief worked off
    {{{13, 2, 10}, {38, -3, 10}, {12, 1, 100}, {14, 1, 100}, {15, 1, 100}, {16, 1, 100}, {23, 1, 100}, {24, 1, 100}}},
    // 39 ambles: drowsier
    {{{39, 5, 10}, {25, 1, 100}, {26, 1, 100}, {27, 1, 100}, {28, 1, 100}, {29, -14, 100}, {30, 35, 100}, {31, 1, 100}}},
    // 40 goes to bed: a sleep gives health and condition back, ends drowsiness and weariness, wakes hungry
    {{{11, 8, 1}, {12, 15, 1}, {39, -20, 1}, {40, -15, 1}, {14, 5, 1}, {10, -6, 100}, {32, 1, 100}, {33, -5, 10}, {34, 1, 100}}},
    // 41 rests quietly
    {{{12, 5, 10}, {40, -5, 10}, {10, 56, 100}, {11, -22, 100}, {13, 103, 100}, {15, 33, 100}, {23, -31, 100}, {24, -3, 100}}},
    // 42 walks about: curiosity stirred, liveliness used
    {{{23, 2, 10}, {24, -3, 10}, {35, 1, 100}, {36, 1, 100}, {37, 1, 100}, {38, 1, 100}, {39, 1, 100}, {40, 7, 100}}},
    // 43 fidgets: restless but amused
    {{{13, 3, 10}, {15, 2, 10}, {10, 17, 100}, {11, 1, 100}, {12, -25, 100}, {14, 27, 100}, {16, -1, 10}, {23, 25, 100}}},
    // 44 walks about: restlessness and mischief worked off
    {{{13, -4, 10}, {38, -3, 10}, {14, 1, 100}, {15, 1, 100}, {16, 1, 100}, {23, 1, 100}, {24, 1, 100}, {25, 1, 100}}},
    // 45 shows off: vain, curious, the glow of happiness spent
    {{{37, 3, 10}, {23, 4, 10}, {15, -5, 10}, {11, -43, 100}, {12, -11, 10}, {13, 2, 100}, {14, 48, 100}, {27, 36, 100}}},
    // 46 looks into the treasure box: curiosity satisfied, a thought gained
    {{{23, -15, 10}, {10, 3, 10}, {12, -39, 100}, {13, 33, 100}, {14, -22, 100}, {15, -3, 10}, {25, -5, 10}, {40, -35, 100}}},
    // 47 goes to look at something: curiosity satisfied, a thought gained
    {{{23, -15, 10}, {10, 3, 10}, {12, -71, 100}, {13, 5, 10}, {14, -33, 100}, {15, -27, 100}, {24, -33, 100}, {25, -2, 10}}},
    // 48 thinks of bed: drowsier
    {{{39, 1, 1}, {26, 1, 100}, {27, -15, 100}, {28, -3, 100}, {29, 4, 10}, {30, 28, 100}, {31, 1, 100}, {32, 1, 100}}},
    // 49 puzzles over something: brains and curiosity
    {{{10, 3, 10}, {23, 3, 10}, {33, 1, 100}, {34, -16, 100}, {35, 1, 100}, {36, 1, 100}, {37, 1, 100}, {38, 1, 100}}},
    // 50 goes to the wash tub: a splash, cleaner and tidier
    {{{16, -2, 1}, {32, 3, 10}, {10, 1, 100}, {11, 6, 10}, {12, 1, 100}, {13, 1, 100}, {39, 1, 100}, {40, 1, 100}}},
    // 51 follows the owner's pointer: restlessness out, closer to the owner
    {{{13, -15, 10}, {34, 3, 10}, {10, -35, 100}, {11, -41, 100}, {15, -114, 100}, {23, -39, 100}, {26, -36, 100}, {27, -4, 10}}},
    // 52 wonders: restless thought
    {{{13, 2, 10}, {23, 2, 10}, {14, 1, 100}, {15, 1, 100}, {16, 1, 100}, {24, 1, 100}, {25, 1, 100}, {26, 1, 100}}},
    // 53 wonders idly: restlessness ebbs
    {{{13, -5, 10}, {10, 56, 100}, {11, -9, 100}, {12, -9, 100}, {14, -76, 100}, {15, -5, 10}, {24, -79, 100}, {27, -7, 100}}},
    // 54 wonders: restlessness ebbs, mischief grows
    {{{13, -3, 10}, {38, 2, 10}, {10, -25, 100}, {12, -21, 100}, {15, -5, 10}, {23, -21, 100}, {26, -38, 100}, {27, -42, 100}}},
    // 55 wonders: curiosity settles
    {{{23, -5, 10}, {10, -5, 10}, {11, -6, 100}, {12, -28, 100}, {24, -28, 100}, {25, -8, 100}, {27, 1, 100}, {28, 1, 100}}},
    // 56 goes to the toilet: the stomach empties, dirtier
    {{{14, 6, 1}, {16, 1, 1}, {11, -19, 100}, {12, 5, 10}, {15, -17, 100}, {26, -77, 100}, {28, -4, 100}, {29, 1, 100}, {33, -9, 100}}},
    // 57 runs away from home: restless, cheered by the wide world, worldlier
    {{{13, 3, 1}, {15, 2, 1}, {30, 1, 1}, {12, -19, 100}, {14, -5, 10}, {23, -4, 100}, {24, -27, 100}, {25, -65, 100}}},
    // 58 wonders: restless thought
    {{{13, 2, 10}, {10, -5, 10}, {12, 49, 100}, {14, -16, 100}, {23, -11, 100}, {24, -17, 100}, {25, -4, 10}, {40, -8, 100}}},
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
