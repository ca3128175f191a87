/*
 * Checks Random's pure range rule on a given raw draw, and that two generators with the same seed
 * give identical draws that stay within their documented ranges.
 */
#include "base/Random.h"

#include <gtest/gtest.h>

namespace mk {
namespace {

TEST(Random, RangeRuleTable) {
    struct Row {
        const char* name;
        std::uint32_t r;
        std::int32_t a, b, want;
    };
    const Row rows[] = {
        {"plain range", 17, 55, 75, 55 + 17 % 21},
        {"single value", 12345, 50, 50, 50},
        {"empty span gives a", 99, 0, -1, 0},
        {"b below a runs upwards from a", 1000, 600, 75, 600 + 1000 % 524},
        {"largest r", 2147483647u, 0, 99, 2147483647 % 100},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Random::RangeFrom(row.r, row.a, row.b), row.want);
    }
}

TEST(Random, SameSeedRepeatsAndDrawsStayInRange) {
    Random a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        const auto x = a.Next31();
        EXPECT_EQ(x, b.Next31());
        EXPECT_LE(x, 2147483647u);
        const int s = a.Next15();
        EXPECT_EQ(s, b.Next15());
        EXPECT_GE(s, 0);
        EXPECT_LE(s, 32767);
        const int v = a.Range(600, 75);
        // The result is discarded, but the call keeps b's sequence in step with a's.
        b.Range(600, 75);
        EXPECT_GE(v, 600);
        EXPECT_LE(v, 1123);
    }
}

}  // namespace
}  // namespace mk
