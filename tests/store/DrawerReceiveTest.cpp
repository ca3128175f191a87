// Filing received mail: the parsed header and display text as the block, the entry from
// the header summary, and a pet riding in the mail decoded into the guest queue.
#include <gtest/gtest.h>

#include <algorithm>

#include "DrawerFixture.h"
#include "pet/PetTravelText.h"
#include "store/GuestQueue.h"

namespace mk::test {
namespace {

// Each line ends in CR LF and there is no blank line yet, so tests add one CR LF to end the header
// before the body. The stored header is therefore this text plus that empty line.
const std::string kHeader =
    "From: ann@example.org\r\n"
    "To: bob@example.org\r\n"
    "Subject: tea\r\n"
    "Date: Sun, 5 Mar 2000 09:05:03 +0900\r\n"
    "X-Mailer: MossKit for Windows ver. 2.11\r\n";

// One fixed pet, built fresh on each call. Tests compare a decoded guest's pet against it with ==.
CPetProperty Pet() {
    CPetProperty pet;
    pet.SetFullRecord(1);
    pet.SetPetName("Momo");
    pet.SetOwnerName("Ann");
    pet.SetOwnerAddress("ann@example.org");
    pet.SetKind(PetKind::kBear);
    pet.SetHappiness(42.5);
    return pet;
}

// The pet's text as it arrives: the sender's CR line ends become CR LF on the wire.
std::string WirePetText(const CPetProperty& pet) {
    std::string wire;
    // Each CR from the encoder gets an LF added after it. Every other byte passes through
    // unchanged.
    for (char c : EncodePetForMail(pet)) {
        wire += c;
        if (c == '\r')
            wire += '\n';
    }
    return wire;
}

// Builds a two-part multipart mail: a plain-text part, then a base64 part whose
// Content-Description is `description`. `petBody` is inserted exactly as given, so tests can pass
// damaged or cut text.
std::string PetMail(const std::string& petBody, const std::string& description) {
    return "From: ann@example.org\r\nTo: bob@example.org\r\nSubject: visit\r\n"
           "X-Mailer: MossKit for Windows ver. 2.11\r\nMIME-Version: 1.0\r\n"
           "Content-Type: multipart/mixed; boundary=\"==b==\"\r\n\r\n"
           "--==b==\r\nContent-Type: text/plain; charset=US-ASCII\r\n\r\nHello\r\n"
           "--==b==\r\n"
           "Content-Type: application/x-mosskit; name=\"temp.mkd\"\r\n"
           "Content-Transfer-Encoding: base64\r\n"
           "Content-Description: " +
           description + "\r\n\r\n" + petBody + "\r\n--==b==--\r\n";
}

constexpr const char* kDescription =
    "Following data is used by MossKit(tm) mailer for its PetData.";

class DrawerReceiveTest : public DrawerTest {
  protected:
    // The base SetUp must run before the In-box is opened. `context` points at the fixture's own
    // queue, so any pet that decodes lands in `guests`.
    void SetUp() override {
        DrawerTest::SetUp();
        inbox = OpenDrawer<CRxFile>("In-box");
        context.guests = &guests;
    }
    Result<int> Store(std::string raw) { return inbox->StoreReceived(std::move(raw), context); }

