/*
 * Checks the mail text form of a pet block. EncodePetForMail writes the block as Base64 lines of
 * at most 76 characters, each ended by a bare carriage return. DecodePetText and DecodePetFromMail
 * read it back after a mail sender has turned those ends into CR LF, which OnTheWire imitates. The
 * decoding tests pin a slice rule: the first line's length sets the length of each slice the text
 * is cut into. Within a slice, a pad ends its group, a bad character ends the slice, and an
 * incomplete group gives nothing. Text holding no Base64, a slice decoding to nothing, or more
 * bytes than any pet block are refused with a message naming the reason.
 */
#include "pet/PetTravelText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pet/PetTravel.h"

namespace mk {
namespace {

// What arrives: the mail sender ends every line with CR LF.
std::string OnTheWire(const std::string& text) {
    // A line feed goes after each carriage return, so the encoder's CR-only line ends become the
    // CR LF a mail sender puts on the wire.
    std::string wire;
    for (char c : text) {
        wire += c;
        if (c == '\r')
            wire += '\n';
    }
    return wire;
}

// Only CR-terminated lines are counted, so any text after the last CR would be missed. The final
// 16 below therefore also shows the text ends with a CR.
std::vector<std::size_t> LineLengths(const std::string& text) {
    std::vector<std::size_t> lengths;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\r', start);
        if (end == std::string::npos)
            break;
        lengths.push_back(end - start);
        start = end + 1;
    }
    return lengths;
}

CPetProperty Sample(std::int32_t flag) {
    // The flag chooses the full form (1) or the short form (0). Mind variables 40 to 59 and other
    // non-default fields make a misplaced field visible after the trip.
    CPetProperty p;
    p.SetFullRecord(flag);
    p.SetPetName("Momo");
    p.SetOwnerName("Ann");
    p.SetOwnerAddress("ann@example.org");
    p.SetKind(PetKind::kCat);
    p.SetDeliveryCount(12);
    p.SetHealth(33.25);
    p.SetBirthTime({2020, 5, 0, 3, 4, 5, 6, 0});
    for (int i = 0; i < CPetProperty::kMindVariableCount; ++i)
        p.SetMindVariable(i, 40 + i);
    p.SetRawCounter(2, 7.5);
    p.SetRoomPosition(210, 118);
    return p;
}

TEST(PetTravelTextTest, EmptyTextsMakeSevenCarriageReturnLines) {
    CPetProperty p;
    p.SetPetName("");
    p.SetOwnerName("");
    p.SetOwnerAddress("");
    // With all texts empty the default record is the 352-byte full block. That is 118 groups, or
    // 472 characters: six 76-character lines of 57 bytes each and a last line of 16.
    const std::string text = EncodePetForMail(p);
    EXPECT_EQ(LineLengths(text), (std::vector<std::size_t>{76, 76, 76, 76, 76, 76, 16}));
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 7);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(text.back(), '\r');
    // 00 00 00 01 | 00 00 00 00 | 00 00 02 D0: flag 1, no deliveries, 720 minutes.
    EXPECT_EQ(text.substr(0, 16), "AAAAAQAAAAAAAALQ");
    // 6 * 77 skips six lines together with their CRs. The last 10 bytes fill three groups and
    // leave one byte for a fourth, whose last two characters are pads.
    EXPECT_EQ(text.substr(6 * 77 + 14, 2), "==");  // 352 = 6 x 57 + 10
}

TEST(PetTravelTextTest, RecordsSurviveTheTrip) {
    CPetProperty longest = Sample(1);
    // Three 255-character texts, one of them 0xFF bytes, give the largest block and carry bytes
    // outside ASCII through the encoder.
    longest.SetPetName(std::string(255, 'n'));
    longest.SetOwnerAddress(std::string(255, '@'));
    longest.SetOwnerName(std::string(255, '\xff'));
    const struct {
        const char* name;
        CPetProperty record;
    } rows[] = {{"full", Sample(1)}, {"longest", longest}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<std::uint8_t> block = WritePetBlock(row.record);
        // The bytes from DecodePetText and the record from DecodePetFromMail are both checked, so
        // a fault shows as either a Base64 fault or a block-parse fault.
        auto bytes = DecodePetText(OnTheWire(EncodePetForMail(row.record)));
        ASSERT_TRUE(bytes.ok()) << bytes.error().Describe();
        EXPECT_EQ(*bytes, block);
        auto back = DecodePetFromMail(OnTheWire(EncodePetForMail(row.record)));
        ASSERT_TRUE(back.ok());
        EXPECT_EQ(*back, row.record);
    }
    // A short record loses its mind section on the way, nothing else.
    auto back = DecodePetFromMail(OnTheWire(EncodePetForMail(Sample(0))));
    ASSERT_TRUE(back.ok()) << back.error().Describe();
    EXPECT_EQ(WritePetBlock(*back), WritePetBlock(Sample(0)));
    EXPECT_EQ(back->Taste(), 50);
}

