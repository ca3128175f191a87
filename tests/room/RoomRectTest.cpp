/*
 * Checks IsOnRoomFloor against the V-shaped floor line, and RoomRect's Meets and Centre.
 */
#include "room/RoomRect.h"

#include <gtest/gtest.h>

namespace mk {
namespace {

TEST(RoomRect, FloorTestTable) {
    struct Case {
        const char* name;
        RoomRect r;
        bool onFloor;
    };
    // The floor lies below the V from (0, 160) through (160, 80) to (320, 160).
    const Case cases[] = {
        {"the V's tip: bottom 80 is on the edge, not below", {160, 70, 170, 80}, false},
        {"just below the tip", {160, 70, 170, 86}, true},
        {"left half above the slope", {40, 100, 60, 140}, false},  // 160 - 20 = 140
        {"left half just below the slope", {40, 100, 60, 141}, true},
        {"right half above the slope", {200, 100, 280, 140}, false},  // 280 / 2 = 140
        {"right half just below the slope", {200, 100, 280, 141}, true},
        {"above 80 nowhere", {100, 10, 110, 79}, false},
        {"left edge at 0 is inside the room", {0, 100, 10, 161}, true},
        {"left of the room: only below 160", {-1, 100, 10, 160}, false},
        {"left of the room, below 160", {-1, 100, 10, 161}, true},
        {"right of the room: only below 160", {300, 100, 321, 160}, false},
        {"right edge at 320 is inside the room", {300, 100, 320, 161}, true},
        {"odd left: 160 - 3 / 2 truncates to 159", {3, 100, 10, 159}, false},
        {"odd left, one lower", {3, 100, 10, 160}, true},
    };
    // Each case's expected value is traced in its name. The bottom must lie strictly below the V,
    // and integer division truncates, as the odd-left case shows with 160 - 3 / 2 = 159.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsOnRoomFloor(c.r), c.onFloor);
    }
}

// Meets treats right and bottom as exclusive, and an empty rectangle meets nothing. Centre is left
// plus half the width, halved toward zero: -7 + 7 / 2 = -4, and 1 + 5 / 2 = 3.
TEST(RoomRect, MeetingAndCentres) {
    const RoomRect a{0, 0, 10, 10};
    EXPECT_TRUE(a.Meets({9, 9, 20, 20}));
    EXPECT_FALSE(a.Meets({10, 0, 20, 10}));  // right and bottom edges are outside
    EXPECT_FALSE(a.Meets({5, 5, 5, 8}));     // empty
    EXPECT_EQ((RoomRect{1, 2, 6, 9}.Centre()), (RoomPoint{3, 5}));
    EXPECT_EQ((RoomRect{-7, -7, 0, 0}.Centre()), (RoomPoint{-4, -4}));  // halves toward zero
}

}  // namespace
}  // namespace mk
