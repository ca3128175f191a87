// CThreadManpu: plays one comic symbol over a pet on its own thread, and SymbolBoard, which
// owns the symbols of the room so that none outlives the room it draws into.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "room/ComicSymbol.h"
#include "room/RoomWorker.h"

namespace mk {

class CThreadManpu {
  public:
    // On the user-interface thread: while the pet exists, records the type as its current
    // symbol and puts the symbol's sprite into the room. The stage must outlive the thread.
    CThreadManpu(SymbolStage& stage, RoomClock& clock, std::int32_t petKey, SymbolSpec spec,
                 int type);
    // Ends the thread and waits for it (its last step runs on the UI thread).
    ~CThreadManpu();

    bool Start();
    void Terminate() { m_worker.RequestEnd(); }
    bool Running() const { return m_worker.Running(); }
    void Wait() { m_worker.Wait(); }
    int Type() const { return m_type; }
    std::int32_t PetKey() const { return m_petKey; }

    // Symbol threads started and not yet ended, program-wide; never below 0.
    static int RunningCount() { return s_running.load(); }

  private:
    void Run();
    // One change on the UI thread, followed by a redraw at the pet's place; false (and
    // the thread asked to end) when the pet has gone.
    template <class Change>
    bool UiStep(Change change);
    void Finish();

    SymbolStage& m_stage;
    std::int32_t m_petKey;
    std::int32_t m_key;
    SymbolSpec m_spec;
    int m_type;
    bool m_shown = false;  // the sprite went into the room
    bool m_counted = false;
    static std::atomic<int> s_running;
    RoomWorker m_worker;  // last: it ends before the rest goes
};

// The room's comic symbols. Everything here runs on the user-interface thread.
class SymbolBoard {
  public:
    SymbolBoard(SymbolStage& stage, RoomClock& clock) : m_stage(stage), m_clock(clock) {}
    // Ends every symbol still playing, each one's last step included.
    ~SymbolBoard() { StopAll(); }

    // Starts symbol `type` over the pet; refused (false) for an unknown type, a pet that
    // is not there, or one that shows a symbol already.
    bool Show(std::int32_t petKey, int type);
    // Ends the pet's symbol, if one plays, and waits for it.
    void Stop(std::int32_t petKey);
    void StopAll();
    // Asks every symbol to end without waiting; StopAll then waits for them.
    void RequestEndAll();
    // Frees the symbols that have ended by themselves.
    void Reap();
    std::size_t Count() const { return m_symbols.size(); }

  private:
    SymbolStage& m_stage;
    RoomClock& m_clock;
    std::vector<std::unique_ptr<CThreadManpu>> m_symbols;
};

}  // namespace mk
