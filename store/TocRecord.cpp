// Index (".mkl") record, little-endian, records back to back with no file header:
//
//   4    marker "SsS1" (53 73 53 31); "SsS0" (53 73 53 30) in the old format
//   4    record length: bytes from the start field up to the trailer (not trusted)
//   4    start        offset of the message block in the data file
//   4    body start   offset of the body (end of the header block)
//   4    body length
//   1    state        received: 0 unread, 1 read, 2 replied; written: 0 not sent, 1 sent
//   1    pet flag
//   1    attachment flag
//   1    received flag (1 received, 0 written here)
//   var  From, To, CC, Subject, Date: zero-terminated (an absent text is the single 0)
//   1    priority     1 to 5, 3 normal
//   -- current format only --
//   1+n  message id: length byte n, then n bytes
//   1    attachment count c (at most 255)
//   var  c zero-terminated attachment names
//   -- both formats --
//   4    trailer "EeE1" (45 65 45 31), not checked
//
// The old format stored the body length one higher and the priority three lower than
// the current one; both are corrected on reading.
#include "store/TocRecord.h"

#include <algorithm>
#include <array>

namespace mk {
namespace {

constexpr std::array<std::uint8_t, 4> kMarkerOld = {0x53, 0x73, 0x53, 0x30};
constexpr std::array<std::uint8_t, 4> kMarkerCurrent = {0x53, 0x73, 0x53, 0x31};
constexpr std::array<std::uint8_t, 4> kTrailer = {0x45, 0x65, 0x45, 0x31};

// Start, body start, body length, four flags, five text terminators, priority, i.e.
// the fixed bytes between the record length and the id.
constexpr std::uint32_t kFixedRecordBytes = 22;

std::string_view UpToZero(std::string_view text) {
    return text.substr(0, std::min(text.find('\0'), text.size()));
}

std::size_t WrittenAttachmentCount(const CTOC& entry) {
    return std::min(entry.Attachments().size(), CTOC::kMaxWrittenAttachments);
}

void WriteText(ByteWriter& writer, const std::optional<std::string>& text) {
    writer.cstr(text ? UpToZero(*text) : std::string_view());
}

std::size_t TextBytes(const std::optional<std::string>& text) {
    return text ? UpToZero(*text).size() : 0;
}

}  // namespace

std::string CTOC::CutAtZero(std::string_view text) {
    return std::string(UpToZero(text));
}

void CTOC::SetMessageId(std::string_view id) {
    m_messageId.assign(id.substr(0, std::min(id.size(), kMaxIdBytes)));
}

void CTOC::SetAttachments(std::vector<std::string> names) {
    for (auto& name : names)
        name = CutAtZero(name);
    m_attachments = std::move(names);
}

std::uint32_t CTOC::MessageSize() const {
    if (m_start >= m_bodyStart)
        return 0;
    return m_bodyStart + m_bodyLength - m_start;
}

int CTOC::StatusIcon() const {
    int icon = m_state;
    if (m_receivedFlag == 0) {
        if (m_state == TocState::kSent)
            icon = 0;
        else if (m_state == TocState::kNotSent)
            icon = 1;
    }
    if (m_petFlag == 1)
        icon += 3;
    return icon;
}

int CTOC::PriorityIcon() const {
    if (m_format == TocFormat::kOld || m_format == TocFormat::kCurrent)
        return static_cast<int>(m_priority) - 1;
    return 2;
}

std::uint32_t CTOC::RecordLength() const {
    std::size_t length = kFixedRecordBytes + TextBytes(m_from) + TextBytes(m_to) + TextBytes(m_cc) +
                         TextBytes(m_subject) + TextBytes(m_date) +
                         std::min(m_messageId.size(), kMaxIdBytes) + 2;
    const std::size_t count = WrittenAttachmentCount(*this);
    for (std::size_t i = 0; i < count; ++i)
        length += UpToZero(m_attachments[i]).size() + 1;
    return static_cast<std::uint32_t>(length);
}

std::ostream& operator<<(std::ostream& os, const CTOC& e) {
    auto text = [](const std::optional<std::string>& t) { return t ? "\"" + *t + "\"" : "-"; };
    os << "CTOC{start " << e.Start() << ", body " << e.BodyStart() << "+" << e.BodyLength()
       << ", state " << int(e.State()) << ", pet " << int(e.PetFlag()) << ", attach "
       << int(e.AttachmentFlag()) << ", received " << int(e.ReceivedFlag()) << ", from "
       << text(e.From()) << ", to " << text(e.To()) << ", cc " << text(e.CC()) << ", subject "
       << text(e.Subject()) << ", date " << text(e.Date()) << ", priority " << int(e.Priority())
       << ", id \"" << e.MessageId() << "\", attachments [";
    for (std::size_t i = 0; i < e.Attachments().size(); ++i)
        os << (i ? ", " : "") << e.Attachments()[i];
    return os << "], format " << int(e.Format()) << "}";
}

Result<CTOC> ReadTocRecord(ByteReader& reader) {
    TocFormat format;
    for (;;) {
        auto word = MK_TRY(reader.bytes(4, "record marker"));
        if (std::equal(word.begin(), word.end(), kMarkerCurrent.begin())) {
            format = TocFormat::kCurrent;
            break;
        }
        if (std::equal(word.begin(), word.end(), kMarkerOld.begin())) {
            format = TocFormat::kOld;
            break;
        }
    }

    CTOC entry;
    entry.SetFormat(format);
    MK_TRY(reader.u32le("record length"));  // not trusted: the fields say where they end
    entry.SetStart(MK_TRY(reader.u32le("start")));
    entry.SetBodyStart(MK_TRY(reader.u32le("body start")));
    entry.SetBodyLength(MK_TRY(reader.u32le("body length")));
    entry.SetState(MK_TRY(reader.u8("state")));
    entry.SetPetFlag(MK_TRY(reader.u8("pet flag")));
    entry.SetAttachmentFlag(MK_TRY(reader.u8("attachment flag")));
    entry.SetReceivedFlag(MK_TRY(reader.u8("received flag")));
    entry.SetFrom(MK_TRY(reader.cstr("From", kMaxTocText)));
    entry.SetTo(MK_TRY(reader.cstr("To", kMaxTocText)));
    entry.SetCC(MK_TRY(reader.cstr("CC", kMaxTocText)));
    entry.SetSubject(MK_TRY(reader.cstr("Subject", kMaxTocText)));
    entry.SetDate(MK_TRY(reader.cstr("Date", kMaxTocText)));
    entry.SetPriority(MK_TRY(reader.u8("priority")));

    if (format == TocFormat::kOld) {
        // An old body length of 0 cannot be one too high; keep it rather than wrap to 4 GB.
        if (entry.BodyLength() > 0)
            entry.SetBodyLength(entry.BodyLength() - 1);
        entry.SetPriority(static_cast<std::uint8_t>(entry.Priority() + 3));
    } else {
        entry.SetMessageId(MK_TRY(reader.pstr("message id")));
        const std::uint8_t count = MK_TRY(reader.u8("attachment count"));
        // Each name takes at least its 0 byte: a count beyond what is left is cut short.
        if (count > reader.remaining())
            return Error::At("truncated data: attachment names", reader.position());
        std::vector<std::string> names;
        names.reserve(count);
        for (std::uint8_t i = 0; i < count; ++i)
            names.push_back(MK_TRY(reader.cstr("attachment name", kMaxTocText)));
        entry.SetAttachments(std::move(names));
    }
    // The trailer is not checked; a record that lost only (part of) its trailer to a cut
    // write still has every field and is kept.
    (void)reader.bytes(std::min<std::size_t>(4, reader.remaining()), "trailer");
    return entry;
}

void WriteTocRecord(ByteWriter& writer, const CTOC& entry) {
    writer.bytes(kMarkerCurrent);
    writer.u32le(entry.RecordLength());
    writer.u32le(entry.Start());
    writer.u32le(entry.BodyStart());
    writer.u32le(entry.BodyLength());
    writer.u8(entry.State());
    writer.u8(entry.PetFlag());
    writer.u8(entry.AttachmentFlag());
    writer.u8(entry.ReceivedFlag());
    WriteText(writer, entry.From());
    WriteText(writer, entry.To());
    WriteText(writer, entry.CC());
    WriteText(writer, entry.Subject());
    WriteText(writer, entry.Date());
    writer.u8(entry.Priority());
    writer.pstr(std::string_view(entry.MessageId())
                    .substr(0, std::min(entry.MessageId().size(), CTOC::kMaxIdBytes)));
    const std::size_t count = WrittenAttachmentCount(entry);
    writer.u8(static_cast<std::uint8_t>(count));
    for (std::size_t i = 0; i < count; ++i)
        writer.cstr(UpToZero(entry.Attachments()[i]));
    writer.bytes(kTrailer);
}

}  // namespace mk
