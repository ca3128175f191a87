// The remembered-mail list: for every message being written, where its own stored copy
// lies and which received message it answers (drawer and message id of each), so later
// saves, sends and moves find both again. Kept in memory only.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mk {

class CMailFile;
class TMailWnd;

class CMailRemenber {
  public:
    // Ids are length-prefixed in the store: at most this many bytes.
    static constexpr std::size_t kMaxIdBytes = 255;

    CMailRemenber() = default;
    // Editing a stored message, or storing a new one.
    static CMailRemenber ForOwn(CMailFile* drawer, std::string_view id);
    // Replying to or reading a received message.
    static CMailRemenber ForSource(CMailFile* drawer, std::string_view id);

    bool operator==(const CMailRemenber&) const = default;

    CMailFile* OwnDrawer() const { return m_ownDrawer; }
    void SetOwnDrawer(CMailFile* drawer) { m_ownDrawer = drawer; }
    CMailFile* SourceDrawer() const { return m_sourceDrawer; }
    void SetSourceDrawer(CMailFile* drawer) { m_sourceDrawer = drawer; }
    const std::string& OwnId() const { return m_ownId; }
    void SetOwnId(std::string_view id) { m_ownId = CutId(id); }
    const std::string& SourceId() const { return m_sourceId; }
    void SetSourceId(std::string_view id) { m_sourceId = CutId(id); }
    // The window editing the message; none once it handed the message to the mailer.
    TMailWnd* ComposeWindow() const { return m_composeWindow; }
    void SetComposeWindow(TMailWnd* window) { m_composeWindow = window; }

  private:
    static std::string CutId(std::string_view id) {
        return std::string(id.substr(0, std::min(id.size(), kMaxIdBytes)));
    }

    CMailFile* m_ownDrawer = nullptr;
    CMailFile* m_sourceDrawer = nullptr;
    std::string m_ownId;
    std::string m_sourceId;
    TMailWnd* m_composeWindow = nullptr;
};

// Which side of the records a move between drawers concerns: received mail is answered
// (source side), written mail is the record's own copy.
enum class RemenberSide { kSource, kOwn };

class CMailRemenberList {
  public:
    // Takes the record over; returns it as it now lives in the list.
    CMailRemenber* Append(std::unique_ptr<CMailRemenber> record);
    CMailRemenber* Append(const CMailRemenber& record);
    // Unlinks and frees this very record; nothing when it is not in the list.
    void Remove(const CMailRemenber* record);
    // The first record whose own id and source id both equal the given record's.
    CMailRemenber* FindByBothIds(const CMailRemenber& record) const;
    // The first record whose own id or source id equals id.
    CMailRemenber* FindByEitherId(std::string_view id) const;
    // nullptr past the end.
    CMailRemenber* At(int index) const;
    int Count() const { return static_cast<int>(m_records.size()); }

    // Messages with these ids moved from one drawer to another: every record that named
    // one of them there (by source id for received mail, own id for written mail) now
    // names the destination. Records with the same ids in other drawers stay. Returns
    // how many records changed.
    int MessagesMoved(RemenberSide side, const CMailFile* from, CMailFile* to,
                      std::span<const std::string> movedIds);

  private:
    std::vector<std::unique_ptr<CMailRemenber>> m_records;
};

}  // namespace mk
