// CPOP3: the POP3 client as a state machine. It is fed the server's reply lines and the
// connection's events and answers with commands and window reports (transport/Reports.h);
// the driver owns the socket and the window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "transport/Reports.h"

namespace mk::transport {

struct Pop3Settings {
    std::string user;
    std::string password;
    std::uint32_t port = 110;
    bool useApop = false;
    bool unreadOnly = false;
    bool deleteAfterFetch = true;
    // The error text stored when the server falls silent (a language string).
    std::string timeoutText = "The server did not answer in time.";
};

class CPOP3 {
  public:
    // No real mail needs more; a server announcing or sending more is broken or hostile,
    // and we must not hold gigabytes for it. A bigger message is read to its end,
    // reported (kPopMessageTooLarge) and left on the server, never filed cut short.
    static constexpr std::size_t kMaxMessageBytes = 64u * 1024 * 1024;
    // Bounds on the collected UIDL listing and TOP reply, for the same reason.
    static constexpr std::size_t kMaxListingBytes = 32u * 1024 * 1024;
    static constexpr std::size_t kMaxTopBytes = 1024 * 1024;

    enum State : int {
        kIdle = 0,
        kGreeting = 10,
        kUserSent = 11,
        kPassSent = 12,
        kStatSent = 15,
        kListSent = 16,
        kTopSent = 17,
        kTopCollecting = 18,
        kRetrSent = 19,
        kReceiving = 20,
        kDeleSent = 21,
        kQuitSent = 22,
        kUidlSent = 23,
        kUidlCollecting = 24,
        // A message is ready and the window has not asked for the next one; stray
        // lines are ignored here.
        kMessageReady = 25,
    };

    explicit CPOP3(Pop3Settings settings);

    void SetLastUniqueId(std::string uid) { m_lastUid = std::move(uid); }
    // Refused (false) unless idle; the driver then opens the connection.
    bool Connect();
    // Refused (false) when idle; the driver closes the connection.
    bool Close(Output& out);

    // One reply line as the stream delivers it (CR LF included when complete; an
    // incomplete line is a piece of an overlong one).
    void OnLine(std::string_view line, bool complete, Output& out);
    void OnConnected(Output& out);
    void OnDisconnected(Output& out);
    void OnSocketError(Output& out);
    void OnTimeout(Output& out);

    // The window took the message reported ready: hands over its text.
    std::string TakeMessage();
    // After the window took the message: deletes it on the server when asked to (only
    // now that it is filed), then asks for the next message (true) or reports no more
    // mail and quits (false). With filed false the message could not be kept: it stays
    // on the server and does not count as fetched.
    bool NextMessage(Output& out, bool filed = true);
    // The unique id of the last message taken; empty without a UIDL listing.
    std::string LastUniqueIdFetched() const;

    State state() const { return m_state; }
    bool LoggedIn() const { return m_loggedIn; }
    int MessageCount() const { return m_count; }
    int CurrentMessage() const { return m_current; }
    // The reply stored for the window: the failing reply, or the STAT reply.
    const std::string& LastError() const { return m_lastError; }
    // Message numbers reported too large in this run.
    const std::vector<int>& OversizeMessages() const { return m_oversize; }

  private:
    void OnReply(std::string_view line, Output& out);
    void ProtocolError(std::string_view reply, Output& out);
    void LoginRefused(std::string_view reply, Output& out);
    void NoMoreMail(Output& out);
    void Login(std::string_view greeting, Output& out);
    void Stat(std::string_view reply, Output& out);
    void UidlDone(Output& out);
    void ListDone(std::string_view reply, Output& out);
    void TopDone(Output& out);
    void MessageLine(std::string_view line, bool complete, Output& out);
    void MessageDone(Output& out);
    void SendList(Output& out);
    bool Advance(Output& out);
    void Command(Output& out, std::string_view verb, std::string_view arg = {});

    Pop3Settings m_settings;
    std::string m_lastUid;
    std::string m_lastError;
    State m_state = kIdle;
    int m_current = 0;
    int m_count = 0;
    bool m_useTop = false;
    bool m_taken = false;
    bool m_loggedIn = false;

    // The message being received.
    std::string m_message;
    std::size_t m_announced = 0;  // the LIST size, used for progress only
    std::size_t m_received = 0;
    int m_lineCounter = 0;
    bool m_oversizeNow = false;
    bool m_midLine = false;     // the previous piece was part of an overlong line
    std::string m_messageText;  // the last complete message

    std::string m_collector;  // TOP reply
    bool m_collectorFull = false;
    std::size_t m_listingBytes = 0;
    bool m_uidlStatusSeen = false;
    std::vector<std::pair<int, std::string>> m_uidl;  // message number, unique id
    bool m_haveUidl = false;
    int m_lastTaken = 0;
    std::vector<int> m_oversize;
};

// "APOP" digest: MD5 of timestamp and password as 32 lower-case hexadecimal digits.
std::string ApopDigest(std::string_view timestamp, std::string_view password);

}  // namespace mk::transport
