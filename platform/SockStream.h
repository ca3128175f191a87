// CSockStream: one event-driven TCP client connection carrying CR LF lines, under both
// mail protocols. Every handler runs on the user-interface thread. A silent peer ends
// the connection after the inactivity interval (120 s unless a test shortens it).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace mk::platform {

class CSockStream {
  public:
    static constexpr int kDefaultInactivityMs = 120000;
    // Language strings: sending while closed, and a socket failing while sending.
    static constexpr std::uint32_t kStringNotConnected = 6860;
    static constexpr std::uint32_t kStringSendFailed = 6861;

    // Each received line, CR LF included (complete), or a bounded piece of an overlong
    // line (not complete).
    using LineHandler = std::function<void(CSockStream&, std::string_view line, bool complete)>;
    using EventHandler = std::function<void(CSockStream&)>;
    using DisconnectHandler = std::function<void(CSockStream&, int code)>;

    CSockStream();
    ~CSockStream();
    CSockStream(const CSockStream&) = delete;
    CSockStream& operator=(const CSockStream&) = delete;

    void SetLineHandler(LineHandler h) { m_onLine = std::move(h); }
    void SetConnectHandler(EventHandler h) { m_onConnect = std::move(h); }
    void SetDisconnectHandler(DisconnectHandler h) { m_onDisconnect = std::move(h); }
    void SetErrorHandler(EventHandler h) { m_onError = std::move(h); }
    void SetTimeoutHandler(EventHandler h) { m_onTimeout = std::move(h); }
    // Called when queued output has gone out to the network.
    void SetWrittenHandler(EventHandler h) { m_onWritten = std::move(h); }

    // Refused while opened. A dotted address is used as it is; anything else is a name
    // looked up when opening.
    bool SetTarget(std::string host, std::uint16_t port);
    // Starts connecting; refused while opened.
    bool Open();
    // Refused when closed. A connected stream reports its disconnection to the
    // disconnect handler before Close returns.
    bool Close();

    // Queues the text and CR LF; false (and LastError set) when the stream is neither
    // opened nor connected, or the socket refuses it.
    bool SendLine(std::string_view text);
    // Queues bytes that already hold their line ends.
    bool SendBytes(std::string_view bytes);
    // Bytes queued and not yet handed to the network.
    std::int64_t PendingOutput() const;

    bool Opened() const { return m_state != 0; }
    bool Connected() const { return m_connected; }
    // The local end's IPv4 address in dotted form, known once connected.
    const std::string& LocalAddress() const { return m_localAddress; }
    const std::string& LastError() const { return m_lastError; }
    void SetInactivityInterval(int ms);
    // Texts for the two send failures (language strings).
    void SetErrorTexts(std::string notConnected, std::string sendFailed);

  private:
    struct Impl;
    void OnReadable();
    void OnConnected();
    void OnDisconnected(int code);
    void OnError();
    void OnInactive();
    void RestartTimer();

    std::unique_ptr<Impl> m_impl;
    int m_state = 0;  // 0 closed, 10 opened
    bool m_connected = true;
    bool m_delivering = false;
    bool m_moreToRead = false;
    std::string m_localAddress;
    std::string m_lastError;
    std::string m_notConnectedText = "Not connected.";
    std::string m_sendFailedText = "Sending failed.";
    std::shared_ptr<bool> m_alive;
    LineHandler m_onLine;
    EventHandler m_onConnect;
    DisconnectHandler m_onDisconnect;
    EventHandler m_onError;
    EventHandler m_onTimeout;
    EventHandler m_onWritten;
};

}  // namespace mk::platform
