#include "singleinstance.h"

#include "platform/clientlog.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>

namespace {
constexpr char showCommand[] = "show\n";
}

SingleInstance::SingleInstance(QString dir, QString name, QObject *parent)
    : QObject(parent), m_dir(std::move(dir)), m_name(std::move(name))
{}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::serverName() const
{
#ifdef Q_OS_WIN
    // Pipe names are global on Windows; the per-user folder makes this one per user.
    const QByteArray digest =
        QCryptographicHash::hash(QDir(m_dir).absolutePath().toUtf8(), QCryptographicHash::Sha256);
    return m_name + QLatin1Char('-') + QString::fromLatin1(digest.toHex().left(16));
#else
    return QDir(m_dir).absoluteFilePath(m_name + QStringLiteral(".sock"));
#endif
}

bool SingleInstance::acquire()
{
    QDir().mkpath(m_dir);
    m_lock =
        std::make_unique<QLockFile>(QDir(m_dir).absoluteFilePath(m_name + QStringLiteral(".lock")));
    // Never stale by age: only a lock whose process is gone is taken over.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        if (m_lock->error() == QLockFile::LockFailedError) {
            m_lock.reset();
            return false;
        }
        // The folder cannot hold a lock at all: run without single-instance protection rather
        // than refuse to start.
        clientLog(QStringLiteral("[single_instance] lock unavailable in %1").arg(m_dir));
    }

    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // Holding the lock means any socket left behind belongs to a dead instance.
    QLocalServer::removeServer(serverName());
    if (!m_server->listen(serverName()))
        clientLog(
            QStringLiteral("[single_instance] listen failed: %1").arg(m_server->errorString()));
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
    return true;
}

void SingleInstance::onNewConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine()) {
                if (socket->readLine().trimmed() == "show") {
                    clientLog(QStringLiteral(
                        "[single_instance] another launch asked to show the window"));
                    Q_EMIT showRequested();
                }
            }
        });
    }
}

bool SingleInstance::notifyPrimary(int timeoutMs)
{
    // The first instance may hold the lock but not listen yet; retry until the deadline.
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(serverName());
        if (socket.waitForConnected(int(std::max<qint64>(1, deadline.remainingTime())))) {
            socket.write(showCommand);
            const bool sent =
                socket.waitForBytesWritten(int(std::max<qint64>(1, deadline.remainingTime())));
            socket.disconnectFromServer();
            if (socket.state() != QLocalSocket::UnconnectedState)
                socket.waitForDisconnected(200);
            return sent;
        }
        QThread::msleep(50);
    }
    return false;
}
