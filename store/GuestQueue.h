// The guest queue: visiting pets that arrived with received mail, waiting in arrival
// order to be shown one after the other.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "base/Result.h"
#include "pet/PetProperty.h"
#include "store/TocRecord.h"

namespace mk {

// One waiting visitor and what came with it.
struct CGuestItem {
    CPetProperty pet;
    CTOC entry;          // the carrying message's index entry, as the parser made it
    std::string mailer;  // the message's X-Mailer text
    int language = 0;    // the sender's language id the parser found (0: none named)
};

class CGuestArray {
  public:
    // A visit lasts minutes; more waiting guests than this are a flood of pet mail, not
    // visitors anyone will see, and each one holds a pet record in memory.
    static constexpr std::size_t kMaxWaiting = 1000;

    // Appends a visitor. Fails with "Couldn't Create Item." when the queue is full.
    Status Enqueue(const CPetProperty& pet, const CTOC& entry, std::string_view mailer,
                   int language);
    bool HasRoom() const { return m_items.size() < kMaxWaiting; }

    // The number of waiting guests, which the rest of the program reads as the number of
    // pending visits.
    int Count() const { return static_cast<int>(m_items.size()); }
    // True while a guest is being shown.
    bool Busy() const { return m_busy; }
    void SetBusy(bool busy) { m_busy = busy; }
    // The next visitor, or nullptr.
    const CGuestItem* Head() const { return m_items.empty() ? nullptr : &m_items.front(); }
    // The own pet's record as it was when the queue was last processed.
    const std::optional<CPetProperty>& OwnPetSnapshot() const { return m_ownPet; }
    void SetOwnPetSnapshot(const CPetProperty& pet) { m_ownPet = pet; }

  private:
    std::deque<CGuestItem> m_items;
    bool m_busy = false;
    std::optional<CPetProperty> m_ownPet;
};

}  // namespace mk
