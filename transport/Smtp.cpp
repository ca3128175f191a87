/*
 * Runs one SMTP session as a state machine. Connect arms the greeting state, and each reply line
 * the driver hands to OnLine moves OnReply through HELO, MAIL FROM, one RCPT TO per recipient,
 * DATA and the message. SendMail copies the message into m_message and cuts it into line views in
 * m_lines. Transmit then sends those lines in batches while in kTransmitting, followed by the lone
 * dot. Every refusal goes through Fail, which keeps the reply text, asks the driver to close and
 * returns to kIdle.
 */
#include "transport/Smtp.h"

#include "mime/AsciiCase.h"
#include "mime/Composer.h"
#include "mime/MailObject.h"

namespace mk::transport {
namespace {

// The cast keeps bytes of 0x80 and up, which are negative where char is signed, from counting as
// control bytes.
bool HasControlBytes(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return true;
    return false;
}

}  // namespace

std::vector<std::string> CleanRecipients(std::string_view to, std::string_view cc) {
    std::string text(to);
    if (!cc.empty()) {
        text += ',';
        text += cc;
    }
    // The split loop below emits an item only when it meets a comma, so this trailing comma makes
    // it emit the last one too. Example: to "A <a@x>", cc "b@y (Bob)" gives "A<a@x>,b@y," and then
    // the items "a@x" and "b@y".
    text += ',';
    // Spaces, single-byte and the double-byte one of the Japanese code page.
    std::string squeezed;
    squeezed.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ')
            continue;
        if (text[i] == '\x81' && i + 1 < text.size() && text[i + 1] == '\x40') {
            // The pair is dropped as a unit: this step plus the loop's own step pass both bytes.
            ++i;
            continue;
        }
        squeezed += text[i];
    }
    // Comments: from "(" through the next ")"; a "(" never closed goes alone, and a ")"
    // with no "(" before it stays (it cannot hold the loop).
    std::string plain;
    plain.reserve(squeezed.size());
    for (std::size_t i = 0; i < squeezed.size();) {
        if (squeezed[i] != '(') {
            plain += squeezed[i++];
            continue;
        }
        const std::size_t close = squeezed.find(')', i + 1);
        // Example: "a(b)c" gives "ac", while "a(bc" gives "abc" because only the unclosed "(" is
        // dropped.
        i = close == std::string::npos ? i + 1 : close + 1;
    }
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t comma = plain.find(','); comma != std::string::npos;
         start = comma + 1, comma = plain.find(',', start)) {
        // The view points into plain, which outlives the loop; emplace_back copies it into a
        // string.
        std::string_view item(plain.data() + start, comma - start);
        const std::size_t open = item.find('<');
        // Only the first "<" counts. A "<" with no ">" after it leaves the item whole, "<"
        // included.
        if (open != std::string_view::npos) {
            const std::size_t close = item.find('>', open + 1);
            if (close != std::string_view::npos)
                item = item.substr(open + 1, close - open - 1);
        }
        // Doubled commas and an empty "<>" both give empty items.
        if (!item.empty())
            out.emplace_back(item);
    }
    return out;
}

CSMTP::CSMTP(SmtpSettings settings) : m_settings(std::move(settings)) {}

bool CSMTP::Connect() {
    // Connect only resets the state; the driver opens the socket, and the server's greeting
    // arrives through OnLine.
    if (m_state != kIdle)
        return false;
    m_state = kGreeting;
    m_abort = false;
    m_lastError.clear();
    m_lastReply.clear();
    return true;
}

bool CSMTP::Quit(Output& out) {
    // QUIT may go out from any busy state, mid-message included; whatever reply follows ends the
    // session.
    if (m_state == kIdle)
        return false;
    out.Line("QUIT");
    m_state = kQuitSent;
    return true;
}

bool CSMTP::SendMail(std::string_view to, std::string_view cc, std::string_view message,
                     Output& out) {
    // kAccepted is allowed so one connection can carry several mails in turn.
    if (m_state != kReady && m_state != kAccepted)
        return false;
    auto recipients = CleanRecipients(to, cc);
    if (recipients.empty() || HasControlBytes(m_settings.sender))
        return false;
    for (const auto& r : recipients)
        if (HasControlBytes(r))
            return false;
    // Every address is checked before any is stored, so a refused call leaves m_recipients as it
    // was.
    m_recipients.assign(recipients.begin(), recipients.end());

    const std::size_t nul = message.find('\0');
    // With no NUL, find gives npos and substr takes the whole text.
    m_message.assign(message.substr(0, nul));
    m_lines.clear();
    // m_lines views point into m_message, so m_message must not change while lines are pending;
    // both are cleared together on acceptance.
    const std::string_view text(m_message);
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            m_lines.push_back(text.substr(start));
            break;
        }
        m_lines.push_back(text.substr(start, end - start));
        // CR LF counts as one break, and a final break adds no empty line: "a\r\n\r\nb" gives "a",
        // "", "b"; "a\r\n" gives only "a".
        start =
            end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
    m_sent = 0;
    m_sinceProgress = 0;
    m_dataEnded = false;
    m_abort = false;
    m_state = kRecipients;
    out.Line("MAIL FROM:<" + m_settings.sender + ">");
    return true;
}

