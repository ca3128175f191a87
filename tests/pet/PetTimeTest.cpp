/*
 * Checks the date-record conversions that the pet record's clocks rest on. DateRecordCount turns a
 * SystemTime into a count of 100-nanosecond steps since the start of 1601, and gives no value for
 * a time that names no moment. DateRecordSeconds turns the same time into whole seconds and reads
 * 0 for such times. The CPetProperty tests then use these times through AgeInDays, which counts
 * whole days since the birth time, and TripDue, which compares the departure time plus the trip
 * length with the present. Each table-driven test wraps its rows in SCOPED_TRACE, so a failing row
 * is named in the output.
 */
#include <gtest/gtest.h>

#include "pet/PetProperty.h"
#include "pet/PetTime.h"

namespace mk {
namespace {

// Fields go in SystemTime order: year, month, weekday, day, hour, minute, second, millisecond.
// Weekday and millisecond are left 0, so rows built here show that the count does not need the
// weekday.
SystemTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return {static_cast<std::uint16_t>(y),
            static_cast<std::uint16_t>(mo),
            0,
            static_cast<std::uint16_t>(d),
            static_cast<std::uint16_t>(h),
            static_cast<std::uint16_t>(mi),
            static_cast<std::uint16_t>(s),
            0};
}

TEST(PetTimeTest, CountsFrom1601InHundredNanoseconds) {
    // Counts are in 100 ns units, so one second and one millisecond is 10,000,000 + 10,000 =
    // 10,010,000. The last row is the latest time accepted, since the next test refuses the first
    // moment of year 30828.
    const struct {
        const char* name;
        SystemTime t;
        std::uint64_t count;
    } rows[] = {
        {"start of the count", At(1601, 1, 1), 0},
        {"one second and a millisecond", {1601, 1, 0, 1, 0, 0, 1, 1}, 10'010'000},
        {"start of 1970", At(1970, 1, 1), 116444736000000000ull},
        {"leap day of 2024", At(2024, 2, 29, 23, 58, 57), 133537247370000000ull},
        {"leap day of 2000", At(2000, 2, 29), 125962560000000000ull},
        {"last second there is", {30827, 12, 0, 31, 23, 59, 59, 999}, 9223149887999990000ull},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto count = DateRecordCount(row.t);
        // ASSERT stops the test before *count could read an empty optional.
        ASSERT_TRUE(count.has_value());
        EXPECT_EQ(*count, row.count);
    }
}

TEST(PetTimeTest, RecordsNamingNoMomentHaveNoCount) {
    // The all-zero time comes first because a new record's times start zeroed. The other rows each
    // push one field to the first value past its range, or pick a day that does not exist in that
    // month and year.
    const struct {
        const char* name;
        SystemTime t;
    } rows[] = {
        {"all zero (a new record's times)", {}},
        {"before 1601", At(1600, 12, 31, 23, 59, 59)},
        {"after 30827", At(30828, 1, 1)},
        {"month 13", At(2024, 13, 1)},
        {"day 0", At(2024, 1, 0)},
        {"29 February of a common year", At(2023, 2, 29)},
        {"29 February of a century", At(1900, 2, 29)},
        {"31 April", At(2024, 4, 31)},
        {"hour 24", At(2024, 1, 1, 24)},
        {"minute 60", At(2024, 1, 1, 0, 60)},
        {"second 60", At(2024, 1, 1, 0, 0, 60)},
        {"millisecond 1000", {2024, 1, 0, 1, 0, 0, 0, 1000}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(DateRecordCount(row.t).has_value());
        // DateRecordSeconds returns a plain number, so 0 is its only way to say the time names no
        // moment.
        EXPECT_EQ(DateRecordSeconds(row.t), 0u);
    }
}

TEST(PetTimeTest, SecondsWeightTheHighHalfBy2To32Minus1) {
    // 116444736000000000 = 27111902 * 2^32 + 3577643008; whole seconds
    // 357 + 27111902 * 4294967295 / 10^7 = 357 + 11644473239 = 11644473596, four below
    // the true 11644473600.
    EXPECT_EQ(DateRecordSeconds(At(1970, 1, 1)), 11644473596ull);
    // The leap-day time gives 13353724733, four below the 13353724737 that its count
    // 133537247370000000 implies, because the same high-half weighting applies.
    EXPECT_EQ(DateRecordSeconds(At(2024, 2, 29, 23, 58, 57)), 13353724733ull);
}

TEST(PetTimeTest, AgeInDays) {
    // Birth is at noon on 28 February 2024, so the rows step across the leap day. 29 Feb 12:00:05
    // is one whole day and 1 March is two. 28 Feb 2025 is 366 days on because 2024 has 29
    // February. 23 hours 59 minutes still floors to 0.
    const SystemTime birth = At(2024, 2, 28, 12, 0, 0);
    const struct {
        const char* name;
        SystemTime now;
        std::uint32_t days;
    } rows[] = {
        {"just born", birth, 0},
        {"23 hours 59 minutes", At(2024, 2, 29, 11, 59, 0), 0},
        {"a day and a few seconds", At(2024, 2, 29, 12, 0, 5), 1},
        {"over the leap day", At(2024, 3, 1, 12, 0, 5), 2},
        {"a leap year later", At(2025, 2, 28, 12, 0, 5), 366},
        {"clock set back before the birth", At(2024, 2, 27), 0},
        {"now not a real moment", {}, 0},
    };
    CPetProperty p;
    p.SetBirthTime(birth);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A clock set back before the birth and an all-zero now both give 0 days rather than a
        // negative or wrapped count.
        EXPECT_EQ(p.AgeInDays(row.now), row.days);
    }
}

TEST(PetTimeTest, TripDueAfterTheTripLength) {
    CPetProperty p;
    // The trip is 720 minutes long and departs at 20:00 on 31 December, so it ends at 08:00 on 1
    // January: 07:59 is not due and 08:00:05 is.
    p.SetDepartureTime(At(2024, 12, 31, 20, 0, 0));
    p.SetTripLength(720);
    const struct {
        const char* name;
        int out;
        SystemTime now;
        bool due;
    } rows[] = {
        {"at home is never due", 0, At(2025, 6, 1), false},
        {"just left", 1, At(2024, 12, 31, 20, 0, 0), false},
        {"a minute short", 1, At(2025, 1, 1, 7, 59, 0), false},
        {"the trip has passed", 1, At(2025, 1, 1, 8, 0, 5), true},
        {"any non-zero out flag", 7, At(2025, 1, 2), true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // One record serves every row and only the out flag changes, so a zero flag must stay not
        // due even long after the trip length has passed.
        p.SetOutFlag(row.out);
        EXPECT_EQ(p.TripDue(row.now), row.due);
    }
    // A record that never left (departure all zero) is due at once when marked away.
    CPetProperty fresh;
    fresh.SetOutFlag(1);
    EXPECT_TRUE(fresh.TripDue(At(2024, 1, 1)));
}

}  // namespace
}  // namespace mk
