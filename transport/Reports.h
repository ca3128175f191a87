// What a protocol client hands its driver after each event: the bytes to send, the window
// messages to deliver (in order) and whether to close the connection. The clients know
// no sockets and no windows, so tests and tools drive them directly.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mk::transport {

// Window message numbers (WM_USER range) the clients report with.
inline constexpr std::uint32_t kWmUser = 1024;

// POP3 client reports.
inline constexpr std::uint32_t kPopLoginRefused = kWmUser + 410;   // 1434
inline constexpr std::uint32_t kPopDisconnected = kWmUser + 413;   // 1437
inline constexpr std::uint32_t kPopConnected = kWmUser + 414;      // 1438
inline constexpr std::uint32_t kPopMessageReady = kWmUser + 415;   // 1439
inline constexpr std::uint32_t kPopNoMoreMail = kWmUser + 416;     // 1440
inline constexpr std::uint32_t kPopProtocolError = kWmUser + 417;  // 1441, posted
inline constexpr std::uint32_t kPopSocketError = kWmUser + 418;    // 1442, posted
// A message over the per-message bound was read to its end and dropped; it stays on the
// server. wParam is its message number.
inline constexpr std::uint32_t kPopMessageTooLarge = kWmUser + 419;  // 1443
inline constexpr std::uint32_t kPopProgress = kWmUser + 421;         // 1445, lParam percent
inline constexpr std::uint32_t kPopMessageCount = kWmUser + 422;     // 1446, lParam count

// SMTP client reports.
inline constexpr std::uint32_t kSmtpAborted = kWmUser + 404;           // 1428, lParam 10
inline constexpr std::uint32_t kSmtpReady = kWmUser + 405;             // 1429
inline constexpr std::uint32_t kSmtpAccepted = kWmUser + 406;          // 1430, posted
inline constexpr std::uint32_t kSmtpDisconnected = kWmUser + 407;      // 1431
inline constexpr std::uint32_t kSmtpFailed = kWmUser + 408;            // 1432
inline constexpr std::uint32_t kSmtpSocketError = kWmUser + 409;       // 1433
inline constexpr std::uint32_t kSmtpProgress = kWmUser + 410;          // 1434, lParam percent
inline constexpr std::uint32_t kSmtpRecipientRefused = kWmUser + 411;  // 1435

// A reply line without its line end, as it is kept for the user.
inline std::string_view ReplyText(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    return line;
}

struct Report {
    std::uint32_t message = 0;
    std::intptr_t wParam = 0;
    std::intptr_t lParam = 0;
    bool posted = false;  // queued instead of sent synchronously
    bool operator==(const Report&) const = default;
};

struct Output {
    std::string send;  // whole lines, each with its CR LF
    std::vector<Report> reports;
    bool close = false;

    void Line(std::string_view text) {
        send.append(text);
        send.append("\r\n");
    }
    void Send(std::uint32_t message, std::intptr_t wParam = 0, std::intptr_t lParam = 0) {
        reports.push_back(Report{message, wParam, lParam, false});
    }
    void Post(std::uint32_t message, std::intptr_t wParam = 0, std::intptr_t lParam = 0) {
        reports.push_back(Report{message, wParam, lParam, true});
    }
    bool Empty() const { return send.empty() && reports.empty() && !close; }
    void Clear() {
        send.clear();
        reports.clear();
        close = false;
    }
};

}  // namespace mk::transport
