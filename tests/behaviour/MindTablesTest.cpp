/*
 * Checks the stored byte form of the mind tables. A CagnT cell is a threshold, an enabled flag and
 * a counted list of conditions, CAesT and CAspT are fixed-length weight and preference tables, and
 * CdATL holds a name with one threshold per cell. Each test writes a value with WriteStored
 * through a ByteWriter, or reads bytes with ReadStored through a ByteReader, then compares whole
 * byte images or single fields. Refused reads are checked by the byte offset their error reports.
 */
#include "behaviour/MindTables.h"

#include <gtest/gtest.h>

#include <vector>

namespace mk {
namespace {

// Runs any table's WriteStored into a fresh writer and hands back the bytes, so a test can compare
// a whole stored image at once.
template <class T>
std::vector<std::uint8_t> Stored(const T& t) {
    ByteWriter w;
    t.WriteStored(w);
    return w.take();
}

TEST(MindTablesTest, CellStoredFormIsByteExact) {
    CagnT cell;
    cell.threshold = 55;
    cell.enabled = true;
    cell.conditions = {{14, 29, +1}, {11, 71, -1}};
    // The layout is a four-byte threshold, a four-byte flag and a two-byte count, then three
    // four-byte fields per condition: code, percent and sign. A minus sign is stored as 0xFF
    // followed by three zero bytes.
    const std::vector<std::uint8_t> expected = {
        55, 0, 0, 0,                              // threshold
        1,  0, 0, 0,                              // enabled, flag in the first byte
        2,  0,                                    // condition count
        14, 0, 0, 0, 29, 0, 0, 0, 1,    0, 0, 0,  // hunger, 29 %, +
        11, 0, 0, 0, 71, 0, 0, 0, 0xFF, 0, 0, 0,  // health, 71 %, -
    };
    EXPECT_EQ(Stored(cell), expected);
}

TEST(MindTablesTest, CellLoadAndSaveGiveBackEveryByte) {
    // Weights such as 29 % must come back as 29, not as a rounded 0.29 x 100.
    const std::vector<std::uint8_t> stored = {
        75, 0, 0, 0,  0, 0, 0, 0, 3, 0, 8, 0,  0, 0, 29, 0,  0, 0, 1, 0,    0, 0, 10,
        0,  0, 0, 57, 0, 0, 0, 1, 0, 0, 0, 40, 0, 0, 0,  14, 0, 0, 0, 0xFF, 0, 0, 0,
    };
    // The 46 bytes are threshold 75, flag 0 and count 3, then the conditions (8, 29 %, +), (10, 57
    // %, +) and (40, 14 %, -); at_end shows that nothing is left over.
    ByteReader in(stored);
    auto cell = CagnT::ReadStored(in);
    ASSERT_TRUE(cell.ok()) << cell.error().Describe();
    EXPECT_TRUE(in.at_end());
    EXPECT_EQ(cell->threshold, 75);
    EXPECT_FALSE(cell->enabled);
    ASSERT_EQ(cell->conditions.size(), 3u);
    EXPECT_EQ(cell->conditions[0].weightPercent, 29u);
    // Weight() gives the stored percent as a fraction, here 29 to 0.29, while the integer percent
    // is kept so that writing gives back 29 exactly.
    EXPECT_DOUBLE_EQ(cell->conditions[0].Weight(), 0.29);
    EXPECT_EQ(cell->conditions[2].sign, -1);
    // Storing the loaded cell again must reproduce the input byte for byte.
    EXPECT_EQ(Stored(*cell), stored);
}

// The rows differ only in the four flag bytes. 0x80 enables the cell and {0, 1, 1, 1} does not, so
// only the first byte is read as the flag.
TEST(MindTablesTest, AnyNonZeroFirstByteEnablesACell) {
    const struct {
        const char* name;
        std::uint8_t flag[4];
        bool enabled;
    } rows[] = {{"zero", {0, 0, 0, 0}, false},
                {"one", {1, 0, 0, 0}, true},
                {"other non-zero", {0x80, 0, 0, 0}, true},
                {"only the first byte counts", {0, 1, 1, 1}, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // This is the smallest cell: threshold 55, the row's four flag bytes and a zero condition
        // count, 10 bytes in all.
        std::vector<std::uint8_t> bytes = {55, 0, 0, 0};
        bytes.insert(bytes.end(), row.flag, row.flag + 4);
        bytes.insert(bytes.end(), {0, 0});
        ByteReader in(bytes);
        auto cell = CagnT::ReadStored(in);
        ASSERT_TRUE(cell.ok());
        EXPECT_EQ(cell->enabled, row.enabled);
    }
}

// Every case must fail at offset 8, where the count field starts after two four-byte fields, and
// not where the conditions run out. This holds even when all the conditions are present but their
// number is above kMaxConditions.
TEST(MindTablesTest, HostileConditionCountsAreRefusedAtTheCount) {
    const struct {
        const char* name;
        std::uint16_t count;
        std::size_t conditionsPresent;
    } rows[] = {
        {"more than the data holds", 0xFFFF, 2},
        {"one more than present", 3, 2},
        {"above the limit although present", CagnT::kMaxConditions + 1, CagnT::kMaxConditions + 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ByteWriter w;
        w.u32le(55);
        w.u32le(1);
        w.u16le(row.count);
        // Each condition is 12 bytes: code 10, weight 1 and sign +1.
        for (std::size_t i = 0; i < row.conditionsPresent; ++i) {
            w.u32le(10);
            w.u32le(1);
            w.u32le(1);
        }
        ByteReader in(w.data());
        auto cell = CagnT::ReadStored(in);
        ASSERT_FALSE(cell.ok());
        EXPECT_EQ(cell.error().offset, 8u);
    }
}

TEST(MindTablesTest, TablesHaveTheirFixedSizesAndRoundTrip) {
    CAesT weights;
    CAspT preferences;
    for (int b = 0; b < kBehaviourCount; ++b) {
        weights.weights[static_cast<std::size_t>(b)] = b * 7 - 100;
        preferences.preferences[static_cast<std::size_t>(b)] = {b * 3, b % 4};
    }
    const auto w = Stored(weights);
    const auto p = Stored(preferences);
    // The expected sizes are 59 behaviours at 4 bytes per weight and 8 bytes per Preference, which
    // has two integer parts.
    EXPECT_EQ(w.size(), 59u * 4);
    EXPECT_EQ(p.size(), 59u * 8);
    ByteReader wr(w), pr(p);
    auto w2 = CAesT::ReadStored(wr);
    auto p2 = CAspT::ReadStored(pr);
    ASSERT_TRUE(w2.ok());
    ASSERT_TRUE(p2.ok());
    EXPECT_EQ(*w2, weights);
    EXPECT_EQ(*p2, preferences);

    // Cutting one byte off either image must make its read fail, because both tables have a fixed
    // length.
    ByteReader shortW{std::span(w).first(w.size() - 1)};
    EXPECT_FALSE(CAesT::ReadStored(shortW).ok());
    ByteReader shortP{std::span(p).first(p.size() - 1)};
    EXPECT_FALSE(CAspT::ReadStored(shortP).ok());
}

TEST(MindTablesTest, PreferenceRatioTakesADenominatorOfZeroAsOne) {
    // Ratio divides the first part by the second and takes a zero denominator as 1, so {7, 0}
    // gives 7 and a default Preference gives 0.
    EXPECT_DOUBLE_EQ((Preference{5, 2}.Ratio()), 2.5);
    EXPECT_DOUBLE_EQ((Preference{7, 0}.Ratio()), 7.0);
    EXPECT_DOUBLE_EQ((Preference{}.Ratio()), 0.0);
}

TEST(MindTablesTest, PersonalityNeedsOneThresholdPerCell) {
    CdATL set{"RABA", {}};
    for (int i = 0; i < kMindCellCount; ++i)
        set.thresholds[static_cast<std::size_t>(i)] = 40 + i;
    auto bytes = Stored(set);
    // The image is four name bytes, a two-byte field at offset 4, then one four-byte threshold for
    // each of 30 cells.
    ASSERT_EQ(bytes.size(), 4u + 2 + 30 * 4);
    ByteReader in(bytes);
    auto back = CdATL::ReadStored(in);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(*back, set);

    // Writing 29 into the field at offset 4 means it no longer agrees with the 30 cells, and the
    // read must be refused at that offset.
    bytes[4] = 29;
    ByteReader bad(bytes);
    auto r = CdATL::ReadStored(bad);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().offset, 4u);
}

}  // namespace
}  // namespace mk
