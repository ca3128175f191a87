// The remembered-mail list: ownership and removal by identity, the two look-ups in list
// order, and records following their messages when those move between drawers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "store/RememberList.h"
#include "store/TocArray.h"

namespace mk {
namespace {

// Drawers and windows are only named by the list, never used: distinct addresses do.
CMailFile* Drawer(int n) {
    // Each n of 1 or more gives a distinct nonzero value, so Drawer(1) is 0x1000 and Drawer(2) is
    // 0x2000. Drawer(0) would be null, the same as the OwnDrawer of a record built by ForSource.
    return reinterpret_cast<CMailFile*>(static_cast<std::uintptr_t>(0x1000 * n));
}
TMailWnd* Window(int n) {
    // A step of 0x100000 keeps Window(n) apart from Drawer(n) for any n below 256. Window(1)
    // equals Drawer(256).
    return reinterpret_cast<TMailWnd*>(static_cast<std::uintptr_t>(0x100000 * n));
}

// Sets only the two ids and leaves the drawers and window at their defaults. The tests use an
// empty id for a side with no id.
CMailRemenber Record(const std::string& own, const std::string& source) {
    CMailRemenber r;
    r.SetOwnId(own);
    r.SetSourceId(source);
    return r;
}

// Remove matches by address, not by value. An equal copy, a null pointer and an already removed
// pointer each leave the count unchanged. Removing b closes the gap, so c moves from index 2 to
// index 1.
TEST(RememberList, RemoveTakesOutThatRecordOnly) {
    CMailRemenberList list;
    CMailRemenber* a = list.Append(Record("1", ""));
    // The unique_ptr overload, like the value overload, returns the address the list holds, and
    // Remove later compares against that address.
    CMailRemenber* b = list.Append(std::make_unique<CMailRemenber>(Record("1", "")));
    CMailRemenber* c = list.Append(Record("2", ""));
    ASSERT_EQ(list.Count(), 3);

    const CMailRemenber equalButOther = *b;
    list.Remove(&equalButOther);
    list.Remove(nullptr);
    EXPECT_EQ(list.Count(), 3);

    list.Remove(b);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.At(0), a);
    EXPECT_EQ(list.At(1), c);
    // At checks both bounds, so index 2 after the removal and index -1 both give null.
    EXPECT_EQ(list.At(2), nullptr);
    EXPECT_EQ(list.At(-1), nullptr);
    list.Remove(b);  // already gone
    EXPECT_EQ(list.Count(), 2);
}

// Both look-ups stop at the first record in append order. FindByEitherId accepts a match on either
// id. FindByBothIds needs both ids equal, so once replyToX is gone, the identical secondReply is
// found.
TEST(RememberList, LookUpsReturnTheFirstMatchInListOrder) {
    CMailRemenberList list;
    CMailRemenber* ownX = list.Append(Record("x", ""));
    CMailRemenber* replyToX = list.Append(Record("", "x"));
    CMailRemenber* savedReply = list.Append(Record("y", "x"));
    CMailRemenber* secondReply = list.Append(Record("", "x"));

    // "x" is ownX's own id and also the source id of the three later records; ownX wins because it
    // comes first.
    EXPECT_EQ(list.FindByEitherId("x"), ownX);
    EXPECT_EQ(list.FindByEitherId("y"), savedReply);
    EXPECT_EQ(list.FindByEitherId("x "), nullptr);  // same length and bytes
    EXPECT_EQ(list.FindByEitherId("z"), nullptr);

    EXPECT_EQ(list.FindByBothIds(Record("", "x")), replyToX);
    EXPECT_EQ(list.FindByBothIds(Record("y", "x")), savedReply);
    EXPECT_EQ(list.FindByBothIds(Record("y", "")), nullptr);
    list.Remove(replyToX);
    EXPECT_EQ(list.FindByBothIds(Record("", "x")), secondReply);
}

// Each factory fills only its own side. An id of 300 characters is cut to 255.
TEST(RememberList, ConstructorsFillTheirSideAndIdsAreCut) {
    const CMailRemenber own = CMailRemenber::ForOwn(Drawer(1), "7.1");
    EXPECT_EQ(own.OwnDrawer(), Drawer(1));
    EXPECT_EQ(own.OwnId(), "7.1");
    EXPECT_EQ(own.SourceDrawer(), nullptr);
    EXPECT_EQ(own.SourceId(), "");
    const CMailRemenber source = CMailRemenber::ForSource(Drawer(2), std::string(300, '3'));
    EXPECT_EQ(source.SourceDrawer(), Drawer(2));
    EXPECT_EQ(source.SourceId().size(), 255u);
    EXPECT_EQ(source.OwnDrawer(), nullptr);
    EXPECT_EQ(source.ComposeWindow(), nullptr);
}

// A small store: each drawer's table of contents by drawer.
struct Store {
    // operator[] creates an empty table for a drawer on first use, so File and Move need no setup.
    std::map<CMailFile*, CTOCArray> drawers;

