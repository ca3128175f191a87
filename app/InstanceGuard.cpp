#include "app/InstanceGuard.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>

#include "platform/CodePage.h"

namespace mk {
namespace {

constexpr char kRaiseRequest[] = "raise\n";
constexpr char kRaiseAnswer[] = "ok\n";
// How long a second start keeps trying to reach the first: long enough for a first
// instance that is still starting to open its socket.
constexpr int kAskAttempts = 25;
constexpr int kAskPauseMs = 200;
constexpr int kSocketTimeoutMs = 2000;

QString LocalPath(const std::string& path) {
    return platform::TextFromCodePage(path, platform::kCodePageUtf8);
}

}  // namespace

InstanceGuard::InstanceGuard(std::string dataFolder) : m_dataFolder(std::move(dataFolder)) {}

InstanceGuard::~InstanceGuard() {
    if (m_server)
        m_server->close();
    if (m_lock)
        m_lock->unlock();
}

std::string InstanceGuard::ServerName(const std::string& dataFolder) {
    const QString canonical = QDir(LocalPath(dataFolder)).canonicalPath();
    const QByteArray hash =
        QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    return "MossKit-" + hash.toStdString();
}

InstanceGuard::Outcome InstanceGuard::Acquire() {
    m_lock = std::make_unique<QLockFile>(LocalPath(m_dataFolder + "/" + kInstanceLockFile));
    // Only a dead owner makes a lock stale, never its age: a program runs for weeks.
    m_lock->setStaleLockTime(0);
    for (int attempt = 0; attempt < kAskAttempts; ++attempt) {
        if (m_lock->tryLock(0))
            return Outcome::kFirst;
        if (m_lock->error() != QLockFile::LockFailedError) {
            // An unwritable data folder cannot hold a lock; saving will report it.
            return Outcome::kFirst;
        }
        if (AskRunningInstance())
            return Outcome::kOtherRaised;
        QThread::msleep(kAskPauseMs);
    }
    return Outcome::kOtherUnreachable;
}

bool InstanceGuard::AskRunningInstance() {
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(ServerName(m_dataFolder)));
    if (!socket.waitForConnected(kSocketTimeoutMs))
        return false;
    socket.write(kRaiseRequest);
    if (!socket.waitForBytesWritten(kSocketTimeoutMs))
        return false;
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(kSocketTimeoutMs))
            return false;
    }
    return socket.readLine(16) == QByteArray(kRaiseAnswer);
}

void InstanceGuard::Listen(std::function<void()> raise) {
    const QString name = QString::fromStdString(ServerName(m_dataFolder));
    // We hold the lock, so a socket file of that name is a crashed instance's leftover.
    QLocalServer::removeServer(name);
    m_server = std::make_unique<QLocalServer>();
    // Only the same user may ask us to come forward.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(name))
        return;
    QObject::connect(m_server.get(), &QLocalServer::newConnection, [this, raise] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, [socket, raise] {
                if (!socket->canReadLine()) {
                    // A peer that never ends its line is cut off rather than buffered.
                    if (socket->bytesAvailable() > 64)
                        socket->abort();
                    return;
                }
                if (socket->readLine(16) == QByteArray(kRaiseRequest)) {
                    raise();
                    socket->write(kRaiseAnswer);
                    socket->flush();
                }
                socket->disconnectFromServer();
            });
        }
    });
}

}  // namespace mk
