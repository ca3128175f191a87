// CTOC: one index entry of a drawer (offsets of the message in the data file and its
// summary), and its record in the ".mkl" index file. Layout comment in TocRecord.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "base/ByteReader.h"
#include "base/ByteWriter.h"
#include "base/Result.h"

namespace mk {

// Record formats: old records are converted when read, writing always uses the current.
enum class TocFormat : std::uint8_t { kOld = 0, kCurrent = 1 };

// States of the state byte.
namespace TocState {
inline constexpr std::uint8_t kUnread = 0;  // received mail
inline constexpr std::uint8_t kRead = 1;
inline constexpr std::uint8_t kReplied = 2;
inline constexpr std::uint8_t kNotSent = 0;  // written mail
inline constexpr std::uint8_t kSent = 1;
}  // namespace TocState

class CTOC {
  public:
    // Ids are length-prefixed on disk: one length byte.
    static constexpr std::size_t kMaxIdBytes = 255;
    // At most this many attachment names are written; the count is one byte.
    static constexpr std::size_t kMaxWrittenAttachments = 255;

    // All strings absent, current format, empty id, no attachments, normal priority.
    CTOC() = default;

    bool operator==(const CTOC&) const = default;

    std::uint32_t Start() const { return m_start; }
    void SetStart(std::uint32_t v) { m_start = v; }
    std::uint32_t BodyStart() const { return m_bodyStart; }
    void SetBodyStart(std::uint32_t v) { m_bodyStart = v; }
    std::uint32_t BodyLength() const { return m_bodyLength; }
    void SetBodyLength(std::uint32_t v) { m_bodyLength = v; }
    std::uint8_t State() const { return m_state; }
    void SetState(std::uint8_t v) { m_state = v; }
    std::uint8_t PetFlag() const { return m_petFlag; }
    void SetPetFlag(std::uint8_t v) { m_petFlag = v; }
    std::uint8_t AttachmentFlag() const { return m_attachmentFlag; }
    void SetAttachmentFlag(std::uint8_t v) { m_attachmentFlag = v; }
    std::uint8_t ReceivedFlag() const { return m_receivedFlag; }
    void SetReceivedFlag(std::uint8_t v) { m_receivedFlag = v; }
    std::uint8_t Priority() const { return m_priority; }
    void SetPriority(std::uint8_t v) { m_priority = v; }
    TocFormat Format() const { return m_format; }
    void SetFormat(TocFormat v) { m_format = v; }

    // Absent until set; the header block of written mail tells an absent CC from an
    // empty one. Setters keep the text up to its first 0 byte, since the record stores
    // each text zero-terminated and a 0 inside would shift every later field.
    const std::optional<std::string>& From() const { return m_from; }
    const std::optional<std::string>& To() const { return m_to; }
    const std::optional<std::string>& CC() const { return m_cc; }
    const std::optional<std::string>& Subject() const { return m_subject; }
    const std::optional<std::string>& Date() const { return m_date; }
    void SetFrom(std::string_view text) { m_from = CutAtZero(text); }
    void SetTo(std::string_view text) { m_to = CutAtZero(text); }
    void SetCC(std::string_view text) { m_cc = CutAtZero(text); }
    void SetSubject(std::string_view text) { m_subject = CutAtZero(text); }
    void SetDate(std::string_view text) { m_date = CutAtZero(text); }

    // The id is the entry's key; longer ids are cut to what the record can hold.
    const std::string& MessageId() const { return m_messageId; }
    void SetMessageId(std::string_view id);
    bool HasId(std::string_view id) const { return m_messageId == id; }

    // One name per attachment (for written mail the full path of each attached file);
    // empty means the entry has no list.
    const std::vector<std::string>& Attachments() const { return m_attachments; }
    void SetAttachments(std::vector<std::string> names);

    // Block size in the data file: body start + body length - start when start lies
    // below body start, else 0.
    std::uint32_t MessageSize() const;
    // List images: received mail shows its state (0 unread, 1 read, 2 replied); written
    // mail 0 when sent, 1 when not sent, 2 for state 2; 3 more when a pet came or goes
    // with it. Other states are shown as they stand.
    int StatusIcon() const;
    int PriorityIcon() const;

    // Bytes from the start field up to the trailer, as stored in the record.
    std::uint32_t RecordLength() const;

  private:
    static std::string CutAtZero(std::string_view text);

    std::uint32_t m_start = 0;
    std::uint32_t m_bodyStart = 0;
    std::uint32_t m_bodyLength = 0;
    std::uint8_t m_state = 0;
    std::uint8_t m_petFlag = 0;
    std::uint8_t m_attachmentFlag = 0;
    std::uint8_t m_receivedFlag = 0;
    std::optional<std::string> m_from;
    std::optional<std::string> m_to;
    std::optional<std::string> m_cc;
    std::optional<std::string> m_subject;
    std::optional<std::string> m_date;
    std::uint8_t m_priority = 3;
    std::string m_messageId;
    std::vector<std::string> m_attachments;
    TocFormat m_format = TocFormat::kCurrent;
};

std::ostream& operator<<(std::ostream& os, const CTOC& entry);

// Longest text a record may hold. No mail summary comes near it; it stops a file without
// 0 bytes from being taken as one huge text.
inline constexpr std::size_t kMaxTocText = 1024 * 1024;

// Reads the next record from the reader's position. Bytes before a record marker are
// skipped in 4-byte steps from the starting position; a marker that is not on that
// 4-byte grid is not seen. On success the reader stands after the record's trailer (or
// at the end of the data when the trailer is cut short: the record itself is whole).
// Old-format records come back converted (body length one less, priority three more)
// with an empty id, which the caller must give them. An error names the field that ran
// out (or the missing marker) and its offset; the reader's position is then undefined.
Result<CTOC> ReadTocRecord(ByteReader& reader);

// Appends the entry's record in the current format.
void WriteTocRecord(ByteWriter& writer, const CTOC& entry);

}  // namespace mk