    void File(CMailFile* drawer, const std::string& id) {
        CTOC e;
        e.SetMessageId(id);
        e.SetReceivedFlag(1);
        drawers[drawer].AppendEntry(e, 0);
    }
    // Copies the messages over and deletes them from the source, as the mail list does.
    void Move(CMailFile* from, CMailFile* to, const std::vector<std::string>& ids) {
        // A single pass keeps the order on both sides. From [10.1, 10.2] with ids {10.1}, the
        // destination gains 10.1 and kept holds 10.2, which then replaces the source table.
        CTOCArray kept;
        // This reference stays valid when drawers[to] inserts a new entry, because std::map
        // insertion does not invalidate references.
        CTOCArray& source = drawers[from];
        for (int i = 0; i < source.Count(); ++i) {
            const CTOC& e = *source.EntryAt(i);
            const bool moved = std::find(ids.begin(), ids.end(), e.MessageId()) != ids.end();
            (moved ? drawers[to] : kept).AppendEntry(e, 0);
        }
        source = std::move(kept);
    }
    // What the mailer does when a reply has gone: mark the answered message replied.
    bool MarkReplied(const CMailRemenber& r) {
        // find is used rather than operator[], so a record naming an unknown drawer returns false
        // instead of adding an empty table.
        auto it = drawers.find(r.SourceDrawer());
        if (it == drawers.end())
            return false;
        CTOC* e = it->second.FindById(r.SourceId());
        if (!e)
            return false;
        e->SetState(TocState::kReplied);
        return true;
    }
};

// Both replies to 10.1 follow it into yellow, and the reply to 10.2 stays with inbox, so 2 records
// change. After the first reply is marked and removed, the second still points at yellow and keeps
// its own window.
TEST(RememberList, TwoRepliesToAMovedMessageBothMarkItInItsNewDrawer) {
    Store store;
    CMailFile* inbox = Drawer(1);
    CMailFile* yellow = Drawer(2);
    store.File(inbox, "10.1");
    store.File(inbox, "10.2");

    CMailRemenberList list;
    CMailRemenber* first = list.Append(CMailRemenber::ForSource(inbox, "10.1"));
    first->SetComposeWindow(Window(1));
    CMailRemenber* second = list.Append(CMailRemenber::ForSource(inbox, "10.1"));
    second->SetComposeWindow(Window(2));
    CMailRemenber* other = list.Append(CMailRemenber::ForSource(inbox, "10.2"));

    const std::vector<std::string> moved = {"10.1"};
    store.Move(inbox, yellow, moved);
    EXPECT_EQ(list.MessagesMoved(RemenberSide::kSource, inbox, yellow, moved), 2);
    EXPECT_EQ(other->SourceDrawer(), inbox);

    ASSERT_TRUE(store.MarkReplied(*first));
    list.Remove(first);
    EXPECT_EQ(store.drawers[yellow].FindById("10.1")->State(), TocState::kReplied);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.At(0), second);
    EXPECT_EQ(second->SourceDrawer(), yellow);
    EXPECT_EQ(second->ComposeWindow(), Window(2));
    EXPECT_TRUE(store.MarkReplied(*second));
}

// Only own-side records in outbox whose own id is in the moved list change, so the count is 1. A
// same-id record in purple, a source-side record in outbox and a record with an empty id all stay,
// even though "" is in the moved list.
TEST(RememberList, MovesOfWrittenMailFollowTheOwnSideInThatDrawerOnly) {
    CMailFile* outbox = Drawer(1);
    CMailFile* pink = Drawer(2);
    CMailFile* purple = Drawer(3);
    CMailRemenberList list;
    CMailRemenber* saved = list.Append(CMailRemenber::ForOwn(outbox, "5.0"));
    CMailRemenber* elsewhere = list.Append(CMailRemenber::ForOwn(purple, "5.0"));
    CMailRemenber* reply = list.Append(CMailRemenber::ForSource(outbox, "5.0"));
    CMailRemenber* unsaved = list.Append(CMailRemenber::ForOwn(outbox, ""));

    const std::vector<std::string> moved = {"5.0", ""};
    EXPECT_EQ(list.MessagesMoved(RemenberSide::kOwn, outbox, pink, moved), 1);
    EXPECT_EQ(saved->OwnDrawer(), pink);
    EXPECT_EQ(elsewhere->OwnDrawer(), purple);
    EXPECT_EQ(reply->SourceDrawer(), outbox);  // the source side is not the written side
    EXPECT_EQ(unsaved->OwnDrawer(), outbox);   // no id yet: names no stored message
}

}  // namespace
}  // namespace mk
