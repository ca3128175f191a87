// Connects a protocol client (CPOP3 or CSMTP) to a CSockStream and a window: received
// lines and connection events go to the client, and what it answers goes out — commands
// to the server, reports to the window (sent or posted as the client says). Message
// lines of a mail go out a slice at a time from the event loop, so the window stays live
// and can abort.
#pragma once

#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/MessageQueue.h"
#include "platform/SockStream.h"
#include "platform/Window.h"
#include "transport/Reports.h"

namespace mk::platform {

template <class Client>
class MailLink {
  public:
    // Lines handed to the socket per pass while a mail's text goes out, and how much
    // unsent output makes the next pass wait for the network.
    static constexpr std::size_t kLinesPerPass = 64;
    static constexpr std::int64_t kMaxQueuedBytes = 512 * 1024;

    MailLink(Client& client, HWND window) : m_client(client), m_window(window) {
        m_stream.SetLineHandler([this](CSockStream&, std::string_view line, bool complete) {
            Do([&](transport::Output& out) { m_client.OnLine(line, complete, out); });
        });
        m_stream.SetConnectHandler([this](CSockStream& s) {
            if constexpr (requires { m_client.SetLocalAddress(std::string()); })
                m_client.SetLocalAddress(s.LocalAddress());
            Do([&](transport::Output& out) { m_client.OnConnected(out); });
        });
        m_stream.SetDisconnectHandler([this](CSockStream&, int) {
            Do([&](transport::Output& out) { m_client.OnDisconnected(out); });
        });
        m_stream.SetErrorHandler([this](CSockStream&) {
            Do([&](transport::Output& out) { m_client.OnSocketError(out); });
        });
        m_stream.SetTimeoutHandler(
            [this](CSockStream&) { Do([&](transport::Output& out) { m_client.OnTimeout(out); }); });
        m_stream.SetWrittenHandler([this](CSockStream&) {
            if (m_waitingForNetwork) {
                m_waitingForNetwork = false;
                SchedulePass();
            }
        });
    }
    ~MailLink() { *m_alive = false; }
    MailLink(const MailLink&) = delete;
    MailLink& operator=(const MailLink&) = delete;

    CSockStream& Stream() { return m_stream; }
    // Called before each report is delivered (the window's pending-message counter is
    // raised here), and with no window the only place reports go.
    void SetReportHook(std::function<void(const transport::Report&)> hook) {
        m_hook = std::move(hook);
    }

    // The client's Connect, then the stream opens; false when either refuses.
    bool Connect(const std::string& host, std::uint16_t port) {
        if (!m_stream.SetTarget(host, port) || !m_client.Connect())
            return false;
        return m_stream.Open();
    }

    // Runs fn(output) on the client and carries out what it answered.
    template <class Fn>
    void Do(Fn&& fn) {
        transport::Output out;
        fn(out);
        Flush(out);
    }

    void Flush(const transport::Output& out) {
        auto alive = m_alive;
        if (!out.send.empty())
            m_stream.SendBytes(out.send);
        for (const auto& r : out.reports) {
            if (m_hook)
                m_hook(r);
            if (!*alive)
                return;
            if (m_window != nullptr) {
                if (r.posted)
                    PostMessage(m_window, r.message, static_cast<WPARAM>(r.wParam), r.lParam);
                else
                    SendMessage(m_window, r.message, static_cast<WPARAM>(r.wParam), r.lParam);
                if (!*alive)
                    return;
            }
        }
        if (out.close)
            m_stream.Close();
        if constexpr (requires { m_client.Transmitting(); }) {
            if (*alive && m_client.Transmitting())
                SchedulePass();
        }
    }

  private:
    void SchedulePass() {
        if (m_passScheduled)
            return;
        m_passScheduled = true;
        std::weak_ptr<bool> alive = m_alive;
        QTimer::singleShot(0, [this, alive] {
            if (alive.expired() || !*alive.lock())
                return;
            m_passScheduled = false;
            Pass();
        });
    }

    void Pass() {
        if constexpr (requires { m_client.Transmitting(); }) {
            if (!m_client.Transmitting())
                return;
            if (m_stream.PendingOutput() > kMaxQueuedBytes) {
                m_waitingForNetwork = true;  // the written handler schedules the next pass
                return;
            }
            Do([&](transport::Output& out) { m_client.Transmit(kLinesPerPass, out); });
        }
    }

    Client& m_client;
    HWND m_window;
    CSockStream m_stream;
    std::function<void(const transport::Report&)> m_hook;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    bool m_passScheduled = false;
    bool m_waitingForNetwork = false;
};

}  // namespace mk::platform
