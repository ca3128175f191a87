/*
 * Drives a POP3 session as a chain of states: greeting, USER and PASS or APOP, STAT, UIDL, then
 * for each message LIST, TOP when needed, RETR, and DELE once the message is filed, ending with
 * QUIT. OnLine routes each delivered line by m_state, either to the TOP or body collectors or to
 * OnReply, which checks the leading '+' and sends the next command. Every step writes its commands
 * and window reports into the caller's Output. A received message waits in kMessageReady until the
 * window calls TakeMessage and then NextMessage, which resumes the chain.
 */
#include "transport/Pop3.h"
#include "mime/AsciiCase.h"

#include <openssl/evp.h>

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace mk::transport {
namespace {

// The lone dot that ends a multi-line reply, compared with its CR LF because complete lines arrive
// with it.
constexpr std::string_view kEndLine = ".\r\n";
// How much of an overlong reply is kept as the error text for the window.
constexpr std::size_t kMaxStoredReply = 512;

bool Positive(std::string_view reply) {
    return !reply.empty() && reply.front() == '+';
}

// The decimal number at the front of text (after spaces); false when there is none or
// it does not fit.
bool LeadingNumber(std::string_view text, std::uint64_t& out, std::string_view* rest = nullptr) {
    // from_chars treats a value too large for 64 bits as an error, so that case also returns
    // false; rest begins right after the last digit.
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    const char* begin = text.data() + i;
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(begin, end, out);
    if (ec != std::errc() || at == begin)
        return false;
    if (rest)
        *rest = text.substr(static_cast<std::size_t>(at - text.data()));
    return true;
}

}  // namespace

// Hashes timestamp then password in one MD5 pass and writes each digest byte as two lower-case hex
// digits; any OpenSSL failure yields an empty string, which Login treats as an error.
std::string ApopDigest(std::string_view timestamp, std::string_view password) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    bool ok = ctx != nullptr && EVP_DigestInit_ex(ctx, EVP_md5(), nullptr) == 1 &&
              EVP_DigestUpdate(ctx, timestamp.data(), timestamp.size()) == 1 &&
              EVP_DigestUpdate(ctx, password.data(), password.size()) == 1 &&
              EVP_DigestFinal_ex(ctx, digest, &length) == 1;
    EVP_MD_CTX_free(ctx);
    if (!ok)
        return {};
    std::string hex;
    char pair[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}

CPOP3::CPOP3(Pop3Settings settings) : m_settings(std::move(settings)) {}

// Resets the per-run counters, listings and error text but keeps m_lastUid, so an id set before
// Connect still selects where fetching resumes.
bool CPOP3::Connect() {
    if (m_state != kIdle)
        return false;
    m_state = kGreeting;
    m_lastError.clear();
    m_current = 0;
    m_count = 0;
    m_lastTaken = 0;
    m_haveUidl = false;
    m_uidl.clear();
    m_oversize.clear();
    return true;
}

bool CPOP3::Close(Output& out) {
    if (m_state == kIdle)
        return false;
    m_state = kIdle;
    out.close = true;
    return true;
}

void CPOP3::Command(Output& out, std::string_view verb, std::string_view arg) {
    std::string line(verb);
    if (!arg.empty()) {
        line += ' ';
        line += arg;
    }
    out.Line(line);
}

void CPOP3::OnLine(std::string_view line, bool complete, Output& out) {
    switch (m_state) {
        case kIdle:
        case kMessageReady:
            return;
        case kReceiving:
            MessageLine(line, complete, out);
            return;
        case kTopCollecting:
            // A line that would push the collector past kMaxTopBytes is dropped, but collecting
            // goes on, so the end line is still recognised.
            if (complete && line == kEndLine) {
                TopDone(out);
            } else if (m_collector.size() + line.size() <= kMaxTopBytes) {
                m_collector.append(line);
            } else {
                m_collectorFull = true;
            }
            return;
        default:
            break;
    }
    // Outside the bodies a piece of an overlong line cannot be a reply; it ends the session,
    // keeping at most kMaxStoredReply bytes as the error text.
    if (!complete) {
        ProtocolError(line.substr(0, kMaxStoredReply), out);
        return;
    }
    OnReply(line, out);
}

void CPOP3::OnReply(std::string_view line, Output& out) {
    const bool positive = Positive(line);
    switch (m_state) {
        case kGreeting:
            if (positive)
                Login(line, out);
            else
                ProtocolError(line, out);
            return;
        case kUserSent:
            if (!positive)
                return ProtocolError(line, out);
            Command(out, "PASS", m_settings.password);
            m_state = kPassSent;
            return;
        case kPassSent:
            if (!positive)
                return LoginRefused(line, out);
            Command(out, "STAT");
            m_state = kStatSent;
            return;
        case kStatSent:
            // A refused STAT is treated as an empty mailbox and leads to QUIT rather than an
            // error.
            if (!positive)
                return NoMoreMail(out);
            m_loggedIn = true;
            Stat(line, out);
            return;
        case kUidlSent:
            // Listing lines follow; their bytes count towards kMaxListingBytes starting with this
            // status line.
            if (positive) {
                m_useTop = false;
                m_current = 1;
                m_uidl.clear();
                m_listingBytes = line.size();
                m_state = kUidlCollecting;
            } else {
                // A server without UIDL: everything from the first message, each one
                // peeked at first when only unread mail is wanted.
                m_current = 1;
                m_useTop = m_settings.unreadOnly;
                SendList(out);
            }
            return;
        case kUidlCollecting: {
            if (line == kEndLine)
                return UidlDone(out);
            m_listingBytes += line.size();
            if (m_listingBytes > kMaxListingBytes)
                return ProtocolError("-ERR unique-id listing too long", out);
            std::uint64_t number = 0;
            std::string_view rest;
            // Lines with no leading number, or one above the int range, are skipped rather than
            // failing the listing.
            if (!LeadingNumber(line, number, &rest) || number > 0x7FFFFFFF)
                return;  // not a listing line; it cannot match anything
            // Example: "3 abc\r\n" gives number 3 and id "abc" once the line end and the spaces
            // before the id are removed.
            rest = ReplyText(rest);
            while (!rest.empty() && rest.front() == ' ')
                rest.remove_prefix(1);
            m_uidl.emplace_back(static_cast<int>(number), std::string(rest));
            return;
        }
        case kListSent:
            if (!positive)
                return ProtocolError(line, out);
            ListDone(line, out);
            return;
        case kTopSent:
            if (!positive)
                return ProtocolError(line, out);
            // The status line is stored first; TopDone skips it when searching the headers.
            m_collector.assign(line);
            m_collectorFull = false;
            m_state = kTopCollecting;
            return;
        case kRetrSent:
            if (!positive)
                return ProtocolError(line, out);
            m_state = kReceiving;
            m_lineCounter = 0;
            m_received = 0;
            m_message.clear();
            m_oversizeNow = false;
            m_midLine = false;
            return;
        case kDeleSent:
            if (!positive)
                return ProtocolError(line, out);
            Advance(out);
            return;
        case kQuitSent:
            // Some servers keep the connection after QUIT; a run that ended well must
            // not turn into a timeout later.
            m_state = kIdle;
            m_loggedIn = false;
            out.close = true;
            return;
        default:
            return;
    }
}

void CPOP3::Login(std::string_view greeting, Output& out) {
    // On port 110 any positive greeting is accepted; on other ports it must contain POP in any
    // letter case, or the session ends as a protocol error.
    if (m_settings.port != 110 && mime::UpperAscii(greeting).find("POP") == std::string::npos)
        return ProtocolError(greeting, out);
    if (!m_settings.useApop) {
        Command(out, "USER", m_settings.user);
        m_state = kUserSent;
        return;
    }
    // The APOP timestamp is the greeting's text from '<' through the next '>' inclusive; without
    // both the session ends.
    const std::size_t open = greeting.find('<');
    const std::size_t close = open == std::string_view::npos ? open : greeting.find('>', open);
    if (close == std::string_view::npos)
        return ProtocolError(greeting, out);
    const std::string digest =
        ApopDigest(greeting.substr(open, close + 1 - open), m_settings.password);
    if (digest.empty())
        return ProtocolError("-ERR no MD5 digest available", out);
    Command(out, "APOP", m_settings.user + " " + digest);
    // APOP carries user and digest together, so its reply is handled like the one to PASS.
    m_state = kPassSent;
}

void CPOP3::Stat(std::string_view reply, Output& out) {
    std::uint64_t count = 0;
    // Skips "+OK " before the count: "+OK 3 1200" gives 3; a zero or unreadable count means no
    // mail.
    const std::string_view afterStatus = reply.size() > 4 ? reply.substr(4) : std::string_view{};
    if (!LeadingNumber(afterStatus, count) || count == 0)
        return NoMoreMail(out);
    // Message numbers are 32-bit in every report; a larger count is not a mailbox.
    if (count > 0x7FFFFFFF)
        return ProtocolError(reply, out);
    m_count = static_cast<int>(count);
    // The STAT reply stays in m_lastError as the text shown to the window.
    m_lastError.assign(ReplyText(reply));
    out.Send(kPopMessageCount, 0, m_count);
    Command(out, "UIDL");
    m_state = kUidlSent;
}

void CPOP3::UidlDone(Output& out) {
    m_haveUidl = true;
    int first = 1;
    // The stored id names a message exactly; a mere substring (id "1" inside "71")
    // would skip mail that was never fetched.
    if (!m_lastUid.empty()) {
        // Resumes after the matched message: an id matching message 7 of 7 gives first 8, above
        // the count, so the run ends with no mail.
        const auto match = std::find_if(m_uidl.begin(), m_uidl.end(),
                                        [&](const auto& e) { return e.second == m_lastUid; });
        if (match != m_uidl.end())
            first = match->first + 1;
    }
    // Without unreadOnly the match is ignored and fetching starts at message 1.
    if (!m_settings.unreadOnly)
        first = 1;
    if (first > m_count)
        return NoMoreMail(out);
    m_current = first;
    SendList(out);
}

void CPOP3::SendList(Output& out) {
    Command(out, "LIST", std::to_string(m_current));
    m_state = kListSent;
}

void CPOP3::ListDone(std::string_view reply, Output& out) {
    // "+OK n size": the size only scales the progress bar, so a missing or lying one
    // costs nothing but a wrong bar.
    m_announced = 0;
    // Example: "+OK 2 4096" has spaces at 3 and 5, so the size read after the second is 4096,
    // capped at kMaxMessageBytes.
    const std::size_t first = reply.find(' ');
    const std::size_t second = first == std::string_view::npos ? first : reply.find(' ', first + 1);
    std::uint64_t size = 0;
    if (second != std::string_view::npos && LeadingNumber(reply.substr(second + 1), size))
        m_announced = static_cast<std::size_t>(std::min<std::uint64_t>(size, kMaxMessageBytes));
    const std::string n = std::to_string(m_current);
    if (m_useTop) {
        Command(out, "TOP", n + " 1");
        m_state = kTopSent;
    } else {
        Command(out, "RETR", n);
        m_state = kRetrSent;
    }
}

void CPOP3::TopDone(Output& out) {
    // Headers start at the first CR LF, after the status line, and are upper-cased so the Status
    // header matches in any case; the kept CR LF anchors the search at a line start.
    const std::size_t firstEnd = m_collector.find("\r\n");
    const std::string headers = firstEnd == std::string::npos
                                    ? std::string()
                                    : mime::UpperAscii(m_collector.substr(firstEnd));
    m_collector.clear();
    // A Status header whose value begins with R passes the message over without RETR, moving to
    // the next LIST, or to QUIT after the last message.
    if (headers.find("\r\nSTATUS: R") != std::string::npos) {
        ++m_current;
        if (m_current > m_count)
            return NoMoreMail(out);
        return SendList(out);
    }
    Command(out, "RETR", std::to_string(m_current));
    m_state = kRetrSent;
}

void CPOP3::MessageLine(std::string_view line, bool complete, Output& out) {
    // Only a piece that starts a line can be the end line or carry a stuffing dot; continuation
    // pieces of an overlong line are taken as they are.
    const bool lineStart = !m_midLine;
    m_midLine = !complete;
    if (lineStart && complete && line == kEndLine)
        return MessageDone(out);
    if (lineStart && line.starts_with(".."))
        line.remove_prefix(1);
    m_received += line.size();
    // Past kMaxMessageBytes the buffer is released and later lines are only counted, so the
    // message is still read to its end line.
    if (!m_oversizeNow && m_message.size() + line.size() <= kMaxMessageBytes) {
        m_message.append(line);
    } else if (!m_oversizeNow) {
        m_oversizeNow = true;
        std::string().swap(m_message);
    }
    // Progress goes out on every sixth line. Example: announced 10000 gives a divisor of 101, so
    // 5050 bytes received report 50; it stays at most 99 until MessageDone sends 100.
    if (m_lineCounter > 4) {
        const std::size_t base = std::max<std::size_t>(m_announced, 1);
        const std::size_t percent = std::min<std::size_t>(m_received / (base / 100 + 1), 99);
        out.Send(kPopProgress, 0, static_cast<std::intptr_t>(percent));
        m_lineCounter = 0;
    } else {
        ++m_lineCounter;
    }
}

void CPOP3::MessageDone(Output& out) {
    out.Send(kPopProgress, 0, 100);
    if (m_oversizeNow) {
        // Reported and left on the server: neither filed cut short nor deleted.
        m_oversize.push_back(m_current);
        out.Send(kPopMessageTooLarge, m_current, 0);
        Advance(out);
        return;
    }
    // The body moves to m_messageText for TakeMessage; m_message is reassigned so it is empty for
    // the next RETR.
    m_messageText = std::move(m_message);
    m_message = std::string();
    m_taken = false;
    m_state = kMessageReady;
    out.Send(kPopMessageReady);
}

std::string CPOP3::TakeMessage() {
    m_taken = true;
    return std::move(m_messageText);
}

bool CPOP3::NextMessage(Output& out, bool filed) {
    if (!m_taken) {
        // Asked again without taking it: the same message once more.
        if (m_current > m_count)
            return NoMoreMail(out), false;
        SendList(out);
        return true;
    }
    m_taken = false;
    if (!filed)
        return Advance(out);
    // Only a filed message counts as fetched, so LastUniqueIdFetched names the last one filed.
    m_lastTaken = m_current;
    // Deleted only once it is filed: a message the window could not keep stays on the
    // server for the next run.
    if (m_settings.deleteAfterFetch) {
        Command(out, "DELE", std::to_string(m_current));
        m_state = kDeleSent;
        return true;
    }
    return Advance(out);
}

bool CPOP3::Advance(Output& out) {
    // Moves to the next number; past m_count the run ends through NoMoreMail and QUIT, returning
    // false.
    ++m_current;
    if (m_current <= m_count) {
        SendList(out);
        return true;
    }
    NoMoreMail(out);
    return false;
}

// Empty when no listing was read, nothing was filed, or the filed number has no entry in the
// listing.
std::string CPOP3::LastUniqueIdFetched() const {
    if (!m_haveUidl || m_lastTaken == 0)
        return {};
    for (const auto& [number, uid] : m_uidl)
        if (number == m_lastTaken)
            return uid;
    return {};
}

// Stores the reply without its line end, posts the report instead of sending it, and goes idle
// with a close requested; later lines are ignored in kIdle.
void CPOP3::ProtocolError(std::string_view reply, Output& out) {
    m_lastError.assign(ReplyText(reply));
    out.Post(kPopProtocolError);
    m_state = kIdle;
    m_loggedIn = false;
    out.close = true;
}

void CPOP3::LoginRefused(std::string_view reply, Output& out) {
    m_lastError.assign(ReplyText(reply));
    out.Send(kPopLoginRefused);
    m_state = kIdle;
    out.close = true;
}

// The close waits for the answer to QUIT, handled in kQuitSent.
void CPOP3::NoMoreMail(Output& out) {
    out.Send(kPopNoMoreMail);
    Command(out, "QUIT");
    m_state = kQuitSent;
}

void CPOP3::OnConnected(Output& out) {
    out.Send(kPopConnected);
}

void CPOP3::OnDisconnected(Output& out) {
    m_state = kIdle;
    m_loggedIn = false;
    out.Send(kPopDisconnected);
}

void CPOP3::OnSocketError(Output& out) {
    m_state = kIdle;
    m_loggedIn = false;
    out.Post(kPopSocketError);
}

// A timeout is reported like a protocol error, with the configured timeout text as the stored
// error.
void CPOP3::OnTimeout(Output& out) {
    m_state = kIdle;
    m_loggedIn = false;
    m_lastError = m_settings.timeoutText;
    out.Post(kPopProtocolError);
    out.close = true;
}

}  // namespace mk::transport
