#include "room/PostmanWalk.h"

#include <gtest/gtest.h>

#include "tests/room/EntityFakes.h"

namespace mk {
namespace {

// Records what the walk tells the world, with the step it happened on.
class RecordingHost : public PostmanHost {
  public:
    explicit RecordingHost(test::FakeRoom& room) : m_room(room) {}
    void PostmanComing() override { events.push_back({step, "coming", 0}); }
    void MailDelivered() override {
        // The picture on show when the mail changes hands.
        const test::FakeSprite* s = m_room.Living(kPostmanKey);
        events.push_back({step, "delivered", s && !s->shown.empty() ? s->shown.back() : 0});
    }
    void PlaySound(int id) override { events.push_back({step, "sound", id}); }

    struct Event {
        int step;
        std::string what;
        int detail;
        bool operator==(const Event&) const = default;
    };
    int step = 0;
    std::vector<Event> events;

  private:
    test::FakeRoom& m_room;
};

// A piece whose frames are pictures of the given widths, so the width shown names the frame.
PosePieceSource WidthPiece(std::uint32_t motion, std::initializer_list<int> widths) {
    PosePieceSource p{motion, 0, 0, {}};
    for (int w : widths)
        p.frames.push_back({test::TinyImage(w, 2), test::TinyMask(w, 2)});
    return p;
}

struct Walked {
    int steps = 0;
    std::vector<int> xs;     // after each step
    std::vector<int> poses;  // after each step
    std::vector<std::uint32_t> motions;
};

Walked WalkToTheEnd(PostmanWalk& walk, RecordingHost& host) {
    Walked w;
    for (bool more = true; more && w.steps < 1000;) {
        host.step = ++w.steps;
        more = walk.Step();
        w.xs.push_back(walk.X());
        w.poses.push_back(walk.Pose());
        w.motions.push_back(walk.Motion());
    }
    return w;
}

TEST(PostmanWalk, InFromTheLeftHandOverAndOutPastTheRightEdge) {
    test::TempFolder folder;
    UPlugin registry;
    const auto walking = (folder.path() / "fkd002.pmo").string();
    const auto handing = (folder.path() / "FKD024.PMO").string();
    test::WriteBytes(walking, test::PoseOf({WidthPiece(4, {1, 2})}));
    test::WriteBytes(handing, test::PoseOf({WidthPiece(1, {10, 11, 12})}));
    registry.AddPose(walking);
    registry.AddPose(handing);

    test::FakeRoom room;
    RecordingHost host(room);
    {
        PostmanWalk walk(room, &registry, host);
        const test::FakeSprite* sprite = room.Living(kPostmanKey);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->Bounds().left, -80);
        EXPECT_EQ(sprite->Bounds().top, 176);
        EXPECT_EQ(walk.Pose(), 2);
        EXPECT_EQ(walk.Motion(), 4u);

        const Walked w = WalkToTheEnd(walk, host);
        // 12 strides of 12 from -80 reach 64; the 13th step starts the hand-over, three
        // frames later the mail is handed over with the last frame showing, and 25 strides
        // from 64 pass 359.
        EXPECT_EQ(w.steps, 41);
        EXPECT_EQ(w.xs[11], 64);
        EXPECT_EQ(w.xs[12], 64);
        EXPECT_EQ(w.poses[12], 24);
        EXPECT_EQ(w.motions[12], 1u);
        EXPECT_EQ(w.xs[15], 64);
        EXPECT_EQ(w.poses[15], 2);
        EXPECT_EQ(w.motions[15], 4u);
        EXPECT_EQ(w.xs[16], 76);
        EXPECT_EQ(w.xs.back(), 364);
        EXPECT_EQ(sprite->Bounds().left, 364);
        EXPECT_EQ(sprite->Bounds().top, 176);
        EXPECT_EQ(walk.State(), PostmanWalk::Phase::Done);
        EXPECT_FALSE(walk.Step());  // over is over
        EXPECT_EQ(walk.X(), 364);

        const std::vector<RecordingHost::Event> want = {
            {0, "coming", 0}, {13, "sound", kPostmanSound}, {16, "delivered", 12}};
        EXPECT_EQ(host.events, want);
        EXPECT_TRUE(room.removed.empty());
    }
    EXPECT_EQ(room.removed, std::vector<std::int32_t>{kPostmanKey});
}

TEST(PostmanWalk, WithoutPoseFilesTheMailStillArrives) {
    test::FakeRoom room;
    RecordingHost host(room);
    {
        UPlugin empty;
        PostmanWalk walk(room, &empty, host);
        const Walked w = WalkToTheEnd(walk, host);
        // Nothing to play: the hand-over takes a single step.
        EXPECT_EQ(w.steps, 39);
        EXPECT_EQ(w.xs.back(), 364);
        const std::vector<RecordingHost::Event> want = {
            {0, "coming", 0}, {13, "sound", kPostmanSound}, {14, "delivered", 0}};
        EXPECT_EQ(host.events, want);
        EXPECT_TRUE(room.Living(kPostmanKey)->shown.empty());
    }
    EXPECT_EQ(room.removed, std::vector<std::int32_t>{kPostmanKey});
}

}  // namespace
}  // namespace mk
