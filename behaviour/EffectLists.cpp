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
// The lists work as a whole: activity makes the pet hungrier, dirtier and wearier;
// rest, naps and sleep give health and condition back; nibbling lowers hunger and a
// full stomach leads to the toilet; grooming and the wash tub lower dirt; doing the
// same restless thing again raises restlessness, while walks and play use it up. Each
// need a cell answers to is eased by the behaviours that cell prefers, so no cell keeps
// winning and no variable stays at its bound.
#include "behaviour/EffectLists.h"

#include <array>

#include "pet/PetProperty.h"

namespace mk {
namespace {

// clang-format off
const std::array<CaePL, kEffectListCount> kLists = {{
    // 0 stands still: time passes, a little hungrier and dirtier; liveliness and patience ebb
    {{{14, 1, 10000}, {16, 1, 1000}, {24, -1, 10000}, {28, -1, 1000}}},
    // 1 wanders to a piece of furniture: spends liveliness and restlessness, costs a little condition
    {{{13, -3, 10}, {14, 3, 10}, {12, -2, 10}, {24, -5, 10}, {23, 2, 10}, {40, 3, 10}, {16, 1, 10}}},
    // 2 strolls cheerfully: like wandering, but it pleases
    {{{13, -2, 10}, {14, 3, 10}, {12, -3, 10}, {24, -6, 10}, {15, 2, 10}, {40, 3, 10}, {16, 1, 10}}},
    // 3 looks about: settles an unsettled pet a little, yet fidgeting feeds restlessness
    {{{26, 4, 10}, {13, 3, 10}, {36, -2, 10}, {35, -2, 10}, {14, 1, 10}, {12, 1, 10}}},
    // 4 a little trick: fun, uses up playfulness
    {{{15, 3, 10}, {29, -3, 10}, {24, -2, 10}, {37, 2, 10}, {12, -1, 10}, {14, 1, 10}}},
    // 5 a little trick: fun, uses up playfulness
    {{{15, 3, 10}, {29, -3, 10}, {24, -2, 10}, {38, -2, 10}, {12, -1, 10}, {14, 1, 10}}},
    // 6 a little trick: fun, uses up playfulness
    {{{15, 2, 10}, {29, -3, 10}, {24, -2, 10}, {25, 2, 10}, {12, -1, 10}, {14, 1, 10}}},
    // 7 a little trick: fun, uses up playfulness
    {{{15, 2, 10}, {29, -3, 10}, {23, -2, 10}, {37, 2, 10}, {12, -1, 10}, {14, 1, 10}}},
    // 8 daydreams: a thought or two, drowsier, calmer
    {{{10, 1, 10}, {23, -2, 10}, {39, 3, 10}, {13, -3, 10}, {14, 1, 10}}},
    // 9 hops about: burns restlessness and liveliness, tiring and appetising
    {{{13, -6, 10}, {24, -3, 10}, {12, -3, 10}, {14, 3, 10}, {15, 2, 10}, {40, 4, 10}, {29, -3, 10}}},
    // 10 plays: spends playfulness and restlessness, gets dirty, hungry and weary
    {{{29, -6, 10}, {15, 4, 10}, {13, -5, 10}, {12, -3, 10}, {14, 4, 10}, {16, 4, 10}, {40, 5, 10}, {24, -2, 10}}},
    // 11 stretches: condition up, stiffness and weariness out
    {{{12, 5, 10}, {11, 2, 10}, {13, -3, 10}, {40, -2, 10}, {14, 1, 10}}},
    // 12 grooms itself: cleaner and prouder
    {{{16, -3, 1}, {32, 5, 10}, {12, 2, 10}, {37, 3, 10}, {13, -2, 10}, {15, 1, 10}}},
    // 13 nibbles something: less hungry, content, and the stomach fills
    {{{14, -12, 1}, {11, 5, 10}, {12, 5, 10}, {15, 5, 10}, {16, 3, 10}, {26, 4, 10}, {40, 2, 10}}},
    // 14 leaves a dropping: relieved and a little hungrier, but dirty
    {{{12, 2, 10}, {14, 1, 10000}, {15, 3, 10000}, {16, 5, 1}}},
    // 15 sneezes and scratches: a little off colour, restless
    {{{11, -2, 10}, {13, 2, 10}, {16, -2, 10}, {12, -1, 10}, {14, 1, 10}}},
    // 16 fidgets: restlessness feeds itself, a little cheer
    {{{13, 3, 10}, {15, 2, 10}, {26, 2, 10}, {14, 1, 10}}},
    // 17 dozes: health and condition come back, drowsiness and weariness go
    {{{11, 3, 1}, {12, 5, 1}, {39, -6, 1}, {40, -4, 1}, {13, -1, 1}, {14, 5, 10}, {10, 5, 100}}},
    // 18 sits down and sulks: rests a little, lets anger go
    {{{12, 1, 1}, {40, -1, 1}, {15, -1, 10}, {13, -3, 10}, {36, -3, 10}, {14, 1, 10}}},
    // 19 hums: cheers up, longing eases
    {{{15, 5, 10}, {24, 2, 10}, {33, -3, 10}, {26, 2, 10}, {14, 1, 10}, {13, -2, 10}}},
    // 20 jumps for joy: happy, spends liveliness, tiring
    {{{15, 4, 10}, {24, -4, 10}, {29, -3, 10}, {12, -3, 10}, {14, 3, 10}, {40, 4, 10}, {13, -3, 10}}},
    // 21 whimpers: lets sorrow, anger and fear out, then feels better
    {{{15, 6, 10}, {26, 5, 10}, {36, -4, 10}, {35, -4, 10}, {33, 2, 10}, {13, -2, 10}, {12, -1, 10}}},
    // 22 fidgets: restlessness feeds itself, a little mischief
    {{{13, 3, 10}, {15, 1, 10}, {38, 2, 10}, {14, 1, 10}}},
    // 23 stares at something: curious, a thought
    {{{23, 3, 10}, {10, 1, 10}, {13, -2, 10}, {14, 1, 10}}},
    // 24 pauses: a short rest
    {{{12, 3, 10}, {40, -3, 10}, {13, -2, 10}, {39, 2, 10}, {14, 1, 10}}},
    // 25 pauses: a short rest, a quiet thought
    {{{12, 3, 10}, {40, -3, 10}, {10, 1, 10}, {39, 2, 10}, {14, 1, 10}}},
    // 26 pauses: a short rest, contentment
    {{{12, 3, 10}, {40, -3, 10}, {26, 2, 10}, {39, 2, 10}, {14, 1, 10}}},
    // 27 pauses: a short rest, trust grows
    {{{12, 3, 10}, {40, -3, 10}, {27, 2, 10}, {39, 2, 10}, {14, 1, 10}}},
    // 28 pauses: a short rest, patience comes back
    {{{12, 3, 10}, {40, -3, 10}, {28, 3, 10}, {39, 2, 10}, {14, 1, 10}}},
    // 29 turns away: anger cools, some trust lost, contentment comes back
    {{{36, -6, 10}, {27, -2, 10}, {15, -1, 10}, {26, 3, 10}, {13, -2, 10}, {14, 1, 10}}},
    // 30 walks round the table: tiring for the body, a little hungrier and dirtier
    {{{11, -1, 1}, {12, 1, 100}, {14, 1, 100}, {15, 1, 10000}, {16, 2, 1000}, {26, 1, 10000}}},
    // 31 walks round the toilet: restlessness walked off, a little dirtier
    {{{16, 3, 10}, {14, 2, 10}, {13, -3, 10}, {12, -2, 10}, {15, 1, 10}}},
    // 32 walks round the wash tub: splashes clean, cheerful, tiring
    {{{16, -4, 1}, {12, -2, 10}, {15, 3, 10}, {40, 5, 10}, {13, -5, 10}, {29, -3, 10}, {11, 5, 10}}},
    // 33 walks round the post box: waiting for mail eases the longing
    {{{33, -1, 1}, {26, 3, 10}, {13, -3, 10}, {23, 2, 10}, {12, -2, 10}, {14, 2, 10}, {40, 3, 10}}},
    // 34 primps: vain and pleased, a little cleaner
    {{{37, 5, 10}, {15, 3, 10}, {16, -5, 10}, {24, 1, 10}, {13, -2, 10}}},
    // 35 walks about: restlessness and liveliness used, weary, hungrier
    {{{13, -4, 10}, {24, -3, 10}, {14, 2, 10}, {40, 3, 10}, {10, 5, 100}}},
    // 36 walks off its feelings: anger and fear ease
    {{{36, -5, 10}, {35, -3, 10}, {13, -3, 10}, {14, 2, 10}, {40, 2, 10}}},
    // 37 roams the room: liveliness and playfulness spent, curiosity fed
    {{{24, -5, 10}, {29, -5, 10}, {40, 3, 10}, {14, 2, 10}, {13, -2, 10}, {23, -2, 10}}},
    // 38 fidgets: restless, mischief worked off
    {{{13, 2, 10}, {36, -2, 10}, {38, -3, 10}, {14, 1, 10}}},
    // 39 ambles: drowsy, condition back a little
    {{{39, 5, 10}, {12, 3, 10}, {13, -3, 10}, {15, 1, 10}}},
    // 40 goes to bed: a sleep gives health and condition back and ends drowsiness and weariness
    {{{11, 8, 1}, {12, 15, 1}, {39, -20, 1}, {40, -15, 1}, {14, 5, 1}, {13, -3, 1}, {10, 2, 10}, {16, 1, 1}, {15, 1, 1}}},
    // 41 rests quietly
    {{{12, 5, 10}, {40, -5, 10}, {13, -3, 10}, {39, 2, 10}}},
    // 42 walks about: curiosity fed, liveliness used
    {{{24, -3, 10}, {23, 2, 10}, {14, 2, 10}, {40, 2, 10}, {13, -2, 10}}},
    // 43 fidgets: restless but amused
    {{{13, 3, 10}, {15, 2, 10}, {36, -2, 10}, {14, 1, 10}}},
    // 44 walks about: restlessness and mischief worked off
    {{{13, -4, 10}, {38, -3, 10}, {14, 2, 10}, {40, 2, 10}}},
    // 45 shows off: happiness spent on pride, curiosity and trust stirred
    {{{15, -3, 10}, {23, 4, 10}, {27, 3, 10}, {13, 3, 10}, {37, 3, 10}, {12, -2, 10}}},
    // 46 looks into the treasure box: curiosity satisfied, a thought gained
    {{{23, -15, 10}, {10, 3, 10}, {24, -3, 10}, {14, 2, 10}, {40, 3, 10}, {15, 2, 10}}},
    // 47 goes to look at something: curiosity satisfied, a thought gained
    {{{23, -15, 10}, {10, 3, 10}, {24, -3, 10}, {14, 2, 10}, {40, 3, 10}, {15, 2, 10}}},
    // 48 thinks of bed: drowsier
    {{{39, 1, 1}, {40, 5, 10}, {12, 3, 10}, {13, -2, 10}}},
    // 49 puzzles over something: brains and curiosity
    {{{10, 3, 10}, {23, 3, 10}, {13, -2, 10}, {14, 1, 10}}},
    // 50 goes to the wash tub: a splash makes it cleaner and tidier
    {{{16, -2, 1}, {32, 3, 10}, {12, -1, 10}, {13, -2, 10}, {14, 2, 10}}},
    // 51 follows the owner's pointer: restlessness out, closer to the owner, content
    {{{13, -15, 10}, {34, 3, 10}, {26, 3, 10}, {15, 3, 10}, {12, -3, 10}, {14, 3, 10}, {40, 4, 10}}},
    // 52 wonders: restless thought
    {{{13, 2, 10}, {10, 1, 10}, {23, 2, 10}, {14, 1, 10}}},
    // 53 wonders idly: the restless, clever, happy mood ebbs
    {{{13, -5, 10}, {10, -1, 10}, {15, -2, 10}, {14, 1, 10}}},
    // 54 wonders: restlessness and mischief
    {{{13, -3, 10}, {38, 2, 10}, {14, 1, 10}}},
    // 55 wonders: curiosity settles
    {{{23, -5, 10}, {13, -2, 10}, {14, 1, 10}}},
    // 56 goes to the toilet: relieved, the stomach empties
    {{{14, 6, 1}, {16, 1, 1}, {12, 1, 1}, {15, 1, 1}, {13, -5, 10}, {11, 3, 10}}},
    // 57 runs away from home: the wide world excites and cheers, and makes hungry
    {{{13, 3, 1}, {15, 2, 1}, {14, 3, 1}, {26, -2, 1}, {30, 1, 1}, {31, 5, 10}}},
    // 58 wonders: restless thought
    {{{13, 2, 10}, {10, 1, 10}, {14, 1, 10}}},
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
