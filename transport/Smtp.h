// CSMTP: the SMTP client as a state machine. It is fed reply lines and connection events
// and answers with commands, message lines and window reports (transport/Reports.h);
// the driver owns the socket and the window and paces the message lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "transport/Reports.h"

namespace mk::mime {
class CMailObject;
struct ComposeEnvironment;
}  // namespace mk::mime

namespace mk::transport {

struct SmtpSettings {
    std::string sender;  // envelope sender address
    std::uint32_t port = 25;
    // The address given with HELO: the connection's local end.
    std::string localAddress = "127.0.0.1";
    // The error text stored when the server falls silent (a language string).
    std::string timeoutText = "The server did not answer in time.";
};

// The bare addresses of a To and a Cc text, in order: spaces and comments removed, the
// text between "<" and ">" kept. Empty items are dropped.
std::vector<std::string> CleanRecipients(std::string_view to, std::string_view cc);

class CSMTP {
  public:
    // Progress is reported after this many message lines.
    static constexpr int kLinesPerProgress = 33;
    // A reply line longer than this is not SMTP.
    static constexpr std::size_t kMaxReplyBytes = 64 * 1024;

    enum State : int {
        kIdle = 0,
        kGreeting = 10,
        kHeloSent = 11,
        kReady = 12,
        kRecipients = 13,
        kLastRcptSent = 14,
        kDataSent = 15,
        kTransmitting = 16,  // message lines going out; then the end of data
        kAccepted = 17,
        kQuitSent = 18,
    };

    explicit CSMTP(SmtpSettings settings);

    void SetLocalAddress(std::string address) { m_settings.localAddress = std::move(address); }
    bool Connect();
    // Refused (false) when idle; sends QUIT.
    bool Quit(Output& out);
    // Looked at between message lines.
    void Abort() { m_abort = true; }

    // Starts one mail: recipients from To and Cc, the composed message text (up to a NUL
    // byte, lines ending in CR, LF or CR LF, already dot-stuffed). Refused (false)
    // unless ready or after an accepted mail, and for a mail without recipients or with
    // control characters in an address (they would end the command line early).
    bool SendMail(std::string_view to, std::string_view cc, std::string_view message, Output& out);
    // The same for a mail object, composed now if needed; false when composing fails.
    bool SendMail(mime::CMailObject& mail, const mime::ComposeEnvironment& env, Output& out);

    void OnLine(std::string_view line, bool complete, Output& out);
    void OnConnected(Output& out);
    void OnDisconnected(Output& out);
    void OnSocketError(Output& out);
    void OnTimeout(Output& out);

    // True while message lines wait to be sent: the driver calls Transmit until it is
    // false, letting its user interface breathe in between.
    bool Transmitting() const { return m_state == kTransmitting && !m_dataEnded; }
    // Hands on up to maxLines message lines (then the end of data), with progress
    // reports; an abort request ends the mail without the end of data.
    void Transmit(std::size_t maxLines, Output& out);

    State state() const { return m_state; }
    const std::string& LastError() const { return m_lastError; }
    const std::string& LastReply() const { return m_lastReply; }

  private:
    void OnReply(std::string_view line, Output& out);
    void Fail(std::string_view reply, std::uint32_t message, Output& out);
    void NextRecipient(Output& out);

    SmtpSettings m_settings;
    State m_state = kIdle;
    bool m_abort = false;
    bool m_dataEnded = false;
    std::deque<std::string> m_recipients;
    std::vector<std::string_view> m_lines;  // views into m_message
    std::string m_message;
    std::size_t m_sent = 0;
    int m_sinceProgress = 0;
    std::string m_lastError;
    std::string m_lastReply;
};

}  // namespace mk::transport
