/*
 * Covers the toy file format: its checksum, writing a toy and reading it back, refusing damaged
 * files, and turning call arguments into numbers. KickToy builds one toy that fills every section.
 * The tests pin byte offsets in the written file, then rebuild a source from the parsed toy and
 * expect identical bytes when it is written again.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "room/ToyFile.h"
#include "tests/room/PackageFixtures.h"

namespace mk {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

// These fixed values lock the checksum down, so any change to its table or shifting shows up here.
TEST(ToyChecksum, ShiftedTableLookUp) {
    EXPECT_EQ(ToyChecksum(Bytes("abc")), 0x932BC606u);
    EXPECT_EQ(ToyChecksum({}), 0u);
    // Plain CRC-32 of "abc" is 0x352441C2: the shifted look-up is what makes them differ.
    EXPECT_NE(ToyChecksum(Bytes("abc")), 0x352441C2u);
}

// Packs the value as a four-byte little-endian long argument, so Long(1) is the bytes 1, 0, 0, 0.
ToyArgument Long(std::uint32_t v) {
    return {kTagLong,
            {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
             static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)}};
}

// Each field is set to a distinct value, so every section has something to round-trip: two
// messages, two picture pieces, a sound section and one carried raw byte.
ToySource KickToy() {
    ToySource toy;
    toy.header = test::NamedHeader("Ball");
    toy.header.second = "Kick it";
    toy.body.x = 120;
    toy.body.y = 150;
    toy.body.widthScale = 1.5;
    toy.body.heightScale = 0.5;
    toy.body.fixedWord = 0x00070000;  // high half carried, the toy is not fixed
    toy.body.behaviourType = 2;
    toy.body.raw[30] = 0x42;  // a carried byte at 910
    ToyMessage first;
    first.call = {1, {}};
    // The second call shows animation 1, and FirstAnimation is expected to find exactly that
    // below.
    first.sequence.calls = {{1800, {{kTagNone, {0}}}}, {kCallShowAnimation, {Long(1)}}};
    ToyMessage texts;
    // The C string keeps its terminating zero byte. The Pascal string starts with its length, 2.
    texts.call = {7, {{kTagCstr, Bytes(std::string_view("hi\0", 3))}, {kTagPstr, {2, 'o', 'k'}}}};
    texts.sequence.calls = {
        {kCallShowAnimation,
         {{kTagWord, {0, 0}}, {kTagChar, {9}}, {kTagDble, std::vector<std::uint8_t>(8, 0x3f)}}}};
    texts.sequence.trailing = 77;
    toy.messages.messages = {first, texts};
    toy.pieces = {{0, 0, 0, {test::TinyPair(0)}},
                  {0, 0, 1, {test::TinyPair(1), test::TinyPair(2)}}};
    toy.soundSection = {1, 0, 0, 0, 4, 0, 0, 0, 0xAB};  // one sound at offset 4, one byte of data
    return toy;
}

TEST(ToyFile, WrittenToyReadsBackByteForByte) {
    const ToySource source = KickToy();
    const auto file = WriteToyFile(source);
    // The writer places x at 880, the width scale as an eight-byte double at 888, the behaviour
    // type at 980 and the message count at 1008. The last four bytes hold the checksum of
    // everything before them.
    EXPECT_EQ(test::U32At(file, 880), 120u);
    double scale;
    std::memcpy(&scale, file.data() + 888, 8);
    EXPECT_EQ(scale, 1.5);
    EXPECT_EQ(file[910], 0x42);
    EXPECT_EQ(test::U32At(file, 980), 2u);
    EXPECT_EQ(test::U32At(file, 1008), 2u);  // message count
    EXPECT_EQ(test::U32At(file, file.size() - 4),
              ToyChecksum(std::span(file).first(file.size() - 4)));

    auto toy = ParseToyFile(file);
    ASSERT_TRUE(toy.ok()) << toy.error().Describe();
    EXPECT_EQ(toy->header.second, "Kick it");
    EXPECT_FALSE(toy->body.Fixed());
    EXPECT_EQ(toy->messages, source.messages);
    EXPECT_EQ(FirstAnimation(toy->messages), 1u);
    ASSERT_EQ(toy->pieces.size(), 2u);
    EXPECT_EQ(toy->pieces[1].LastFrame(), 1u);
    EXPECT_EQ(toy->soundOffsets, std::vector<std::uint32_t>{4});
    EXPECT_EQ(toy->body.pictureOffset + 4 + 8, toy->pieces[0].pictures[0].offset - 16);

    // The pictures and sounds are sliced back out of the written file, so writing again has to
    // give back exactly the same bytes.
    ToySource again;
    again.header = toy->header;
    again.body = toy->body;
    again.messages = toy->messages;
    again.gap = toy->gap;
    for (const auto& p : toy->pieces)
        again.pieces.push_back(SourceOf(file, p));
    again.soundSection = SliceOf(file, toy->soundSection);
    EXPECT_EQ(WriteToyFile(again), file);
}

TEST(ToyFile, OneChangedByteIsRefused) {
    const auto file = WriteToyFile(KickToy());
    // The flipped bytes are one in the header, one in the message count, one in the middle and one
    // in the stored checksum, and each flip is refused.
    for (std::size_t at : {std::size_t{33}, std::size_t{1008}, file.size() / 2, file.size() - 1}) {
        auto bad = file;
        bad[at] ^= 0x01;
        EXPECT_FALSE(ParseToyFile(bad).ok()) << at;
    }
}

// Damage that keeps the checksum right: the reader must refuse it on its own.
TEST(ToyFile, HostileLayoutsWithValidChecksumsAreRefused) {
    const auto good = WriteToyFile(KickToy());
    // The first call starts 8 bytes past the message count at 1008, and its argument count is 4
    // bytes further on.
    const std::size_t firstCall = 1008 + 8;
    struct Case {
        const char* name;
        std::size_t at;
        std::uint32_t value;
    };
    const Case cases[] = {
        {"huge message count", 1008, 0x10000000},
        {"huge argument count", firstCall + 4, 0x10000000},
        {"picture section inside the messages", 1000, 1010},
        {"picture section past the end", 1000, 0x7FFFFFFF},
        {"sound section before the pictures", 1004, 1008},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bad = good;
        test::PutU32At(bad, c.at, c.value);
        // The checksum is recomputed after each change, so only the reader's own layout checks can
        // catch the damage.
        test::PutU32At(bad, bad.size() - 4, ToyChecksum(std::span(bad).first(bad.size() - 4)));
        EXPECT_FALSE(ParseToyFile(bad).ok());
    }
    // An argument type nobody knows cannot be skipped, so the file is refused.
    ToySource odd = KickToy();
    odd.messages.messages[0].call.args = {{0x58585858, {1}}};
    EXPECT_FALSE(ParseToyFile(WriteToyFile(odd)).ok());
    // A file cut off at 1000 bytes, before the message count, is refused as well.
    EXPECT_FALSE(ParseToyFile(std::span(good).first(1000)).ok());
}

// A word is read little-endian, so the bytes 1 and 2 give 0x201. An empty tag and a double give no
// number, and an empty message list has no first animation.
TEST(ToyFile, ArgumentNumbers) {
    EXPECT_EQ(ArgumentNumber({kTagChar, {7}}), 7u);
    EXPECT_EQ(ArgumentNumber({kTagWord, {1, 2}}), 0x201u);
    EXPECT_EQ(ArgumentNumber(Long(0x01020304)), 0x01020304u);
    EXPECT_EQ(ArgumentNumber({kTagNone, {0}}), std::nullopt);
    EXPECT_EQ(ArgumentNumber({kTagDble, std::vector<std::uint8_t>(8)}), std::nullopt);
    EXPECT_EQ(FirstAnimation({}), std::nullopt);
}

}  // namespace
}  // namespace mk
