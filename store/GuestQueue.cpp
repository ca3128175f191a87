/*
 * Adds a visitor to the back of the guest queue, refusing it when kMaxWaiting guests already wait.
 */
#include "store/GuestQueue.h"

namespace mk {

Status CGuestArray::Enqueue(const CPetProperty& pet, const CTOC& entry, std::string_view mailer,
                            int language) {
    if (!HasRoom())
        return Error{"Couldn't Create Item.", std::nullopt};
    m_items.push_back(CGuestItem{pet, entry, std::string(mailer), language});
    return Ok{};
}

}  // namespace mk
