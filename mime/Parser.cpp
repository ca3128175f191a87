#include "mime/Parser.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>

#include "mime/AppleDouble.h"
#include "mime/AsciiCase.h"
#include "mime/AttachmentName.h"
#include "mime/AttachmentSaver.h"
#include "mime/Base64.h"
#include "mime/CharsetMarker.h"
#include "mime/CodePageConvert.h"
#include "mime/HeaderFields.h"
#include "mime/HeaderText.h"
#include "mime/JapaneseCodes.h"
#include "mime/PartSearch.h"
#include "mime/QuotedPrintable.h"

namespace mk::mime {

namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kNoticePrefix = "MossKit>>>>>";

// The header block and body of one part. The header ends with the CR LF before the first
// empty line. Without an empty line the header is the first byte and the body starts at
// the fourth, which is how earlier editions read such text.
struct HeaderAndBody {
    std::string_view header;
    std::string_view body;
};

HeaderAndBody SplitHeader(std::string_view text) {
    // A part that opens with an empty line has no header at all (MIME allows that); taken
    // by the rule below, its first line would vanish into a one-byte header.
    if (text.starts_with(kCrLf))
        return {std::string_view(), text.substr(2)};
    const std::size_t blank = text.substr(0, kMaxHeaderBytes + 2).find("\r\n\r\n");
    if (blank != std::string_view::npos && blank + 2 <= kMaxHeaderBytes)
        return {text.substr(0, blank + 2), text.substr(blank + 4)};
    if (text.size() > kMaxHeaderBytes) {
        // Over the limit: the header ends after the last line end inside it.
        const std::size_t cut = text.substr(0, kMaxHeaderBytes).rfind(kCrLf);
        const std::size_t end = cut == std::string_view::npos ? kMaxHeaderBytes : cut + 2;
        return {text.substr(0, end), text.substr(end)};
    }
    return {text.substr(0, std::min<std::size_t>(1, text.size())),
            text.size() > 3 ? text.substr(3) : std::string_view()};
}

// The boundary named in a header, upper-cased: after "BOUNDARY=", to the closing quote
// when quoted, else to the next CR.
std::string BoundaryOf(std::string_view header) {
    constexpr std::string_view kKey = "BOUNDARY=";
    const std::size_t at = FindNoCase(header, kKey);
    if (at == std::string_view::npos)
        return {};
    std::string_view rest = header.substr(at + kKey.size());
    std::size_t end;
    if (!rest.empty() && rest[0] == '"') {
        rest.remove_prefix(1);
        end = rest.find('"');
    } else {
        end = rest.find('\r');
    }
    return UpperAscii(rest.substr(0, end));
}

bool IsLineSpace(char c) {
    return c == '\r' || c == '\n' || c == ' ' || c == '\t';
}

// Base64 as attachments arrive: every CR LF CR LF is dropped and so are line ends before
// the first line (blank lines would end the decoding), and a missing final CR LF is added
// (the decoder expects every line to end in one). A body of nothing but white space is an
// empty file. Nothing when the decoder finds a line that yields no bytes.
std::optional<std::string> DecodeBase64Body(std::string_view body) {
    if (std::all_of(body.begin(), body.end(), IsLineSpace))
        return std::string();
    while (!body.empty() && (body.front() == '\r' || body.front() == '\n'))
        body.remove_prefix(1);
    if (body.ends_with(kCrLf) && body.find("\r\n\r\n") == std::string_view::npos) {
        // The usual case: decoded straight from the message, without a cleaned copy.
        auto decoded = Base64Decode(body);
        if (!decoded)
            return std::nullopt;
        return std::move(decoded).value();
    }
    std::string text;
    text.reserve(body.size() + 2);
    std::size_t i = 0;
    while (i < body.size()) {
        const std::size_t blank = body.find("\r\n\r\n", i);
        const std::size_t end = blank == std::string_view::npos ? body.size() : blank;
        text.append(body.substr(i, end - i));
        i = blank == std::string_view::npos ? body.size() : blank + 4;
    }
    if (text.size() < 2 || text.compare(text.size() - 2, 2, kCrLf) != 0)
        text.append(kCrLf);
    auto decoded = Base64Decode(text);
    if (!decoded)
        return std::nullopt;
    return std::move(decoded).value();
}

// The content of a body as its transfer encoding says: quoted-printable and base64 are
// undone into storage, anything else is the body itself, byte for byte (not copied: an
// attachment may be most of a very large message). Nothing when base64 cannot be decoded.
std::optional<std::string_view> TransferDecode(std::string_view body, TransferEncoding encoding,
                                               std::string& storage) {
    switch (encoding) {
        case TransferEncoding::kQuotedPrintable:
            storage = QuotedPrintableDecode(body);
            return storage;
        case TransferEncoding::kBase64:
            if (auto decoded = DecodeBase64Body(body)) {
                storage = std::move(*decoded);
                return storage;
            }
            return std::nullopt;
        default:
            return body;
    }
}

std::string_view AsText(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

CProcMailBody2::CProcMailBody2(ParserSettings settings) : m_settings(std::move(settings)) {}

void CProcMailBody2::Parse(std::string message) {
    m_message = std::move(message);
    ParsePart(m_message, false);
}

void CProcMailBody2::ParsePart(std::string_view text, bool nested) {
    const HeaderAndBody split = SplitHeader(text);
    std::string header = m_settings.interfaceLanguage == 1041 ? ToSjisByDetection(split.header)
                                                              : std::string(split.header);
    CMailPart& part = AddPart(std::move(header));
    const std::string_view partHeader = part.header;

    const bool multipart = ContainsNoCase(partHeader, "CONTENT-TYPE: MULTIPART");
    const std::string boundary = multipart ? BoundaryOf(partHeader) : std::string();

    if (!nested) {
        rootMessagePart = &part;
        topLevelMultipart = multipart;
        topLevelBoundary = boundary;
        hasMimeVersion = ContainsNoCase(partHeader, "MIME-VERSION:");
        const std::string unfolded = UnfoldHeader(partHeader);
        xMailer = FindHeaderField(unfolded, "x-mailer: ");
        senderIsMossKit = IsMossKitMailer(xMailer);
        summary = SummarizeHeader(partHeader);
    }

    if (multipart && part.depth < kMaxPartDepth && boundary.size() <= kMaxBoundaryBytes)
        SplitMultipart(part, split.body, boundary);
    else
        part.body = split.body;
    MoveUp();
}

void CProcMailBody2::SplitMultipart(CMailPart& container, std::string_view body,
                                    std::string_view boundary) {
    const std::string opening = "--" + std::string(boundary) + "\r\n";
    const std::string next = "\r\n--" + std::string(boundary);
    std::string_view rest = body;
    while (!rest.empty()) {
        const std::size_t open = FindNoCase(rest, opening);
        if (open == std::string_view::npos)
            break;
        rest.remove_prefix(open);  // the preamble goes
        const std::size_t end = FindNoCase(rest, next, opening.size());
        if (end == std::string_view::npos)
            break;
        // Past the part limit the remaining parts stay in the container's body.
        if (PartCount() >= kMaxParts)
            break;
        ParsePart(rest.substr(opening.size(), end - opening.size()), true);
        rest.remove_prefix(end);
    }
    const std::size_t close = FindNoCase(rest, next + "--");
    if (close != std::string_view::npos)
        rest = rest.substr(0, close);
    container.body = rest;
}

std::string CProcMailBody2::DisplayText() {
    std::string out;
    if (rootMessagePart)
        AppendTree(rootMessagePart, out);
    return out;
}

void CProcMailBody2::AppendTree(const CMailPart* first, std::string& out) {
    // Siblings in a loop, children by recursion: the depth is bounded by kMaxPartDepth,
    // the number of siblings is not.
    for (const CMailPart* part = first; part; part = part->nextSibling) {
        const PartClass c = ClassifyPart(part->header);
        if (c.senderLanguage)
            senderLanguage = *c.senderLanguage;
        AppendPart(*part, c, out);
        // An AppleDouble container's children were consumed as one file.
        if (c.kind != PartKind::kAppleDouble)
            AppendTree(part->firstChild, out);
    }
}

void CProcMailBody2::AppendPart(const CMailPart& part, const PartClass& c, std::string& out) {
    std::string_view body = part.body;
    std::string decoded;
    // A text part marked as attachment keeps its encoded body here; saving decodes it.
    if (c.isText && !c.isAttachment && c.encoding == TransferEncoding::kQuotedPrintable) {
        decoded = QuotedPrintableDecode(body);
        body = decoded;
    } else if (c.isText && !c.isAttachment && c.encoding == TransferEncoding::kBase64) {
        if (auto d = DecodeBase64Body(body)) {
            decoded = std::move(*d);
            body = decoded;
        }
    }

    switch (c.kind) {
        case PartKind::kTextIso2022Jp:
            decoded =
                c.encoding == TransferEncoding::k7Bit ? JisToSjis(body) : ToSjisByDetection(body);
            body = decoded;
            break;
        case PartKind::kTextOther:
            decoded = ToSjisByDetection(body);
            body = decoded;
            break;
        case PartKind::kTextUsAscii:
        case PartKind::kTextIso8859_1:
        case PartKind::kTextGb2312:
        case PartKind::kTextBig5:
        case PartKind::kTextUtf8:
            break;  // marked for display when the mail is opened
        case PartKind::kMultipart:
            out.append(body);
            break;
        case PartKind::kAppleDouble:
            AppendAppleDouble(part, out);
            break;
        case PartKind::kAppleSingle:
            AppendAppleSingle(part, out);
            break;
        case PartKind::kPet:
            if (!petPartFound)
                petPartText = std::string(part.body);
            petPartFound = true;
            break;
        case PartKind::kFile:
            SaveFile(AttachmentNameFromHeader(part.header),
                     TransferDecode(body, c.encoding, decoded), part.body, out);
            break;
    }

    if (!c.isText)
        return;
    if (c.isAttachment) {
        SaveFile(AttachmentNameFromHeader(part.header), TransferDecode(body, c.encoding, decoded),
                 part.body, out);
    } else {
        out.append(body);
        out.append(kCrLf);
    }
}

void CProcMailBody2::AppendAppleDouble(const CMailPart& part, std::string& out) {
    const CMailPart* header = part.firstChild;
    const CMailPart* data = header ? header->nextSibling : nullptr;
    if (!data)
        return;
    std::string name;
    if (auto bytes = DecodeBase64Body(header->body)) {
        if (auto entries = ReadAppleFile(AsBytes(*bytes)); entries && entries->realName)
            name = *entries->realName;
    }
    if (name.empty())
        name = kUntitledName;
    // The data fork is decoded by its own transfer encoding; senders use base64.
    const PartClass dataClass = ClassifyPart(data->header);
    std::string storage;
    SaveFile(name, TransferDecode(data->body, dataClass.encoding, storage), data->body, out);
}

void CProcMailBody2::AppendAppleSingle(const CMailPart& part, std::string& out) {
    std::optional<std::string_view> content;
    std::string name;
    const std::optional<std::string> bytes = DecodeBase64Body(part.body);
    if (bytes) {
        if (auto entries = ReadAppleFile(AsBytes(*bytes))) {
            if (entries->realName)
                name = *entries->realName;
            content = entries->dataFork ? AsText(*entries->dataFork) : std::string_view();
        }
    }
    if (name.empty())
        name = kUntitledName;
    SaveFile(name, content, part.body, out);
}

void CProcMailBody2::SaveFile(std::string_view name, std::optional<std::string_view> content,
                              std::string_view fallback, std::string& out) {
    if (!content || m_settings.attachmentsFolder.empty()) {
        out.append(fallback);
        return;
    }
    AttachmentSaver saver(m_settings.attachmentsFolder, m_settings.desktopFolder,
                          CodePageOfLanguage(m_settings.interfaceLanguage));
    auto saved = saver.Save(name, *content);
    if (!saved) {
        out.append(fallback);
        return;
    }
    attachmentsSaved = true;
    const std::string_view marker = MarkerOfLanguage(m_settings.interfaceLanguage);
    const AttachmentNoticeTexts& texts = m_settings.notice;
    out.append(kCrLf);
    out.append(marker).append(kNoticePrefix).append(texts.savedAs).append(*saved);
    out.append(texts.saved).append(kCrLf);
    out.append(marker).append(kNoticePrefix).append(m_settings.attachmentsFolder);
    out.append(texts.inFolder).append(kCrLf);
    savedAttachments.push_back(std::move(saved).value());
}

std::string CProcMailBody2::DecodedHeaderBlock() const {
    if (!rootMessagePart)
        return {};
    return DecodeHeaderText(UnfoldHeader(rootMessagePart->header));
}

}  // namespace mk::mime
