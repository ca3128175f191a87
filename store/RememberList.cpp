/*
 * Builds and keeps the remember records. The two factories each fill one side. The list owns each
 * record through a unique_ptr, so a pointer it hands out stays valid until Remove frees that
 * record. MessagesMoved repoints drawers after a move. Every lookup is a linear scan in which the
 * first match wins.
 */
#include "store/RememberList.h"

#include <algorithm>
#include <unordered_set>

namespace mk {

// Only the own side is set, and the id passes through SetOwnId, so it is cut to kMaxIdBytes: a
// 300-byte id keeps its first 255 bytes.
CMailRemenber CMailRemenber::ForOwn(CMailFile* drawer, std::string_view id) {
    CMailRemenber r;
    r.SetOwnDrawer(drawer);
    r.SetOwnId(id);
    return r;
}

CMailRemenber CMailRemenber::ForSource(CMailFile* drawer, std::string_view id) {
    CMailRemenber r;
    r.SetSourceDrawer(drawer);
    r.SetSourceId(id);
    return r;
}

// A null record is not stored and gives nullptr. The returned pointer survives later appends,
// because growing the vector moves only the owning pointers, not the records.
CMailRemenber* CMailRemenberList::Append(std::unique_ptr<CMailRemenber> record) {
    if (!record)
        return nullptr;
    m_records.push_back(std::move(record));
    return m_records.back().get();
}

CMailRemenber* CMailRemenberList::Append(const CMailRemenber& record) {
    return Append(std::make_unique<CMailRemenber>(record));
}

void CMailRemenberList::Remove(const CMailRemenber* record) {
    auto it = std::find_if(m_records.begin(), m_records.end(),
                           [&](const auto& r) { return r.get() == record; });
    if (it != m_records.end())
        m_records.erase(it);
}

// Drawers are not compared, only the two ids.
CMailRemenber* CMailRemenberList::FindByBothIds(const CMailRemenber& record) const {
    for (const auto& r : m_records)
        if (r->OwnId() == record.OwnId() && r->SourceId() == record.SourceId())
            return r.get();
    return nullptr;
}

// An empty id matches every record whose own or source id is empty.
CMailRemenber* CMailRemenberList::FindByEitherId(std::string_view id) const {
    for (const auto& r : m_records)
        if (r->OwnId() == id || r->SourceId() == id)
            return r.get();
    return nullptr;
}

CMailRemenber* CMailRemenberList::At(int index) const {
    if (index < 0 || index >= Count())
        return nullptr;
    return m_records[static_cast<std::size_t>(index)].get();
}

// Empty ids are skipped, so a record with no id on the moving side never follows a move.
int CMailRemenberList::MessagesMoved(RemenberSide side, const CMailFile* from, CMailFile* to,
                                     std::span<const std::string> movedIds) {
    // Every record is checked on its own: two replies to one message (same source id,
    // same empty own id) must both follow the message, which a search for the first
    // record with matching ids would not give.
    const std::unordered_set<std::string> moved(movedIds.begin(), movedIds.end());
    int changed = 0;
    for (const auto& r : m_records) {
        if (side == RemenberSide::kSource) {
            if (r->SourceDrawer() == from && !r->SourceId().empty() && moved.count(r->SourceId())) {
                r->SetSourceDrawer(to);
                ++changed;
            }
        } else if (r->OwnDrawer() == from && !r->OwnId().empty() && moved.count(r->OwnId())) {
            r->SetOwnDrawer(to);
            ++changed;
        }
    }
    return changed;
}

}  // namespace mk
