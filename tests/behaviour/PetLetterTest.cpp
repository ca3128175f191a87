/*
 * Checks how a pet's letters are chosen and written. This covers which piece of a story package is
 * due from the delivery count and letter progress, the happiness gate, package names by kind, sex
 * and special flag, and turning an entry into subject, body and signature. Packages are CpgSK
 * values served by a loader lambda from a map, so a missing name acts as a missing file. Each test
 * seeds Random and, where draws matter, replays them with a second generator of the same seed to
 * predict the choice.
 */
#include "behaviour/PetLetter.h"

#include <gtest/gtest.h>

#include "LetterTestStrings.h"
#include "mime/JapaneseCodes.h"

namespace mk {
namespace {

using test::EnglishLetterStrings;
using test::Strings;

// A fixed seed makes every draw repeatable; tests that predict a draw build a second Random with
// the same seed.
constexpr std::uint32_t kSeed = 7;

// The baseline pet is a male bear named Moss, with owner Ann and happiness 80, which is above the
// 70 the gating test needs. Its birth time lies 123 minutes before Setting's now.
CPetProperty Pet() {
    CPetProperty pet;
    pet.SetPetName("Moss");
    pet.SetOwnerName("Ann");
    pet.SetKind(PetKind::kBear);
    pet.SetSex(PetSex::kMale);
    pet.SetHappiness(80);
    pet.SetBrains(50);
    pet.SetBirthTime({2026, 12, 0, 1, 0, 0, 0, 0});
    return pet;
}

// 1033 is the default interface language, and the Japanese test passes 1041. The account address
// serves as both sender and recipient of letters to the owner.
LetterSetting Setting(int lang = 1033) {
    LetterSetting s;
    s.interfaceLang = lang;
    s.strings = Strings(EnglishLetterStrings());
    s.accountAddress = "ann@example.org";
    s.now = {2026, 12, 0, 1, 2, 3, 0, 0};  // 123 minutes after the birth time
    return s;
}

// n entries "&#Piece i\rText of piece i\rend".
CpgSK Pieces(std::size_t n) {
    CpgSK package;
    for (std::size_t i = 1; i <= n; ++i) {
        // Entries are split at \r, and the text after the &# marker on the first line becomes the
        // subject, so entry i has the subject "Piece i".
        const std::string text =
            "&#Piece " + std::to_string(i) + "\rText of piece " + std::to_string(i) + "\rend";
        package.AddEntry({text.begin(), text.end()});
    }
    return package;
}

// The loader returns a copy of the named package, or nullopt for a name the map lacks.
LetterPackageLoader Loader(std::map<std::string, CpgSK> files) {
    return [files = std::move(files)](const std::string& name) -> std::optional<CpgSK> {
        auto it = files.find(name);
        if (it == files.end())
            return std::nullopt;
        return it->second;
    };
}

TEST(PetLetter, PiecesBecomeDueEveryStepOfTheSpan) {
    // A bear's story of 10 pieces over 600 deliveries: one piece every 60.
    const auto load = Loader({{"bear-m", Pieces(10)}});
    struct Case {
        std::uint32_t deliveries;
        std::int32_t progress;
        std::uint32_t piece;  // 0: no letter
    };
    // With a step of 60, the due piece is deliveries / 60, capped at 10. A letter goes out only
    // when that number is above the progress, and it carries the due piece itself. So 250
    // deliveries at progress 1 send piece 4, and 119 at progress 1 send nothing.
    const Case cases[] = {
        {59, 0, 0}, {60, 0, 1}, {119, 1, 0}, {250, 1, 4}, {1000, 4, 10}, {1000, 10, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.deliveries << " deliveries, progress " << c.progress);
        CPetProperty pet = Pet();
        pet.SetDeliveryCount(c.deliveries);
        pet.SetLetterProgress(c.progress);
        Random rng(kSeed);
        auto letter = PrepareOrdinaryLetter(pet, Setting(), load, FriendList(), rng);
        if (c.piece == 0) {
            EXPECT_FALSE(letter.has_value());
            continue;
        }
        ASSERT_TRUE(letter.has_value());
        EXPECT_EQ(letter->number, c.piece);
        EXPECT_EQ(letter->subject, "Piece " + std::to_string(c.piece));
    }
}

TEST(PetLetter, MorePiecesThanTheSpanGiveOnePiecePerDelivery) {
    // A hamster's span is 450: 500 pieces would make the step 0.
    EXPECT_EQ(PieceDue(450, 500, 0), 0u);
    EXPECT_EQ(PieceDue(450, 500, 3), 3u);
    EXPECT_EQ(PieceDue(450, 500, 9999), 500u);
    EXPECT_EQ(PieceDue(600, 0, 600), 0u);

    CPetProperty pet = Pet();
    // Going through the full path, a male hamster's package is "ham-m", and 3 deliveries bring
    // piece 3.
    pet.SetKind(PetKind::kHam);
    pet.SetDeliveryCount(3);
    Random rng(kSeed);
    auto letter =
        PrepareOrdinaryLetter(pet, Setting(), Loader({{"ham-m", Pieces(500)}}), FriendList(), rng);
    ASSERT_TRUE(letter.has_value());
    EXPECT_EQ(letter->number, 3u);
}

TEST(PetLetter, HappinessGatesOrdinaryAndEarlySpecialLetters) {
    const auto load = Loader({{"bear-m", Pieces(10)}, {"bear-m-s", Pieces(10)}});
    CPetProperty pet = Pet();
    // At 69.9, below 70, the ordinary letter and specials 1 and 2 are held back while specials 7
    // to 10 still go out. Raising happiness to 70 lets the ordinary letter through.
    pet.SetHappiness(69.9);
    pet.SetDeliveryCount(60);
    Random rng(kSeed);
    EXPECT_FALSE(PrepareOrdinaryLetter(pet, Setting(), load, FriendList(), rng));
    for (std::uint32_t k : {1u, 2u})
        EXPECT_FALSE(PrepareSpecialLetter(k, pet, Setting(), load, FriendList(), rng)) << k;
    for (std::uint32_t k : {7u, 8u, 9u, 10u}) {
        auto letter = PrepareSpecialLetter(k, pet, Setting(), load, FriendList(), rng);
        ASSERT_TRUE(letter.has_value()) << k;
        EXPECT_EQ(letter->subject, "Piece " + std::to_string(k));
    }
    pet.SetHappiness(70);
    EXPECT_TRUE(PrepareOrdinaryLetter(pet, Setting(), load, FriendList(), rng));
}

TEST(PetLetter, MissingPackagesAndEntriesWriteNothing) {
    CPetProperty pet = Pet();
    pet.SetDeliveryCount(600);
    Random rng(kSeed);
    // An empty loader yields no letter. With an eight-entry package, special 8 works while 9 and 0
    // do not, so special numbers count entries from 1.
    EXPECT_FALSE(PrepareOrdinaryLetter(pet, Setting(), Loader({}), FriendList(), rng));
    // A special number the package lacks, and number 0.
    const auto load = Loader({{"bear-m-s", Pieces(8)}});
    EXPECT_FALSE(PrepareSpecialLetter(9, pet, Setting(), load, FriendList(), rng));
    EXPECT_FALSE(PrepareSpecialLetter(0, pet, Setting(), load, FriendList(), rng));
    EXPECT_TRUE(PrepareSpecialLetter(8, pet, Setting(), load, FriendList(), rng));
}

TEST(PetLetter, FarewellMailsGoWithTheThirdRunningAwayAndTheEnd) {
    for (std::uint32_t k = 0; k <= 11; ++k) {
        const std::optional<std::string_view> want = k == 8    ? "Iede"
                                                     : k == 10 ? "Death"
                                                               : std::optional<std::string_view>();
        // Of the numbers 0 to 11, only 8 and 10 have a farewell subject.
        EXPECT_EQ(FarewellSubject(k), want) << k;
    }
}

TEST(PetLetter, UndeterminedSexDrawsThePackage) {
    const auto strings = Strings(EnglishLetterStrings());
    Random rng(kSeed), probe(kSeed);
    for (int i = 0; i < 20; ++i) {
        // With the sex undetermined, each call draws Next31: an odd value gives the male package
        // and an even value the female one. The probe replays the same draws in step.
        const std::string expected = probe.Next31() % 2 ? "bear-m" : "bear-f";
        EXPECT_EQ(LetterPackageName(PetKind::kBear, PetSex::kUndetermined, false, strings, rng),
                  expected);
    }
    EXPECT_EQ(LetterPackageName(PetKind::kHam, PetSex::kFemale, false, strings, rng), "ham-f");
    // Unknown kinds write a bear's letters.
    EXPECT_EQ(LetterPackageName(0x12345678, PetSex::kFemale, true, strings, rng), "bear-f-s");
}

TEST(PetLetter, AssemblesHeaderBodyAndSignature) {
    // <RO> takes the owner's name, <RP> the pet's name and <AGE> the minutes since birth (123).
    // The brace group here yields "bright". The entry's last line is dropped, body lines are
    // joined with \r, and "\r-----\r", the pet's name and \r follow as the signature.
    const std::string entry =
        "&#Hello <RO>\r\n"
        "Dear <RP>,\r\n"
        "I am <AGE> minutes old and {dim:bright}.\r\n"
        "this last line is never sent";
    Random rng(kSeed);
    PetLetter letter = AssembleLetter(entry, Pet(), Setting(), FriendList(), rng);
    EXPECT_FALSE(letter.toFriend);
    EXPECT_EQ(letter.senderName, "Moss");
    EXPECT_EQ(letter.senderAddress, "ann@example.org");
    EXPECT_EQ(letter.to, "ann@example.org");
    EXPECT_EQ(letter.subject, "Hello Ann");
    EXPECT_EQ(letter.body,
              "Dear Moss,\r"
              "I am 123 minutes old and bright.\r"
              "\r-----\rMoss\r");
}

TEST(PetLetter, ShortEntriesAndHeadersWithoutMarker) {
    struct Case {
        const char* name;
        const char* entry;
        const char* subject;
        const char* body;
    };
    // In every case the last line is dropped. Without a marker the first character is cut off, a
    // marker after other text starts the subject just past it, and an empty entry leaves only the
    // signature.
    const Case cases[] = {
        {"three lines: one body line", "&#S\rB\rX", "S", "B\r\r-----\rMoss\r"},
        {"two lines: only the signature", "&#S\rB", "S", "\r-----\rMoss\r"},
        {"empty entry", "", "", "\r-----\rMoss\r"},
        {"no marker drops the first character", "xSubject\rB\rX", "Subject", "B\r\r-----\rMoss\r"},
        {"marker after other text", "ab&#Sub", "Sub", "\r-----\rMoss\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Random rng(kSeed);
        PetLetter letter = AssembleLetter(c.entry, Pet(), Setting(), FriendList(), rng);
        EXPECT_EQ(letter.subject, c.subject);
        EXPECT_EQ(letter.body, c.body);
    }
}

// The &% marker sends the letter to a friend. Entries with pet kind 0 are dropped, the rest are
// ordered by their number field from high to low (9, 5, 1), and a position is drawn with Range(0,
// 2). <RP> and <RO> then take that friend's pet and owner names.
TEST(PetLetter, FriendMarkerSendsToAFriendKnownAsAPet) {
    const std::vector<FriendEntry> book = {
        {"Zed", "Zip", "zed@example.org", 1, PetKind::kCat},
        {"Cat", "Tom", "cat@example.org", 9, PetKind::kCat},
        {"Nopet", "-", "nopet@example.org", 50, 0},
        {"Bob", "Rex", "bob@example.org", 5, PetKind::kDogy},
    };
    // Kept and sorted: Cat (9), Bob (5), Zed (1); position r drawn from 0 to 2.
    const char* byPosition[] = {"cat@example.org", "bob@example.org", "zed@example.org"};
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        Random probe(seed), rng(seed);
        const auto r = static_cast<std::size_t>(probe.Range(0, 2));
        PetLetter letter =
            AssembleLetter("&%Hi <RP>\rTo <RO>\rX", Pet(), Setting(), FriendList(book), rng);
        ASSERT_TRUE(letter.toFriend);
        EXPECT_EQ(letter.to, byPosition[r]);
        const FriendEntry& f = r == 0 ? book[1] : r == 1 ? book[3] : book[0];
        EXPECT_EQ(letter.subject, "Hi " + f.petName);
        EXPECT_EQ(letter.body, "To " + f.ownerName + "\r\r-----\rMoss\r");
    }
}

TEST(PetLetter, FriendMarkerWithoutFriendOfKnownKindGoesToTheOwner) {
    // If no friend has a known pet kind, the letter goes to the owner, and <RP> and <RO> name the
    // user's own pet and owner.
    const FriendList book({{"Nopet", "-", "nopet@example.org", 50, 0}});
    Random rng(kSeed);
    PetLetter letter = AssembleLetter("&%Hi <RP>\r<RO>\rX", Pet(), Setting(), book, rng);
    EXPECT_FALSE(letter.toFriend);
    EXPECT_EQ(letter.to, "ann@example.org");
    EXPECT_EQ(letter.subject, "Hi Moss");
    EXPECT_EQ(letter.body, "Ann\r\r-----\rMoss\r");

    // With only one kept friend, positions 1 and 2 also fall back to the owner.
    const FriendList one({{"Bob", "Rex", "bob@example.org", 5, PetKind::kDogy}});
    // With one friend kept, only a draw of 0 picks that friend. Draws of 1 and 2 find no entry and
    // fall back to the owner.
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        Random probe(seed), draw(seed);
        const bool first = probe.Range(0, 2) == 0;
        EXPECT_EQ(AssembleLetter("&%Hi", Pet(), Setting(), one, draw).toFriend, first);
    }
    // The owner marker wins over a friend even when one is chosen.
    Random owner(kSeed);
    EXPECT_FALSE(AssembleLetter("&#Hi", Pet(), Setting(), one, owner).toFriend);
}

TEST(PetLetter, JapaneseLettersUseShiftJisMarksAndCommaText) {
    auto table = EnglishLetterStrings();
    table[6633] = "\x81\x79";  // 【
    table[6634] = "\x81\x7A";  // 】
    LetterSetting setting = Setting(1041);
    // Setting 1041 selects the Japanese layout, with the bracket strings at 6633 and 6634
    // replaced. The entry is written in Shift JIS and converted with SjisToJis before it is
    // stored, so the writer has to convert it back.
    setting.strings = Strings(table);
    // ● to a friend (none here), a choice group of comma text, stored as ISO-2022-JP.
    const std::string sjis =
        "\x81\x9C\x82\xA8\x8C\xB3\x8B\x43\r\n"
        "<P>\x81\x79\x82\xA0,\x82\xA2 \x82\xA4\x81\x7A\r\n"
        "end";
    CpgSK package;
    const std::string jis = mime::SjisToJis(sjis, 1024);
    package.AddEntry({jis.begin(), jis.end()});
    const auto load = Loader({{"bear-m-s", package}});

    CPetProperty pet = Pet();
    pet.SetBrains(40);  // the second of three
    Random rng(kSeed);
    auto letter = PrepareSpecialLetter(1, pet, setting, load, FriendList(), rng);
    ASSERT_TRUE(letter.has_value());
    EXPECT_FALSE(letter->toFriend);
    EXPECT_EQ(letter->subject, "\x82\xA8\x8C\xB3\x8B\x43");
    // The literal is split after "\x1B" because "\x1BF80" would be read as one longer hex escape.
    EXPECT_EQ(letter->body,
              "\x1B"
              "F80Moss\x82\xA2\r\r-----\rMoss\r");
}

}  // namespace
}  // namespace mk
