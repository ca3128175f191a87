/*
 * Wraps a QTcpSocket, a single-shot inactivity timer and a line assembler; socket signals go to
 * the private On* members, which update m_state and m_connected and then call the user's handlers.
 * Any handler may destroy the stream. So each path that calls out first copies the shared m_alive
 * flag, and afterwards touches no member once the destructor has cleared it. The closing flag
 * mutes the signals that abort emits during Close and destruction. The timer restarts on connect,
 * on each send and on each received chunk.
 */
#include "platform/SockStream.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

#include "transport/LineAssembler.h"

namespace mk::platform {

struct CSockStream::Impl {
    QTcpSocket socket;
    QTimer timer;
    transport::LineAssembler framing;
    QString host;
    std::uint16_t port = 0;
    // True while this object aborts the socket itself.
    bool closing = false;
};

CSockStream::CSockStream()
    : m_impl(std::make_unique<Impl>()), m_alive(std::make_shared<bool>(true)) {
    m_impl->timer.setSingleShot(true);
    m_impl->timer.setInterval(kDefaultInactivityMs);
    QTcpSocket* socket = &m_impl->socket;
    QObject::connect(socket, &QTcpSocket::readyRead, [this] { OnReadable(); });
    QObject::connect(socket, &QTcpSocket::connected, [this] { OnConnected(); });
    QObject::connect(socket, &QTcpSocket::disconnected, [this] {
        // Only disconnects the peer or the network cause reach OnDisconnected here; Close reports
        // its own.
        if (!m_impl->closing)
            OnDisconnected(0);
    });
    QObject::connect(socket, &QTcpSocket::errorOccurred,
                     [this](QAbstractSocket::SocketError error) {
                         // The peer closing is a disconnection, reported by its own signal.
                         if (error != QAbstractSocket::RemoteHostClosedError && !m_impl->closing)
                             OnError();
                     });
    QObject::connect(socket, &QTcpSocket::bytesWritten, [this](qint64) {
        if (m_onWritten)
            m_onWritten(*this);
    });
    QObject::connect(&m_impl->timer, &QTimer::timeout, [this] { OnInactive(); });
}

CSockStream::~CSockStream() {
    *m_alive = false;
    m_impl->closing = true;
    // abort drops the connection at once, discarding queued output.
    m_impl->socket.abort();
}

bool CSockStream::SetTarget(std::string host, std::uint16_t port) {
    if (m_state != 0)
        return false;
    // Latin-1 maps each byte to one character, so the host bytes pass through unchanged.
    m_impl->host = QString::fromLatin1(host.data(), static_cast<qsizetype>(host.size()));
    m_impl->port = port;
    return true;
}

bool CSockStream::Open() {
    if (m_state != 0)
        return false;
    // Opened from here on, before the connection exists. Sends then fail the socket-state check
    // until connected.
    m_state = 10;
    m_impl->closing = false;
    QHostAddress address;
    // connectToHost resolves names itself; a numeric address skips the lookup.
    if (address.setAddress(m_impl->host))
        m_impl->socket.connectToHost(address, m_impl->port);
    else
        m_impl->socket.connectToHost(m_impl->host, m_impl->port);
    RestartTimer();
    return true;
}

bool CSockStream::Close() {
    if (m_state == 0 || m_impl->socket.state() == QAbstractSocket::UnconnectedState)
        return false;
    const bool wasConnected =
        m_connected && m_impl->socket.state() == QAbstractSocket::ConnectedState;
    // The disconnect handler may delete the stream, so the flag is copied before abort.
    auto alive = m_alive;
    m_impl->closing = true;
    // With closing set, the disconnected and errorOccurred signals from abort are ignored. The
    // disconnection is reported below only when the stream really was connected.
    m_impl->socket.abort();
    m_impl->closing = false;
    if (wasConnected)
        OnDisconnected(0);
    if (!*alive)
        return true;
    m_connected = false;
    m_state = 0;
    m_impl->timer.stop();
    return true;
}

bool CSockStream::SendLine(std::string_view text) {
    std::string line(text);
    line += "\r\n";
    return SendBytes(line);
}

bool CSockStream::SendBytes(std::string_view bytes) {
    if (m_state == 0 && !m_connected) {
        m_lastError = m_notConnectedText;
        return false;
    }
    if (m_impl->socket.state() != QAbstractSocket::ConnectedState) {
        m_lastError = m_sendFailedText;
        return false;
    }
    const qint64 written = m_impl->socket.write(bytes.data(), static_cast<qint64>(bytes.size()));
    // A short write counts as a failure.
    if (written != static_cast<qint64>(bytes.size())) {
        m_lastError = m_sendFailedText;
        return false;
    }
    RestartTimer();
    return true;
}

std::int64_t CSockStream::PendingOutput() const {
    return m_impl->socket.bytesToWrite();
}

void CSockStream::SetInactivityInterval(int ms) {
    m_impl->timer.setInterval(ms);
}

void CSockStream::SetErrorTexts(std::string notConnected, std::string sendFailed) {
    m_notConnectedText = std::move(notConnected);
    m_sendFailedText = std::move(sendFailed);
}

void CSockStream::RestartTimer() {
    m_impl->timer.start();
}

void CSockStream::OnReadable() {
    // A handler that pumps events lets the next chunk arrive inside it: that chunk waits
    // for the outer delivery loop, so lines keep their order.
    if (m_delivering) {
        m_moreToRead = true;
        return;
    }
    auto alive = m_alive;
    m_delivering = true;
    do {
        m_moreToRead = false;
        const QByteArray chunk = m_impl->socket.readAll();
        if (chunk.isEmpty())
            break;
        RestartTimer();
        // The assembler keeps a partial line between chunks. It calls back once per complete line
        // or per bounded piece of an overlong one.
        m_impl->framing.Feed(
            std::string_view(chunk.constData(), static_cast<std::size_t>(chunk.size())),
            [&](std::string_view line, bool complete) {
                if (*alive && m_onLine)
                    m_onLine(*this, line, complete);
            });
        // The stream was destroyed inside a handler, so return without touching any member,
        // m_delivering included.
        if (!*alive)
            return;
    } while (m_moreToRead || m_impl->socket.bytesAvailable() > 0);
    m_delivering = false;
}

void CSockStream::OnConnected() {
    m_connected = true;
    const QHostAddress local = m_impl->socket.localAddress();
    bool isV4 = false;
    const quint32 v4 = local.toIPv4Address(&isV4);
    m_localAddress = isV4 ? std::to_string(v4 >> 24) + "." + std::to_string((v4 >> 16) & 0xFF) +
                                "." + std::to_string((v4 >> 8) & 0xFF) + "." +
                                std::to_string(v4 & 0xFF)
                          : local.toString().toStdString();
    auto alive = m_alive;
    if (m_onConnect)
        m_onConnect(*this);
    if (*alive)
        RestartTimer();
}

void CSockStream::OnDisconnected(int code) {
    // Guards against reporting twice when both Close and the socket signal arrive.
    if (!m_connected)
        return;
    m_connected = false;
    m_state = 0;
    auto alive = m_alive;
    if (m_onDisconnect)
        m_onDisconnect(*this, code);
    if (*alive)
        m_impl->timer.stop();
}

void CSockStream::OnError() {
    m_state = 0;
    m_connected = false;
    auto alive = m_alive;
    if (m_onError)
        m_onError(*this);
    if (*alive)
        m_impl->timer.stop();
}

void CSockStream::OnInactive() {
    m_impl->timer.stop();
    auto alive = m_alive;
    if (m_onTimeout)
        m_onTimeout(*this);
    // Close reports the disconnection, if connected, after the timeout handler has run.
    if (*alive)
        Close();
}

}  // namespace mk::platform
