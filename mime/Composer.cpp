#include "mime/Composer.h"

#include <cstdint>

#include "mime/Base64.h"
#include "mime/BodyLines.h"
#include "mime/CharsetMarker.h"
#include "mime/CodePageConvert.h"
#include "mime/HeaderText.h"
#include "mime/JapaneseCodes.h"

namespace mk::mime {

namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kDelimiter = "--***kiritorisen***\r\n";
constexpr std::string_view kClosing = "--***kiritorisen***--\r\n";
constexpr std::string_view kBoundary = "\"***kiritorisen***\"";
constexpr std::string_view kMailer = "X-Mailer: MossKit for Windows ver. 2.11\r\n";
constexpr std::string_view kPetPartHeader =
    "Content-Type: application/x-mosskit; name=\"temp.mkd\"; x-mac-type=\"70444154\"; "
    "x-mac-creator=\"74417441\"\r\n"
    "Content-Transfer-Encoding: base64\r\n"
    "Content-Disposition: inline\r\n"
    "Content-Description: Following data is used by MossKit(tm) mailer for its PetData.";
// What the end of a message needs besides the signature itself: part headers, the
// closing delimiter and line ends.
constexpr std::size_t kTailRoom = 1024;
constexpr std::size_t kNoCapacityLimit = static_cast<std::size_t>(-1);

bool EndsWithCrLf(std::string_view s) {
    return s.size() >= 2 && s.substr(s.size() - 2) == kCrLf;
}

bool HasHighByte(std::string_view s) {
    for (char c : s)
        if (static_cast<std::uint8_t>(c) >= 0x80)
            return true;
    return false;
}

bool IsSingleByteCodePage(int codePage) {
    return codePage != 932 && codePage != 936 && codePage != 949 && codePage != 950;
}

// A name goes into a quoted header parameter as it stands, so it must be plain ASCII
// without control bytes (a line end would start a header of its own), quotes or
// backslashes.
std::size_t FirstUnsendableByte(std::string_view name) {
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto b = static_cast<std::uint8_t>(name[i]);
        if (b < 0x20 || b >= 0x7F || b == '"' || b == '\\')
            return i;
    }
    return std::string_view::npos;
}

// A header value holds no line end of its own: a Subject taken over from received mail
// (where an encoded word may decode to CR LF) must not add header lines to ours.
std::string OneLine(std::string_view value) {
    std::string out(value);
    for (char& c : out)
        if (c == '\r' || c == '\n')
            c = ' ';
    return out;
}

std::string TextPartHeader(const CharsetLabel& label) {
    std::string h(kDelimiter);
    h.append("Content-Type: text/plain; charset=").append(label.charset).append(kCrLf);
    h.append("Content-Transfer-Encoding: ").append(label.transferEncoding).append(kCrLf);
    h.append(kCrLf);
    return h;
}

// Text labelled ISO-2022-JP must be ISO-2022-JP on the wire, not the Shift_JIS the
// program holds; single-byte katakana has no place there and is widened first.
std::string ToWireText(std::string text, const CharsetLabel& label) {
    if (label.mixed || label.charset != "ISO-2022-JP")
        return text;
    return SjisToJis(WidenHalfwidthKana(text), kNoCapacityLimit);
}

// The code page of the text under a label: a single character set names its own, so its
// double-byte characters are kept whole whatever the system's code page.
int TextCodePage(const CharsetLabel& label, int systemCodePage) {
    if (label.mixed)
        return systemCodePage;
    if (label.charset == "ISO-2022-JP")
        return 932;
    if (label.charset == "GB2312")
        return 936;
    if (label.charset == "BIG5")
        return 950;
    return systemCodePage;
}

}  // namespace

std::string_view SignatureMarkerOf(int systemLanguage) {
    return MarkerOfLanguage(systemLanguage);
}

std::string_view PetLanguageTagOf(int systemLanguage) {
    switch (systemLanguage) {
        case 1041:
            return "0x411";
        case 1028:
            return "0x404";
        case 2052:
            return "0x804";
        case 1031:
            return "0x407";
        default:
            return {};
    }
}

CharsetLabel ChooseCharsetLabel(std::string_view body, std::string_view signature,
                                int systemLanguage) {
    std::string detection(body);
    if (!signature.empty())
        detection.append(SignatureMarkerOf(systemLanguage));
    const bool sjis = detection.find(kMarkerShiftJis) != std::string::npos;
    const bool gb = detection.find(kMarkerGb2312) != std::string::npos;
    const bool big5 = detection.find(kMarkerBig5) != std::string::npos;
    const int found = int{sjis} + int{gb} + int{big5};
    if (found > 1)
        return {"ISO-8859-1", "7bit", true};
    if (sjis)
        return {"ISO-2022-JP", "7bit", false};
    if (gb)
        return {"GB2312", "8bit", false};
    if (big5)
        return {"BIG5", "8bit", false};
    if (IsSingleByteCodePage(CodePageOfLanguage(systemLanguage)) &&
        (HasHighByte(body) || HasHighByte(signature)))
        return {"ISO-8859-1", "8bit", false};
    return {"US-ASCII", "7bit", false};
}

