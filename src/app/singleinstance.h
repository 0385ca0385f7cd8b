#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLockFile;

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

    /// True when this process is now the one instance and listens for later launches.
    [[nodiscard]] bool acquire();

    /// From a later launch: asks the running instance to show its window. False when no
    /// instance answered within the time limit.
    bool notifyPrimary(int timeoutMs = 3000);

    [[nodiscard]] QString serverName() const;

Q_SIGNALS:
    /// A later launch asked this instance to show and raise its window.
    void showRequested();

private:
    void onNewConnection();

    QString m_dir;
    QString m_name;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
};