    std::unique_ptr<CRxFile> inbox;
    CGuestArray guests;
    ReceiveContext context;
};

TEST_F(DrawerReceiveTest, PlainMailIsFiledWithItsHeaderAndSummary) {
    // A first mail is filed so that the mail under test lands at index 1. Its offsets and id can
    // then be checked against entry 0.
    ASSERT_TRUE(Store("From: old@example.org\r\nSubject: first\r\n\r\nx\r\n").ok());
    auto index = Store(kHeader + "\r\nHello\r\n");
    ASSERT_TRUE(index.ok()) << index.error().Describe();
    ASSERT_EQ(*index, 1);

    const CTOC& e = *inbox->Toc().EntryAt(1);
    EXPECT_EQ(e.From(), "ann@example.org");
    EXPECT_EQ(e.To(), "bob@example.org");
    EXPECT_EQ(e.Subject(), "tea");
    EXPECT_EQ(e.Date(), "Sun, 5 Mar 2000 09:05:03 +0900");
    EXPECT_EQ(e.ReceivedFlag(), 1);
    EXPECT_EQ(e.State(), TocState::kUnread);
    EXPECT_EQ(e.PetFlag(), 0);
    EXPECT_EQ(e.AttachmentFlag(), 0);
    EXPECT_FALSE(e.MessageId().empty());
    // Each filed entry gets its own non-empty id, so entry 0 and entry 1 differ.
    EXPECT_NE(e.MessageId(), inbox->Toc().EntryAt(0)->MessageId());
    // The header block is the header text and an empty line; the body follows it.
    EXPECT_EQ(*inbox->ReadHeader(1), kHeader + "\r\n");
    const std::string block = *inbox->ReadBlock(1);
    EXPECT_EQ(block.substr(0, kHeader.size() + 2), kHeader + "\r\n");
    EXPECT_NE(block.find("Hello\r\n", kHeader.size()), std::string::npos);
    const CTOC& first = *inbox->Toc().EntryAt(0);
    // Mails are laid end to end: the second block starts exactly where the first entry's body
    // ends.
    EXPECT_EQ(e.Start(), first.BodyStart() + first.BodyLength());

    auto display = inbox->ReadForDisplay(1, {});
    ASSERT_TRUE(display.ok());
    EXPECT_NE(display->find("Hello"), std::string::npos);
    // A drawer freshly opened from disk must read back the same contents as the one that did the
    // filing.
    EXPECT_EQ(Contents(*OpenDrawer<CRxFile>("In-box")), Contents(*inbox));
}

TEST_F(DrawerReceiveTest, PetPartsThatDecodeJoinTheQueueOthersLeaveAPlainMail) {
    const std::string pet = WirePetText(Pet());
    // A short record with empty texts is 120 bytes; this one has a byte more.
    const std::string tooLong = EncodePetText(std::vector<std::uint8_t>(121, 0));
    struct Row {
        const char* name;
        std::string body;
        bool visits;
    };
    // Only the pet part varies between rows. `visits` says whether the entry's pet flag is set and
    // one guest is added. Trailing spaces, a lone point line and a missing last line end are
    // tolerated. Bad base64, a block longer than its texts, or cut text file a plain mail.
    const Row rows[] = {
        {"clean text", pet, true},
        {"spaces, a stray point and a line after the text", pet + "  \r\n.\r\n", true},
        {"the last line end missing", pet.substr(0, pet.size() - 2), true},
        {"no Base64 at all", "!!!", false},
        {"a block longer than its texts", tooLong, false},
        {"text cut in the middle", pet.substr(0, pet.size() / 2), false},
    };
    int stored = 0;
    int waiting = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Every row is filed even when its pet fails to decode, so the indexes run 0, 1, 2 … with
        // no gaps.
        auto index = Store(PetMail(row.body, kDescription));
        ASSERT_TRUE(index.ok()) << index.error().Describe();
        EXPECT_EQ(*index, stored++);
        const CTOC& e = *inbox->Toc().EntryAt(*index);
        EXPECT_EQ(e.PetFlag(), row.visits ? 1 : 0);
        waiting += row.visits ? 1 : 0;
        // `guests` persists across rows, so the count is cumulative: it is 3 after the first three
        // rows and stays 3 after that.
        EXPECT_EQ(guests.Count(), waiting);
    }
}

TEST_F(DrawerReceiveTest, TheGuestCarriesThePetTheEntryAndTheMailer) {
    const CPetProperty pet = Pet();
    // The hex number after the description becomes the guest's language: 0x407 is 1031.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Store(PetMail(WirePetText(pet), std::string(kDescription) + " 0x407")).ok());
    ASSERT_EQ(guests.Count(), 3);
    const CGuestItem& head = *guests.Head();
    EXPECT_EQ(head.pet, pet);
    EXPECT_EQ(head.entry.Subject(), "visit");
    EXPECT_EQ(head.entry.From(), "ann@example.org");
    // The queue's copy is the summary as parsed: no offsets, no id, no flags yet.
    EXPECT_EQ(head.entry.Start(), 0u);
    EXPECT_EQ(head.entry.BodyLength(), 0u);
    EXPECT_TRUE(head.entry.MessageId().empty());
    // The mailer is the X-Mailer header value without its field name.
    EXPECT_EQ(head.mailer, "MossKit for Windows ver. 2.11");
    EXPECT_EQ(head.language, 1031);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(inbox->Toc().EntryAt(i)->PetFlag(), 1);
}

TEST_F(DrawerReceiveTest, AFullQueueStillFilesTheMailWithoutItsPet) {
    // The queue is filled through its own interface until HasRoom is false. The extra Enqueue then
    // shows that it refuses.
    while (guests.HasRoom())
        ASSERT_TRUE(guests.Enqueue(Pet(), CTOC{}, "", 0).ok());
    const Status refused = guests.Enqueue(Pet(), CTOC{}, "", 0);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().message, "Couldn't Create Item.");

    // With the queue full, storing still succeeds. The entry's pet flag stays 0 and the count
    // stays at kMaxWaiting.
    auto index = Store(PetMail(WirePetText(Pet()), kDescription));
    ASSERT_TRUE(index.ok());
    EXPECT_EQ(inbox->Toc().EntryAt(*index)->PetFlag(), 0);
    EXPECT_EQ(guests.Count(), static_cast<int>(CGuestArray::kMaxWaiting));
}

// The receiving run holds the In-box index open; a rewrite in between (a reply mark
// saved) must not cut it off from the file that is read next time.
TEST_F(DrawerReceiveTest, MailKeepsComingInAcrossARewriteOfTheHeldIndex) {
    // LoadIndex keeps the index open for the stores that follow, as a receiving run does.
    ASSERT_TRUE(inbox->LoadIndex().ok());
    ASSERT_TRUE(Store(kHeader + "\r\none\r\n").ok());
    ASSERT_TRUE(Store(kHeader + "\r\ntwo\r\n").ok());
    inbox->Toc().EntryAt(0)->SetState(TocState::kReplied);
    // Saving the index in the middle of the run rewrites it. The third store must still reach the
    // file that is reopened below.
    ASSERT_TRUE(inbox->SaveIndex().ok());
    ASSERT_TRUE(Store(kHeader + "\r\nthree\r\n").ok());
    // CloseIndex ends the run. The reopened drawer must then show all three entries and the
    // replied state of entry 0.
    inbox->CloseIndex();

    auto reopened = OpenDrawer<CRxFile>("In-box");
    ASSERT_EQ(reopened->Count(), 3);
    EXPECT_EQ(reopened->Toc().EntryAt(0)->State(), TocState::kReplied);
    EXPECT_EQ(Contents(*reopened), Contents(*inbox));
    EXPECT_NE(Blocks(*reopened)[2].find("three"), std::string::npos);
}

}  // namespace
}  // namespace mk::test
