// The room's worker threads with their user-interface calls really crossing threads: the
// test thread is the user-interface thread and runs the calls the workers wait on.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>
#include <thread>

#include "platform/UiThread.h"
#include "room/ComicSymbolThread.h"
#include "room/Periodic.h"
#include "room/PostmanThread.h"
#include "tests/platform/QtTestApp.h"
#include "tests/room/EntityFakes.h"

namespace mk {
namespace {

// Runs the workers' calls on this (the UI) thread until done() holds; a generous bound
// turns a hang into a failure.
template <class Done>
bool PumpUntil(Done done) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
        if (std::chrono::steady_clock::now() > give_up)
            return false;
        platform::RunPendingUiCalls();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    platform::RunPendingUiCalls();
    return true;
}

// Pets, their symbols and the symbol sprites as plain values; every change is logged with
// the clock's time since the stage was made. Touched only on the UI thread.
class RecordingStage : public SymbolStage {
  public:
    explicit RecordingStage(RoomClock& clock) : m_clock(clock), m_start(clock.Ticks()) {
        pets = {kOwnPetKey};
    }
    bool PetExists(std::int32_t petKey) const override {
        EXPECT_TRUE(platform::IsUiThread());
        return pets.count(petKey) != 0;
    }
    int PetSymbol(std::int32_t petKey) const override {
        auto it = symbols.find(petKey);
        return it == symbols.end() ? 0 : it->second;
    }
    void SetPetSymbol(std::int32_t petKey, int type) override {
        EXPECT_TRUE(platform::IsUiThread());
        symbols[petKey] = type;
    }
    void ShowSymbol(std::int32_t key, int imageId, int maskId) override {
        EXPECT_TRUE(platform::IsUiThread());
        sprites.insert(key);
        Log(std::to_string(key) + " show " + std::to_string(imageId) + "/" +
            std::to_string(maskId));
    }
    void SetSymbolVisible(std::int32_t key, bool visible) override {
        EXPECT_TRUE(sprites.count(key));
        Log(std::to_string(key) + (visible ? " visible" : " hidden"));
    }
    void RedrawSymbol(std::int32_t key, std::int32_t petKey) override {
        EXPECT_TRUE(sprites.count(key));
        EXPECT_TRUE(PetExists(petKey));
        ++redraws;
    }
    void RemoveSymbol(std::int32_t key) override {
        EXPECT_TRUE(platform::IsUiThread());
        sprites.erase(key);
        Log(std::to_string(key) + " removed");
    }

    std::set<std::int32_t> pets;
    std::map<std::int32_t, int> symbols;
    std::set<std::int32_t> sprites;
    std::vector<std::string> log;
    int redraws = 0;

