#include "singleinstance.h"

#include "app/applog.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>
#include <QWindow>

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
        const QLockFile::LockError error = m_lock->error();
        m_lock.reset();
        if (error == QLockFile::LockFailedError)
            return false;
        // Start rather than refuse to, but without the channel: the socket name may belong to
        // a running instance whose lock this process merely could not see.
        qCInfo(lcApp).noquote() << (QStringLiteral(
                                        "[single_instance] no lock in %1 (%2); running without the "
                                        "single-instance channel")
                                        .arg(m_dir, error == QLockFile::PermissionError
                                                        ? QStringLiteral("permission denied")
                                                        : QStringLiteral("unknown error")));
        return true;
    }

    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // Holding the lock means any socket left behind belongs to a dead instance.
    QLocalServer::removeServer(serverName());
    if (!m_server->listen(serverName()))
        qCInfo(lcApp).noquote()
            << QStringLiteral("[single_instance] listen failed: %1").arg(m_server->errorString());
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
    return true;
}

bool SingleInstance::listening() const
{
    return m_server && m_server->isListening();
}

void SingleInstance::setWindow(QWindow *window)
{
    m_window = window;
    if (m_showPending && m_window)
        showWindow();
}

void SingleInstance::showWindow()
{
    // Kept until a window exists: a launch during start-up must still bring it up.
    if (!m_window) {
        m_showPending = true;
        return;
    }
    m_showPending = false;
    if (m_window->visibility() == QWindow::Minimized || !m_window->isVisible())
        m_window->showNormal();
    m_window->raise();
    m_window->requestActivate();
}

void SingleInstance::onNewConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine()) {
                if (socket->readLine().trimmed() == "show") {
                    qCInfo(lcApp).noquote() << QStringLiteral(
                        "[single_instance] another launch asked to show the window");
                    showWindow();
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
