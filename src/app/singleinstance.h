#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class QLocalServer;
class QLockFile;
class QWindow;

/// One client per user. The first launch holds a lock and listens on a local socket; a later
/// launch asks it to show its window and exits before touching the core or the network.
/// A lock left by a crashed instance is recognised as stale and taken over.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    /// `dir` holds the lock and (outside Windows) the socket; it must be private to the user.
    explicit SingleInstance(QString dir, QString name = QStringLiteral("korvan"),
                            QObject *parent = nullptr);
    ~SingleInstance() override;

    /// False when another instance holds the lock. True when this process goes on: it holds the
    /// lock and listens for later launches, or the lock could not be taken for another reason
    /// (then it runs without the channel and leaves the socket name alone).
    [[nodiscard]] bool acquire();

    /// Whether later launches can reach this instance.
    [[nodiscard]] bool listening() const;

    /// From a later launch: asks the running instance to show its window. False when no
    /// instance answered within the time limit.
    bool notifyPrimary(int timeoutMs = 3000);

    [[nodiscard]] QString serverName() const;

    /// The window that a later launch's request shows and raises. A request that arrived
    /// before the window existed is carried out now.
    void setWindow(QWindow *window);

Q_SIGNALS:
    /// A later launch asked this instance to show and raise its window.
    void showRequested();

private:
    void onNewConnection();
    void showWindow();

    QString m_dir;
    QString m_name;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
    QPointer<QWindow> m_window;
    bool m_showPending = false;
};
