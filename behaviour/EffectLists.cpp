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
    {{{13, -3, 10}, {24, -2, 5}, {40, 1, 5}, {10, -6, 25}, {11, -1, 1}, {12, -1, 2}, {15, -1, 4}, {25, -17, 100}}},
    // 2 strolls cheerfully: pleased, liveliness spent
    {{{15, 1, 5}, {24, -2, 5}, {40, 1, 5}, {10, 3, 50}, {11, -13, 20}, {12, -53, 100}, {13, -3, 4}, {14, 11, 100}}},
    // 3 looks about: settles a little, but fidgeting feeds restlessness
    {{{26, 3, 10}, {13, 1, 5}, {10, -3, 50}, {11, 61, 100}, {12, 2, 5}, {14, -27, 100}, {15, 8, 25}, {39, -3, 50}}},
    // 4 a little trick: fun, uses up playfulness
    {{{15, 41, 100}, {29, -2, 25}, {10, 7, 100}, {11, -7, 25}, {12, 1, 25}, {13, 1, 100}, {14, 1, 100}, {16, 3, 50}}},
    // 5 a little trick: fun, mischief worked off
    {{{15, 37, 100}, {29, -13, 25}, {38, -37, 100}, {23, 1, 100}, {24, -13, 100}, {25, -71, 100}, {26, -1, 25}, {37, 1, 10}}},
    // 6 a little trick: fun, wants company less
    {{{15, 1, 5}, {29, -3, 10}, {25, -31, 100}, {28, 2, 25}, {30, 1, 20}, {38, 1, 10}, {26, -1, 100}, {33, 1, 100}}},
    // 7 a little trick: fun, vanity spent
    {{{15, 2, 25}, {29, -13, 100}, {37, -3, 10}, {34, -1, 100}, {35, 1, 100}, {31, 17, 100}, {38, 1, 100}, {14, 7, 100}}},
    // 8 daydreams: drowsier, a thought
    {{{39, 9, 50}, {10, 11, 100}, {11, -9, 25}, {12, -8, 25}, {13, 1, 50}, {31, -1, 25}, {15, 1, 100}, {33, 29, 100}}},
    // 9 hops about: burns restlessness, tiring
    {{{13, -1, 2}, {40, 3, 10}, {10, -1, 50}, {11, 11, 100}, {12, -2, 5}, {14, -1, 2}, {15, 13, 100}, {25, 1, 2}}},
    // 10 plays: burns off restlessness and playfulness, gets dirty
    {{{13, -2, 1}, {29, -1, 2}, {16, 3, 10}, {11, -3, 25}, {12, -3, 20}, {15, -1, 2}, {23, -13, 100}, {26, -7, 100}}},
    // 11 stretches: condition up, weariness out
    {{{12, 1, 2}, {40, -1, 25}, {26, -37, 50}, {13, 12, 25}, {14, -1, 2}, {15, 11, 25}, {16, -1, 5}, {23, 3, 10}}},
    // 12 grooms itself: cleaner and tidier
    {{{16, -39, 20}, {32, 1, 2}, {10, -3, 20}, {13, 59, 100}, {14, -1, 2}, {15, 11, 25}, {23, 7, 20}, {37, 7, 20}}},
    // 13 nibbles something: much less hungry, content
    {{{14, -12, 1}, {26, 2, 5}, {10, -9, 100}, {11, 1, 2}, {12, 9, 20}, {15, -29, 100}, {16, 1, 100}, {23, -11, 20}, {25, -7, 50}}},
    // 14 leaves a dropping: relieved and a little hungrier, but dirty
    {{{12, 2, 10}, {14, 1, 10000}, {15, 3, 10000}, {16, 5, 1}}},
    // 15 sneezes and scratches: a little off colour, restless
    {{{11, -1, 5}, {13, 1, 5}, {12, -6, 25}, {14, -7, 50}, {15, 157, 100}, {23, 33, 100}, {27, 6, 25}, {40, -3, 25}}},
    // 16 fidgets: restlessness feeds itself
    {{{13, 11, 100}, {24, 1, 100}, {25, -17, 100}, {26, 1, 50}, {11, 9, 50}, {28, -7, 100}, {27, 9, 25}, {30, 27, 100}}},
    // 17 dozes: health and condition come back, drowsiness and weariness go
    {{{11, 3, 1}, {12, 5, 1}, {39, -6, 1}, {40, -4, 1}, {10, -23, 100}, {13, 7, 100}, {14, -1, 2}, {31, 17, 50}, {33, 23, 100}}},
    // 18 sits down and sulks: rests, anger cools
    {{{12, 1, 1}, {36, -4, 5}, {16, -4, 25}, {32, -33, 100}, {33, 1, 100}, {38, -7, 100}, {35, 1, 100}, {37, 1, 100}}},
    // 19 hums: cheers up, longing eases
    {{{15, 1, 4}, {33, -3, 10}, {40, -13, 100}, {11, 13, 50}, {35, -1, 100}, {38, -1, 100}, {39, 3, 50}, {25, 41, 100}}},
    // 20 jumps for joy: happy, liveliness spent, tiring
    {{{15, 2, 5}, {24, -21, 20}, {40, 3, 10}, {13, -3, 20}, {39, -3, 25}, {26, 3, 100}, {23, 1, 100}, {25, 13, 50}}},
    // 21 whimpers: fear and anger let out, comforted
    {{{35, -17, 25}, {36, -2, 5}, {26, 2, 5}, {10, 9, 100}, {13, 21, 50}, {14, -31, 100}, {15, -29, 100}, {23, 1, 20}}},
    // 22 fidgets: restless, a little mischief
    {{{13, 11, 50}, {38, 13, 20}, {26, 7, 20}, {27, 1, 100}, {28, 9, 50}, {29, 1, 25}, {36, 3, 4}, {31, 1, 100}}},
    // 23 stares at something: curious
    {{{23, 9, 20}, {32, -23, 100}, {40, 6, 25}, {24, -1, 50}, {35, -3, 100}, {36, -3, 20}, {37, -3, 10}, {38, 31, 100}}},
    // 24 pauses: a short rest
    {{{40, -77, 100}, {12, 3, 10}, {10, -9, 100}, {16, 109, 100}, {13, -7, 100}, {27, 2, 25}, {31, -73, 100}, {39, -11, 100}}},
    // 25 pauses: a short rest, a quiet thought
    {{{40, -3, 10}, {12, 7, 50}, {10, -4, 25}, {16, 1, 100}, {23, 1, 100}, {24, 1, 25}, {37, 1, 100}, {26, 1, 100}}},
    // 26 pauses: a short rest, contentment
    {{{40, -9, 100}, {12, 1, 4}, {26, 3, 20}, {36, 9, 100}, {28, -1, 5}, {29, 1, 100}, {30, 1, 100}, {31, 1, 100}}},
    // 27 pauses: a short rest, trust grows
    {{{40, -3, 10}, {12, 313, 100}, {27, 1, 5}, {32, 1, 100}, {33, 1, 50}, {34, 1, 100}, {29, 27, 100}, {36, -23, 100}}},
    // 28 pauses: a short rest, patience comes back
    {{{40, -33, 100}, {12, 3, 10}, {15, 13, 50}, {10, 1, 100}, {11, 1, 100}, {28, 41, 50}, {38, -63, 100}, {39, 13, 50}}},
    // 29 turns away: anger cools, some trust lost
    {{{36, -3, 5}, {27, -2, 25}, {12, 1, 100}, {13, 1, 100}, {14, 1, 50}, {15, 1, 100}, {26, -3, 25}, {23, 27, 100}}},
    // 30 walks round the table: tiring for the body, a little hungrier and dirtier
    {{{11, -1, 1}, {12, 1, 100}, {14, 1, 100}, {15, 1, 10000}, {16, 2, 1000}, {26, 1, 10000}}},
    // 31 walks round the toilet: restlessness walked off, a little dirtier
    {{{13, -4, 25}, {16, 3, 10}, {15, -1, 10}, {37, 1, 50}, {26, 1, 100}, {27, -3, 10}, {28, 1, 100}, {29, 3, 25}}},
    // 32 walks round the wash tub: splashes clean, tiring
    {{{16, -4, 1}, {40, 2, 5}, {10, -41, 100}, {11, 13, 100}, {13, -1, 2}, {15, 41, 100}, {23, -11, 25}, {38, -1, 4}}},
    // 33 walks round the post box: waiting for mail eases the longing
    {{{33, -79, 100}, {13, -3, 10}, {11, -3, 20}, {12, -6, 25}, {15, 41, 100}, {23, -1, 5}, {24, -11, 50}, {26, 1, 2}}},
    // 34 primps: vain, a little cleaner
    {{{37, 11, 100}, {16, -1, 2}, {30, 1, 100}, {31, -11, 50}, {32, 3, 100}, {33, 1, 100}, {34, -21, 100}, {35, -7, 100}}},
    // 35 walks about: restlessness and liveliness used
    {{{13, -13, 20}, {24, -8, 25}, {10, -3, 4}, {33, 37, 25}, {12, -23, 100}, {11, -39, 100}, {15, 39, 50}, {23, 1, 4}}},
    // 36 walks off its feelings: anger and fear ease
    {{{36, -1, 2}, {35, -1, 4}, {10, 11, 100}, {11, 1, 100}, {37, -27, 100}, {15, 1, 50}, {39, 1, 100}, {40, 3, 100}}},
    // 37 roams the room: liveliness and playfulness spent
    {{{24, -1, 2}, {29, -2, 5}, {10, -1, 2}, {12, 1, 10}, {13, 7, 50}, {25, -8, 25}, {38, 12, 25}, {40, -1, 1}}},
    // 38 fidgets: restless, mischief worked off
    {{{13, 51, 100}, {38, -6, 25}, {12, 1, 100}, {14, 1, 100}, {15, 1, 50}, {16, 1, 100}, {11, -13, 50}, {36, -2, 25}}},
    // 39 ambles: drowsier
    {{{39, 1, 2}, {25, 1, 100}, {12, -7, 100}, {27, 1, 50}, {28, 1, 100}, {38, -3, 10}, {37, -4, 5}, {40, 3, 50}}},
    // 40 goes to bed: a sleep gives health and condition back, ends drowsiness and weariness, wakes hungry
    {{{11, 8, 1}, {12, 1377, 100}, {39, -20, 1}, {40, -15, 1}, {14, 5, 1}, {10, -3, 50}, {32, 1, 100}, {33, -1, 2}, {34, 9, 100}}},
    // 41 rests quietly
    {{{12, 11, 25}, {40, -3, 100}, {10, 24, 25}, {11, -13, 20}, {13, 103, 100}, {14, 2, 25}, {23, -3, 25}, {24, -3, 100}}},
    // 42 walks about: curiosity stirred, liveliness used
    {{{23, 1, 5}, {24, -3, 10}, {32, 1, 50}, {14, 3, 100}, {37, -1, 50}, {38, 1, 100}, {39, 1, 100}, {40, 7, 100}}},
    // 43 fidgets: restless but amused
    {{{13, 3, 10}, {15, 1, 5}, {10, 6, 25}, {11, 1, 100}, {12, -1, 4}, {14, 27, 100}, {16, -1, 10}, {23, 1, 4}}},
    // 44 walks about: restlessness and mischief worked off
    {{{13, -2, 5}, {38, -7, 50}, {35, -1, 25}, {15, -4, 25}, {16, 1, 100}, {27, 11, 50}, {24, 9, 100}, {25, -1, 100}}},
    // 45 shows off: vain, curious, the glow of happiness spent
    {{{37, 3, 10}, {23, 2, 5}, {15, -1, 2}, {11, -43, 100}, {12, -11, 10}, {13, 1, 50}, {14, 12, 25}, {27, -23, 20}}},
    // 46 looks into the treasure box: curiosity satisfied, a thought gained
    {{{23, -3, 2}, {10, 3, 10}, {12, -39, 100}, {13, 33, 100}, {14, -11, 50}, {15, -3, 10}, {25, -1, 2}, {40, -7, 20}}},
    // 47 goes to look at something: curiosity satisfied, a thought gained
    {{{23, -3, 2}, {10, 3, 10}, {12, -71, 100}, {13, 1, 2}, {14, -59, 100}, {15, -27, 100}, {24, -33, 100}, {37, -23, 100}}},
    // 48 thinks of bed: drowsier
    {{{39, 123, 100}, {26, 1, 100}, {27, 9, 100}, {28, -1, 20}, {29, 2, 5}, {30, 9, 100}, {31, 9, 100}, {32, 11, 100}}},
    // 49 puzzles over something: brains and curiosity
    {{{10, 3, 10}, {23, 19, 100}, {33, 1, 100}, {34, -7, 100}, {35, -23, 100}, {36, 1, 100}, {28, 7, 100}, {38, -1, 100}}},
    // 50 goes to the wash tub: a splash, cleaner and tidier
    {{{16, -143, 100}, {32, 17, 50}, {10, 1, 100}, {25, -71, 100}, {23, 9, 50}, {13, -3, 20}, {39, 1, 100}, {31, 9, 50}}},
    // 51 follows the owner's pointer: restlessness out, closer to the owner
    {{{13, -21, 20}, {34, 3, 10}, {10, -2, 5}, {11, -41, 100}, {15, -57, 50}, {23, -39, 100}, {26, -9, 25}, {27, -2, 5}}},
    // 52 wonders: restless thought
    {{{13, 1, 10}, {23, 7, 50}, {14, -4, 25}, {29, 9, 100}, {16, -3, 50}, {24, 1, 100}, {25, 1, 20}, {26, 1, 100}}},
    // 53 wonders idly: restlessness ebbs
    {{{13, -1, 2}, {10, 6, 25}, {11, -9, 100}, {12, -9, 100}, {14, -19, 25}, {15, -1, 2}, {34, 2, 5}, {27, -7, 100}}},
    // 54 wonders: restlessness ebbs, mischief grows
    {{{13, -37, 100}, {38, 1, 5}, {10, -1, 4}, {12, -9, 100}, {14, -8, 25}, {23, -21, 100}, {26, -19, 50}, {27, 1, 2}}},
    // 55 wonders: curiosity settles
    {{{23, -57, 100}, {10, -13, 100}, {11, -3, 50}, {12, 7, 50}, {24, -8, 25}, {25, -2, 25}, {27, 7, 50}, {34, -2, 25}}},
    // 56 goes to the toilet: the stomach empties, dirtier
    {{{14, 6, 1}, {16, 3, 5}, {11, -19, 100}, {12, 1, 2}, {15, -17, 100}, {26, -77, 100}, {28, -13, 100}, {29, 1, 100}, {25, 1, 50}}},
    // 57 runs away from home: restless, cheered by the wide world
    {{{13, 93, 25}, {15, 169, 100}, {11, 21, 25}, {12, -19, 100}, {14, -1, 2}, {23, -1, 25}, {24, -89, 100}, {25, -13, 20}}},
    // 58 wonders: restless thought
    {{{13, 9, 100}, {10, -1, 2}, {12, 49, 100}, {35, 1, 100}, {23, -27, 100}, {24, 2, 25}, {25, -2, 5}, {40, -23, 100}}},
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