bool CSMTP::SendMail(mime::CMailObject& mail, const mime::ComposeEnvironment& env, Output& out) {
    auto composed = mail.ComposedMessage(env);
    if (!composed)
        return false;
    return SendMail(mail.to, mail.cc, **composed, out);
}

void CSMTP::OnLine(std::string_view line, bool complete, Output& out) {
    if (m_state == kIdle || m_state == kReady || m_state == kAccepted)
        return;
    // An unterminated or oversized line fails the session; at most 512 bytes of it are kept.
    if (!complete || line.size() > kMaxReplyBytes) {
        m_lastReply.assign(line.substr(0, 512));
        return Fail(line.substr(0, 512), kSmtpFailed, out);
    }
    m_lastReply.assign(ReplyText(line));
    // "250-..." continues a reply; its last line decides.
    if (line.size() >= 4 && line[3] == '-')
        return;
    OnReply(line, out);
}

void CSMTP::OnReply(std::string_view line, Output& out) {
    const bool positive = !line.empty() && line.front() == '2';
    switch (m_state) {
        case kGreeting:
            // On any port but 25 the greeting must also contain "SMTP", in either case.
            if (!positive ||
                (m_settings.port != 25 && mime::UpperAscii(line).find("SMTP") == std::string::npos))
                return Fail(line, kSmtpFailed, out);
            out.Line("HELO " + m_settings.localAddress);
            m_state = kHeloSent;
            return;
        case kHeloSent:
            if (!positive)
                return Fail(line, kSmtpFailed, out);
            m_state = kReady;
            out.Send(kSmtpReady);
            return;
        case kRecipients:
            if (!positive)
                return Fail(line, kSmtpFailed, out);
            // With recipients a and b: 250 to MAIL FROM sends RCPT a (still kRecipients), 250
            // sends RCPT b (kLastRcptSent), 250 sends DATA. Only a refusal of the last RCPT is
            // reported as a refused recipient.
            NextRecipient(out);
            return;
        case kLastRcptSent:
            if (!positive)
                return Fail(line, kSmtpRecipientRefused, out);
            out.Line("DATA");
            m_state = kDataSent;
            return;
        case kDataSent:
            if (line.front() != '3' && line.front() != '2')
                return Fail(line, kSmtpFailed, out);
            // m_dataEnded is still false here, so Transmitting() turns true and the driver begins
            // calling Transmit.
            m_state = kTransmitting;
            return;
        case kTransmitting:
            // A reply before the end of data went out is a refusal of the message.
            if (!positive || !m_dataEnded)
                return Fail(line, kSmtpFailed, out);
            m_state = kAccepted;
            m_message.clear();
            m_lines.clear();
            out.Post(kSmtpAccepted);
            return;
        case kQuitSent:
            m_state = kIdle;
            out.close = true;
            return;
        default:
            return;
    }
}

void CSMTP::NextRecipient(Output& out) {
    // m_recipients is never empty here: SendMail refuses an empty list, and kRecipients is set
    // only while some remain.
    out.Line("RCPT TO:<" + m_recipients.front() + ">");
    m_recipients.pop_front();
    m_state = m_recipients.empty() ? kLastRcptSent : kRecipients;
}

void CSMTP::Transmit(std::size_t maxLines, Output& out) {
    if (!Transmitting())
        return;
    for (std::size_t n = 0; n < maxLines && m_sent < m_lines.size(); ++n) {
        // The abort flag is checked before each line, so the mail stops on a line boundary.
        if (m_abort)
            break;
        out.send.append(m_lines[m_sent]);
        out.send.append("\r\n");
        ++m_sent;
        // The count carries across calls, so every 33rd line reports however the batches fall.
        // Example with 100 lines: 33, 66 and 99, then 100 after the dot.
        if (++m_sinceProgress >= kLinesPerProgress) {
            out.Send(kSmtpProgress, 0, static_cast<std::intptr_t>(m_sent * 100 / m_lines.size()));
            m_sinceProgress = 0;
        }
    }
    if (m_abort) {
        // No end of data: the server drops the half-sent mail with the connection.
        out.Send(kSmtpAborted, 0, 10);
        out.close = true;
        m_state = kIdle;
        return;
    }
    // Lines remain, so Transmitting() stays true and the driver calls again.
    if (m_sent < m_lines.size())
        return;
    out.Line(".");
    out.Send(kSmtpProgress, 0, 100);
    // This makes Transmitting() false, and the next reply is taken as the server's verdict on the
    // mail.
    m_dataEnded = true;
}

void CSMTP::Fail(std::string_view reply, std::uint32_t message, Output& out) {
    // Fail is the common end of every refused reply; m_lastError keeps the reply text for the
    // window.
    m_lastError.assign(ReplyText(reply));
    out.close = true;
    m_state = kIdle;
    out.Send(message);
}

void CSMTP::OnConnected(Output&) {}

void CSMTP::OnDisconnected(Output& out) {
    // Losing the connection at any point returns to idle without storing an error text.
    m_state = kIdle;
    out.Send(kSmtpDisconnected);
}

void CSMTP::OnSocketError(Output& out) {
    out.Send(kSmtpSocketError);
    m_state = kIdle;
}

void CSMTP::OnTimeout(Output& out) {
    // The configured timeout text stands in m_lastError, as no reply text exists.
    m_lastError = m_settings.timeoutText;
    out.Send(kSmtpFailed);
    m_state = kIdle;
    out.close = true;
}

}  // namespace mk::transport