Result<std::string> CMakeMailBody2::Compose(const ComposeEnvironment& env) const {
    const CMailObject& mail = m_mail;
    const int language = env.systemLanguage;
    const bool japanese = language == 1041;
    const CharsetLabel label = ChooseCharsetLabel(mail.body, mail.signature, language);
    const int codePage = TextCodePage(label, CodePageOfLanguage(language));
    const MailStamp stamp = env.stamp ? *env.stamp : MailStamp::Now();
    const bool multipart = mail.carriesPet || mail.hasAttachments;
    std::string out;

    // Header block.
    {
        const std::string name =
            OneLine(japanese ? WidenHalfwidthKana(mail.senderName) : mail.senderName);
        std::string subject = OneLine(mail.subject);
        if (japanese && !subject.empty())
            subject = WidenHalfwidthKana(subject);
        std::string h;
        h.append("From: ")
            .append(EncodeHeaderText(OneLine(mail.senderAddress) + " (" + name + ")",
                                     HeaderForm::From, language))
            .append(kCrLf);
        h.append("To: ").append(OneLine(mail.to)).append(kCrLf);
        h.append("Cc: ").append(OneLine(mail.cc)).append(kCrLf);
        h.append("Subject: ")
            .append(EncodeHeaderText(subject, HeaderForm::Subject, language))
            .append(kCrLf);
        h.append("Date: ").append(FormatDateValue(stamp)).append(kCrLf);
        h.append("Message-ID: ").append(FormatMessageId(stamp, mail.senderAddress)).append(kCrLf);
        if (mail.priority != 3)
            h.append("X-Priority: ").append(std::to_string(mail.priority)).append(kCrLf);
        h.append("Mime-Version: 1.0\r\n");
        if (multipart)
            h.append("Content-Type: multipart/mixed; charset=")
                .append(label.charset)
                .append("; boundary=")
                .append(kBoundary)
                .append(kCrLf);
        else
            h.append("Content-Type: text/plain; charset=").append(label.charset).append(kCrLf);
        h.append("Content-Transfer-Encoding: ").append(label.transferEncoding).append(kCrLf);
        h.append(kMailer);
        if (mail.messageKind != 0 && mail.messageKind != 3)
            h.append("X-MossKit-Message: ").append(std::to_string(mail.messageKind)).append(kCrLf);
        h.append(kCrLf);
        AppendDotStuffed(out, h);
    }

    // First text part.
    {
        std::string text = label.mixed ? mail.body : DeleteMarkers(mail.body);
        if (!multipart || !EndsWithCrLf(text))
            text.append(kCrLf);
        text = ToWireText(WrapBodyLines(text, codePage), label);
        if (multipart)
            text = TextPartHeader(label) + text + std::string(kCrLf);
        AppendDotStuffed(out, text);
    }

    // The pet part, or else the attachments.
    if (mail.carriesPet && mail.petRecord) {
        std::string part(kDelimiter);
        part.append(kPetPartHeader).append(PetLanguageTagOf(language)).append("\r\n\r\n");
        part.append(*mail.petRecord).append(kCrLf);
        AppendDotStuffed(out, part);
    } else if (mail.hasAttachments && !mail.attachmentPaths.empty()) {
        if (!env.host)
            return Error{"compose: no way to read attachments", std::nullopt};
        for (std::size_t i = 0; i < mail.attachmentPaths.size(); ++i) {
            std::string path = mail.attachmentPaths[i];
            std::string name =
                i < mail.attachmentNames.size() ? mail.attachmentNames[i] : FileNameOfPath(path);
            while (!env.host->FileExists(path)) {
                auto chosen = env.host->AskForMissingFile(path);
                if (!chosen)
                    return Error{"compose: attachment not found: " + path, std::nullopt};
                path = *chosen;
                name = FileNameOfPath(path);
            }
            // Every new name is examined from its start: a byte the user left in front of
            // the place that was asked about must not slip through.
            while (FirstUnsendableByte(name) != std::string_view::npos) {
                auto renamed = env.host->AskForNewName(name);
                if (!renamed)
                    return Error{"compose: attachment name is not plain ASCII: " + name,
                                 std::nullopt};
                name = *renamed;
            }
            std::string part(kDelimiter);
            part.append("Content-Type: application/octet-stream; name=\"")
                .append(name)
                .append(
                    "\"\r\nContent-Transfer-Encoding: base64\r\n"
                    "Content-Disposition: attachment\r\n\r\n");
            AppendDotStuffed(out, part);
            auto bytes = env.host->ReadFile(path);
            if (!bytes)
                return bytes.error();
            // Room for the text and the parts after it, so that the message is not
            // copied into a buffer twice its size for a few bytes more.
            out.reserve(out.size() + bytes->size() / 57 * 77 + 80 + kTailRoom +
                        mail.signature.size() * 2);
            AppendBase64Lines(out, *bytes);
            out.append(kCrLf);
        }
    }

    // The signature, always last.
    {
        const std::string_view marker =
            mail.signature.empty() ? std::string_view() : SignatureMarkerOf(language);
        std::string signature = mail.signature;
        if (!EndsWithCrLf(signature))
            signature.append(kCrLf);
        if (japanese)
            signature = WidenHalfwidthKana(signature);
        signature = ToWireText(WrapBodyLines(signature, codePage), label);
        std::string part;
        if (multipart)
            part = TextPartHeader(label);
        if (label.mixed)
            part.append(marker);
        part.append(signature);
        if (multipart)
            part.append(kCrLf).append(kClosing);
        AppendDotStuffed(out, part);
    }
    return out;
}

}  // namespace mk::mime