  private:
    void Log(const std::string& what) {
        log.push_back(std::to_string(m_clock.Ticks() - m_start) + " " + what);
    }
    RoomClock& m_clock;
    std::uint32_t m_start;
};

class RoomThreads : public ::testing::Test {
  protected:
    void SetUp() override { test::QtApp(); }
};

TEST_F(RoomThreads, SymbolsThatEndByThemselvesKeepTheirTimes) {
    struct Case {
        int type;
        std::vector<std::string> log;  // ms since the start on the simulated clock
    };
    const Case cases[] = {
        {1,
         {"0 516 show 401/413", "1000 516 hidden", "1500 516 visible", "2500 516 hidden",
          "3000 516 visible", "4000 516 hidden", "4500 516 visible", "4500 516 removed"}},
        {2, {"0 516 show 402/414", "400 516 hidden", "600 516 visible", "600 516 removed"}},
        {4, {"0 516 show 404/416", "1000 516 hidden", "1200 516 visible", "1200 516 removed"}},
        {6,
         {"0 516 show 407/419", "400 516 show 408/420", "800 516 show 407/419", "800 516 removed"}},
        {8,
         {"0 516 show 411/423", "400 516 show 412/424", "800 516 show 411/423", "800 516 removed"}},
        {9,
         {"0 516 show 409/421", "60 516 show 410/422", "120 516 show 409/421",
          "180 516 show 410/422", "240 516 show 409/421", "300 516 show 410/422",
          "300 516 removed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SimulatedClock clock;
        RecordingStage stage(clock);
        SymbolBoard board(stage, clock);
        ASSERT_TRUE(board.Show(kOwnPetKey, c.type));
        EXPECT_EQ(stage.symbols[kOwnPetKey], c.type);
        ASSERT_TRUE(PumpUntil([&] {
            board.Reap();
            return board.Count() == 0;
        }));
        EXPECT_EQ(stage.log, c.log);
        EXPECT_EQ(stage.symbols[kOwnPetKey], 0);
        EXPECT_TRUE(stage.sprites.empty());
        EXPECT_EQ(CThreadManpu::RunningCount(), 0);
    }
}

TEST_F(RoomThreads, EndlessSymbolEndsWhenItsPetGoes) {
    SimulatedClock clock;
    RecordingStage stage(clock);
    stage.pets.insert(kGuestPetKey);
    SymbolBoard board(stage, clock);
    ASSERT_TRUE(board.Show(kGuestPetKey, 10));
    ASSERT_TRUE(PumpUntil([&] { return stage.log.size() >= 3; }));
    stage.pets.erase(kGuestPetKey);  // the guest leaves between two frames
    ASSERT_TRUE(PumpUntil([&] {
        board.Reap();
        return board.Count() == 0;
    }));
    const std::vector<std::string> head = {"0 520 show 425/427", "400 520 show 426/428",
                                           "800 520 show 425/427"};
    ASSERT_GE(stage.log.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(stage.log.begin(), stage.log.begin() + 3), head);
    EXPECT_EQ(stage.log.back().substr(stage.log.back().find(' ')), " 520 removed");
    EXPECT_TRUE(stage.sprites.empty());
    // The pet has gone: nothing of it is touched any more.
    EXPECT_EQ(stage.symbols[kGuestPetKey], 10);
    EXPECT_EQ(CThreadManpu::RunningCount(), 0);
}

TEST_F(RoomThreads, OneSymbolPerPetAndOnlyOverAPetThatIsThere) {
    SimulatedClock clock;
    RecordingStage stage(clock);
    SymbolBoard board(stage, clock);
    EXPECT_FALSE(board.Show(kOwnPetKey, 0));
    EXPECT_FALSE(board.Show(kOwnPetKey, 11));
    EXPECT_FALSE(board.Show(kGuestPetKey, 3));  // no guest
    ASSERT_TRUE(board.Show(kOwnPetKey, 3));     // static, endless
    EXPECT_FALSE(board.Show(kOwnPetKey, 5));
    ASSERT_TRUE(PumpUntil([&] { return stage.redraws >= 2; }));
    EXPECT_EQ(CThreadManpu::RunningCount(), 1);
    board.Stop(kOwnPetKey);
    EXPECT_EQ(board.Count(), 0u);
    EXPECT_TRUE(stage.sprites.empty());
    EXPECT_EQ(stage.symbols[kOwnPetKey], 0);
    EXPECT_EQ(CThreadManpu::RunningCount(), 0);
    EXPECT_TRUE(board.Show(kOwnPetKey, 5));  // free again
}

TEST_F(RoomThreads, PeriodicCallerRunsEveryPeriodUntilEnded) {
    SimulatedClock clock;
    const std::uint32_t start = clock.Ticks();
    std::vector<std::uint32_t> calls;
    CPeriodical* self = nullptr;
    CPeriodical periodic(clock, 250, [&] {
        EXPECT_TRUE(platform::IsUiThread());
        calls.push_back(clock.Ticks() - start);
        if (calls.size() == 4)
            self->Terminate();
    });
    self = &periodic;
    EXPECT_FALSE(periodic.Running());
    ASSERT_TRUE(periodic.Start());
    EXPECT_FALSE(periodic.Start());
    periodic.Wait();
    EXPECT_EQ(calls, (std::vector<std::uint32_t>{250, 500, 750, 1000}));
    EXPECT_FALSE(periodic.Running());
}

TEST_F(RoomThreads, PostmanThreadWalksTheWholeWayAndLeaves) {
    SimulatedClock clock;
    const std::uint32_t start = clock.Ticks();
    test::FakeRoom room;
    struct Host : PostmanHost {
        void MailDelivered() override { ++delivered; }
        void PlaySound(int id) override { sounds.push_back(id); }
        int delivered = 0;
        std::vector<int> sounds;
    } host;
    std::vector<bool> ends;
    std::uint32_t endedAt = 0;
    CPostmanThread postman(room, nullptr, host, clock, [&](bool completed) {
        EXPECT_TRUE(platform::IsUiThread());
        ends.push_back(completed);
        endedAt = clock.Ticks() - start;
    });
    ASSERT_NE(room.Living(kPostmanKey), nullptr);
    ASSERT_TRUE(postman.Start());
    postman.Wait();
    EXPECT_EQ(ends, std::vector<bool>{true});
    EXPECT_EQ(host.delivered, 1);
    EXPECT_EQ(host.sounds, std::vector<int>{kPostmanSound});
    EXPECT_EQ(endedAt, 39 * kPostmanStepMs);  // no pictures: one step to hand over
    EXPECT_EQ(room.removed, std::vector<std::int32_t>{kPostmanKey});
}

// Shut-down as the main window does it while a symbol and the postman are busy: ask them
// all to end, wait for each, then free the room. Once on the real clock, a few steps into
// the walk (they are mostly asleep when asked), and once on the simulated one before this
// thread ran any of their calls (both are waiting on it when asked).
TEST_F(RoomThreads, ShutDownWhileSymbolAndPostmanRun) {
    SystemRoomClock real;
    SimulatedClock simulated;
    for (RoomClock* clock : {static_cast<RoomClock*>(&real), static_cast<RoomClock*>(&simulated)}) {
        auto room = std::make_unique<test::FakeRoom>();
        auto stage = std::make_unique<RecordingStage>(*clock);
        auto board = std::make_unique<SymbolBoard>(*stage, *clock);
        PostmanHost host;
        std::vector<bool> ends;
        auto postman = std::make_unique<CPostmanThread>(
            *room, nullptr, host, *clock, [&](bool completed) { ends.push_back(completed); });
        ASSERT_TRUE(board->Show(kOwnPetKey, 7));  // endless, 60 ms frames
        ASSERT_TRUE(postman->Start());
        if (clock == &real) {
            ASSERT_TRUE(PumpUntil([&] { return room->Living(kPostmanKey)->Bounds().left >= -44; }));
        }

        postman->Terminate();
        board->StopAll();
        postman.reset();
        EXPECT_EQ(ends, std::vector<bool>{false});
        EXPECT_EQ(room->removed, std::vector<std::int32_t>{kPostmanKey});
        EXPECT_TRUE(stage->sprites.empty());
        EXPECT_EQ(stage->symbols[kOwnPetKey], 0);
        EXPECT_EQ(CThreadManpu::RunningCount(), 0);
        // Nothing may reach these once they are gone (the sanitizers watch).
        board.reset();
        stage.reset();
        room.reset();
    }
}

}  // namespace
}  // namespace mk
