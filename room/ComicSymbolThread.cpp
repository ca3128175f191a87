/*
 * Plays each comic symbol over a pet on a worker thread of its own. Every change to the room goes
 * through RoomWorker::OnUi. The constructor runs on the UI thread: it records the type as the
 * pet's symbol and shows the first image. Run then loops by the symbol's mode, and each step
 * (UiStep) first checks that the pet is still there. Finish removes the sprite, clears the pet's
 * symbol and lowers the program-wide count of running symbols. SymbolBoard owns the threads,
 * refuses a second symbol on a pet and frees ended threads before each new one.
 */
#include "room/ComicSymbolThread.h"

#include <algorithm>

namespace mk {

// Raised only after a worker has really started; lowered in Finish only when m_counted says this
// symbol raised it.
std::atomic<int> CThreadManpu::s_running{0};

CThreadManpu::CThreadManpu(SymbolStage& stage, RoomClock& clock, std::int32_t petKey,
                           SymbolSpec spec, int type)
    : m_stage(stage),
      m_petKey(petKey),
      m_key(SymbolKeyFor(petKey)),
      m_spec(spec),
      m_type(type),
      m_worker(clock, [this] { Run(); }) {
    // With the pet gone nothing is shown and m_shown stays false, so Finish removes no sprite; the
    // first UiStep then ends the thread.
    if (m_stage.PetExists(m_petKey)) {
        m_stage.SetPetSymbol(m_petKey, m_type);
        m_stage.ShowSymbol(m_key, m_spec.images[0], SymbolMaskOf(m_spec.images[0]));
        m_shown = true;
    }
}

CThreadManpu::~CThreadManpu() {
    // Asked to end before the wait: a negative round count loops until ended, so a bare Wait could
    // last forever.
    m_worker.RequestEnd();
    m_worker.Wait();
}

bool CThreadManpu::Start() {
    if (!m_worker.Start())
        return false;
    // Counting after a successful start keeps a failed start from raising the count, and m_counted
    // keeps Finish from lowering it.
    ++s_running;
    m_counted = true;
    return true;
}

template <class Change>
bool CThreadManpu::UiStep(Change change) {
    bool present = true;
    RoomWorker::OnUi([&] {
        present = m_stage.PetExists(m_petKey);
        if (!present)
            return;
        change();
        m_stage.RedrawSymbol(m_key, m_petKey);
    });
    // The end is asked for outside OnUi, once the UI step has returned.
    if (!present)
        m_worker.RequestEnd();
    return present;
}

void CThreadManpu::Run() {
    // Only positive counts go down, so 3 gives three passes of the switch and a negative count
    // plays until the end is asked for.
    int rounds = m_spec.rounds;
    int frame = 0;
    while (!m_worker.EndRequested() && rounds != 0) {
        switch (m_spec.mode) {
            case SymbolMode::Blinking:
                // One blinking pass is a full on-off cycle. A failed sleep or a vanished pet
                // leaves the switch early, and the loop condition then decides.
                if (!m_worker.Sleep(m_spec.onMs) ||
                    !UiStep([&] { m_stage.SetSymbolVisible(m_key, false); }))
                    break;
                if (!m_worker.Sleep(m_spec.offMs))
                    break;
                UiStep([&] { m_stage.SetSymbolVisible(m_key, true); });
                break;
            case SymbolMode::Animated:
                if (!m_worker.Sleep(m_spec.frameMs))
                    break;
                // The constructor showed image 0, so the first step shows image 1; with imageCount
                // 4, frame 3 wraps to 0.
                frame = (frame + 1) % m_spec.imageCount;
                UiStep([&] {
                    const int image = m_spec.images[static_cast<std::size_t>(frame)];
                    m_stage.ShowSymbol(m_key, image, SymbolMaskOf(image));
                });
                break;
            case SymbolMode::Static:
                // A static symbol only redraws and checks that the pet is there; the empty change
                // still triggers the redraw.
                if (m_worker.Sleep(kStaticSymbolCheckMs))
                    UiStep([] {});
                break;
        }
        if (rounds > 0)
            --rounds;
    }
    // Runs on every way out: rounds used up, end asked for, or pet gone.
    Finish();
}

void CThreadManpu::Finish() {
    // The sprite leaves the room with the thread: the room must never draw a symbol
    // whose thread has gone.
    RoomWorker::OnUi([&] {
        if (m_shown)
            m_stage.RemoveSymbol(m_key);
        // Clears the pet's symbol only while it is still this type, so a symbol set since then
        // stays.
        if (m_stage.PetExists(m_petKey) && m_stage.PetSymbol(m_petKey) == m_type)
            m_stage.SetPetSymbol(m_petKey, 0);
    });
    if (m_counted) {
        int n = s_running.load();
        // On failure compare_exchange_weak reloads n, so the loop retries; n at 0 stops it, so the
        // count never goes below 0.
        while (n > 0 && !s_running.compare_exchange_weak(n, n - 1)) {
        }
    }
}

bool SymbolBoard::Show(std::int32_t petKey, int type) {
    // Frees the threads that ended on their own first, so m_symbols does not keep growing.
    Reap();
    const auto spec = ComicSymbolSpec(type);
    // A pet whose symbol is not 0 already shows one; Finish sets it back to 0.
    if (!spec || !m_stage.PetExists(petKey) || m_stage.PetSymbol(petKey) != 0)
        return false;
    auto symbol = std::make_unique<CThreadManpu>(m_stage, m_clock, petKey, *spec, type);
    if (!symbol->Start())
        return false;
    m_symbols.push_back(std::move(symbol));
    return true;
}

void SymbolBoard::Stop(std::int32_t petKey) {
    // All matching symbols are asked to end before any is waited on, so they wind down side by
    // side.
    for (auto& s : m_symbols)
        if (s->PetKey() == petKey)
            s->Terminate();
    for (auto& s : m_symbols)
        if (s->PetKey() == petKey)
            s->Wait();
    Reap();
}

void SymbolBoard::RequestEndAll() {
    for (auto& s : m_symbols)
        s->Terminate();
}

void SymbolBoard::StopAll() {
    // Ask all first, so that they end side by side rather than one after the other.
    RequestEndAll();
    for (auto& s : m_symbols)
        s->Wait();
    m_symbols.clear();
}

void SymbolBoard::Reap() {
    std::erase_if(m_symbols, [](const std::unique_ptr<CThreadManpu>& s) { return !s->Running(); });
}

}  // namespace mk
