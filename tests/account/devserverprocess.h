#pragma once

#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QTemporaryDir>

/// The real dev server on a free loopback port, with its admin interface for fault
/// injection. Stopped at destruction.
class DevServerProcess {
public:
    static constexpr char adminToken[] = "account-tests-admin";

    /// Extra command-line arguments (for example "--keepalive-ms").
    explicit DevServerProcess(const QStringList &extra = {});
    ~DevServerProcess();

    [[nodiscard]] bool isRunning() const { return m_port != 0; }
    [[nodiscard]] quint16 port() const { return m_port; }
    /// "http://127.0.0.1:{port}/api"
    [[nodiscard]] QString base() const;

    /// An admin call; returns the status (0 on transport failure) and fills `answer`.
    int admin(const QByteArray &method, const QString &path, const QJsonObject &body = {},
              QJsonObject *answer = nullptr);
    /// One fault: kind "status" (status, body), "delay" (delay_ms), "not_json" or "drop".
    void fault(const QJsonObject &fault);
    void clearFaults();
    /// Requests the server has seen since the last reset, by "METHOD /api/path".
    [[nodiscard]] int requests(const QString &methodAndPath);
    void resetRequests();
    /// Queues for the account's next stream: `events` events at once (each after a change of
    /// the document; with `holdFirstRead` the first goes alone and the next configuration read
    /// answers only once the rest is written), then a line of `lineBytes` that never ends, or
    /// (`close`) the end of the stream.
    void streamBurst(const QString &accountId, int events, bool holdFirstRead = false,
                     qint64 lineBytes = 0, bool close = false);
    /// Any plain API call (tests' own set-up), returning the status and the JSON answer.
    int call(const QByteArray &method, const QString &path, const QJsonObject &body,
             const QString &bearer = {}, QJsonObject *answer = nullptr);

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QNetworkAccessManager m_network;
    quint16 m_port = 0;
};

/// Records every request made through it: the real HTTP stack still sends them.
class CountingNetwork : public QNetworkAccessManager {
public:
    struct Seen {
        QByteArray method;
        QUrl url;
        QNetworkRequest request;
    };
    QList<Seen> seen;
    /// Requests whose path (after the host) ends with `path`, and (when given) whose method
    /// matches.
    [[nodiscard]] int count(const QString &path, const QByteArray &method = {}) const;
    [[nodiscard]] QList<Seen> matching(const QString &path) const;

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request,
                                 QIODevice *outgoingData) override;
};