TEST(PetTravelTextTest, StrayTextAfterTheLastLineIsIgnored) {
    const std::string wire = OnTheWire(EncodePetForMail(Sample(1)));
    // These tails are things mail transport can add after the last line: line ends, spaces, a lone
    // dot and a MIME-style boundary.
    for (const char* tail : {"", "   ", "\r\n", ".", "\r\n.\r\n", "\r\n--=_boundary_42--\r\n",
                             "\r\n\r\n--x--", "\0\0"}) {
        SCOPED_TRACE(tail);
        auto back = DecodePetFromMail(wire + tail);
        ASSERT_TRUE(back.ok()) << back.error().Describe();
        EXPECT_EQ(*back, Sample(1));
    }
    // The text may also come without its last line end.
    auto back = DecodePetFromMail(wire.substr(0, wire.size() - 2));
    ASSERT_TRUE(back.ok());
}

TEST(PetTravelTextTest, SliceRule) {
    // Four characters give three bytes, and fewer with pads. "QUJDREVG" sets a six-byte slice, so
    // the cut-short "QUJD*UJD" gives ABC and three zeros before "R0hJ" adds GHI, 15 bytes in all.
    const struct {
        const char* name;
        std::string text;
        std::string bytes;
    } rows[] = {
        {"one group", "QUJD", "ABC"},
        {"pad in the fourth place", "QUI=", "AB"},
        {"pad in the third place", "QQ==", "A"},
        {"a pad ends only its group", "QQ==QUJD", "AABC"},
        {"a bad character ends the line", "QUJD*UJDQUJD", "ABC"},
        {"an incomplete group gives nothing", "QUJDQU", "ABC"},
        {"lines of any equal length", "QUJDREVG\r\nR0g=\r\n", "ABCDEFGH"},
        {"a line cut short leaves zeros in its place", "QUJDREVG\r\nQUJD*UJD\r\nR0hJ\r\n",
         std::string("ABCDEFABC\0\0\0GHI", 15)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto bytes = DecodePetText(row.text);
        ASSERT_TRUE(bytes.ok()) << bytes.error().Describe();
        EXPECT_EQ(std::string(bytes->begin(), bytes->end()), row.bytes);
    }
}

TEST(PetTravelTextTest, TextsThatHoldNoBlock) {
    // 2000 lines of "QUJD" decode to 6000 bytes, more than any pet block holds.
    std::string huge;
    for (int i = 0; i < 2000; ++i)
        huge += "QUJD\r\n";
    const struct {
        const char* name;
        std::string text;
        const char* message;
    } rows[] = {
        {"empty", "", "holds no Base64"},
        {"only stray characters", " \r\n.\r\n--\r\n", "holds no Base64"},
        {"a line that decodes to nothing", "QUJD\r\n*UJD\r\n", "line decodes to nothing"},
        {"a line feed first", "\nQUJD", "decodes to nothing"},
        // The first line sets the slice length: the second line's tail falls into a
        // third slice of two characters, an incomplete group.
        {"lines longer than the first", "QUJD\r\nQUJDREVG\r\n", "line decodes to nothing"},
        {"longer than any pet", huge, "longer than any pet block"},
        // Two long lines: the second starts inside the longest block but runs past it.
        {"long lines run past any pet",
         std::string(1000, 'A') + "\r\n" + std::string(1000, 'A') + "\r\n",
         "longer than any pet block"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto bytes = DecodePetText(row.text);
        ASSERT_FALSE(bytes.ok());
        EXPECT_NE(bytes.error().message.find(row.message), std::string::npos)
            << bytes.error().Describe();
    }
    // Lines run together (no line feed) cannot be read as a pet.
    EXPECT_FALSE(DecodePetFromMail(EncodePetForMail(Sample(1))).ok());
    // Text that decodes but whose block does not add up is refused by the length check.
    std::vector<std::uint8_t> block = WritePetBlock(Sample(1));
    // One byte past a valid block still decodes as Base64, so only the block's own length check
    // can refuse it.
    block.push_back(0);
    auto refused = DecodePetFromMail(OnTheWire(EncodePetText(block)));
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error().message.find("length"), std::string::npos);
}

}  // namespace
}  // namespace mk
