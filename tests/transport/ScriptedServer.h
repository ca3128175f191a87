// A small scripted mail server for tests of the socket stream and the clients over real
// loopback connections: each step waits for a command line starting with a text, then
// answers with chunks (sent one event-loop turn apart) and may close the connection.
#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace mk::transport::test {

struct Step {
    std::string expect;               // command prefix awaited; empty: on connection
    std::vector<std::string> chunks;  // the answer, chunk by chunk
    bool close = false;               // close once the answer is out
};

class ScriptedServer {
  public:
    explicit ScriptedServer(std::deque<Step> steps) : m_steps(std::move(steps)) {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            m_peer = m_server.nextPendingConnection();
            QObject::connect(m_peer, &QTcpSocket::readyRead, [this] { OnReadable(); });
            Advance("");
        });
    }
    std::uint16_t Port() const { return m_server.serverPort(); }
    // Every line the client sent, CR LF removed.
    const std::vector<std::string>& Received() const { return m_received; }
    // Raw bytes after the command that started DATA.
    const std::string& Raw() const { return m_raw; }

  private:
    void OnReadable() {
        const QByteArray bytes = m_peer->readAll();
        m_raw.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        m_pending.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        for (std::size_t end = m_pending.find("\r\n"); end != std::string::npos;
             end = m_pending.find("\r\n")) {
            std::string line = m_pending.substr(0, end);
            m_pending.erase(0, end + 2);
            m_received.push_back(line);
            Advance(line);
        }
    }
    void Advance(const std::string& line) {
        if (m_steps.empty() || !line.starts_with(m_steps.front().expect))
            return;
        if (m_steps.front().expect.empty() && !line.empty())
            return;
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        SendChunks(std::move(step), 0);
    }
    void SendChunks(Step step, std::size_t i) {
        if (m_peer == nullptr)
            return;
        if (i < step.chunks.size()) {
            m_peer->write(step.chunks[i].data(), static_cast<qint64>(step.chunks[i].size()));
            m_peer->flush();
            QTimer::singleShot(5, [this, step, i] { SendChunks(step, i + 1); });
            return;
        }
        if (step.close)
            m_peer->disconnectFromHost();
    }

    QTcpServer m_server;
    QTcpSocket* m_peer = nullptr;
    std::deque<Step> m_steps;
    std::vector<std::string> m_received;
    std::string m_pending;
    std::string m_raw;
};

// Runs the event loop until done() holds; false after a generous minute.
inline bool WaitFor(const std::function<bool()>& done) {
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(60000);
    while (!done() && deadline.isActive())
        loop.processEvents(QEventLoop::WaitForMoreEvents, 50);
    return done();
}

}  // namespace mk::transport::test
