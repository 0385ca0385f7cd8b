#include "devserverprocess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTimer>

DevServerProcess::DevServerProcess(const QStringList &extra)
{
    QStringList args{QStringLiteral("--port"),       QStringLiteral("0"),
                     QStringLiteral("--db"),         m_dir.filePath(QStringLiteral("dev.sqlite")),
                     QStringLiteral("--seed-demo"),  QStringLiteral("--admin-token"),
                     QString::fromLatin1(adminToken)};
    args += extra;
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(KORVAN_DEVSERVER_PATH), args);
    if (!m_process.waitForStarted(10000))
        return;
    static const QRegularExpression listening(
        QStringLiteral("listening on http://127\\.0\\.0\\.1:(\\d+)/api"));
    QByteArray out;
    QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
        m_process.waitForReadyRead(200);
        out += m_process.readAllStandardOutput();
        const auto match = listening.match(QString::fromUtf8(out));
        if (match.hasMatch()) {
            m_port = quint16(match.captured(1).toUInt());
            break;
        }
    }
}

DevServerProcess::~DevServerProcess()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(2000);
    }
}

QString DevServerProcess::base() const
{
    return QStringLiteral("http://127.0.0.1:%1/api").arg(m_port);
}

namespace {
int send(QNetworkAccessManager &network, const QByteArray &method, const QUrl &url,
         const QJsonObject &body, const QByteArray &authorization, QJsonObject *answer)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    if (!authorization.isEmpty())
        request.setRawHeader("Authorization", authorization);
    const QByteArray data =
        body.isEmpty() && method != "POST" ? QByteArray() : QJsonDocument(body).toJson();
    QNetworkReply *reply = network.sendCustomRequest(request, method, data);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (answer)
        *answer = QJsonDocument::fromJson(reply->readAll()).object();
    reply->deleteLater();
    return status;
}
} // namespace

int DevServerProcess::admin(const QByteArray &method, const QString &path, const QJsonObject &body,
                            QJsonObject *answer)
{
    return send(m_network, method, QUrl(base() + QStringLiteral("/admin") + path), body,
                QByteArray("Bearer ") + adminToken, answer);
}

void DevServerProcess::fault(const QJsonObject &fault)
{
    admin("POST", QStringLiteral("/faults"), fault);
}

void DevServerProcess::clearFaults()
{
    admin("DELETE", QStringLiteral("/faults"));
}

int DevServerProcess::requests(const QString &methodAndPath)
{
    QJsonObject answer;
    if (admin("GET", QStringLiteral("/requests"), {}, &answer) != 200)
        return -1;
    return answer.value(QStringLiteral("counts")).toObject().value(methodAndPath).toInt();
}

void DevServerProcess::resetRequests()
{
    admin("DELETE", QStringLiteral("/requests"));
}

void DevServerProcess::streamBurst(const QString &accountId, int events, bool holdFirstRead,
                                   qint64 lineBytes, bool close)
{
    admin("POST", QStringLiteral("/accounts/%1/config/stream-burst").arg(accountId),
          {{QStringLiteral("events"), events},
           {QStringLiteral("hold_first_read"), holdFirstRead},
           {QStringLiteral("line_bytes"), lineBytes},
           {QStringLiteral("close"), close}});
}

int DevServerProcess::call(const QByteArray &method, const QString &path, const QJsonObject &body,
                           const QString &bearer, QJsonObject *answer)
{
    return send(m_network, method, QUrl(base() + path), body,
                bearer.isEmpty() ? QByteArray() : "Bearer " + bearer.toUtf8(), answer);
}

int CountingNetwork::count(const QString &path, const QByteArray &method) const
{
    int n = 0;
    for (const Seen &s : seen)
        if (s.url.path().endsWith(path) && (method.isEmpty() || s.method == method))
            ++n;
    return n;
}

QList<CountingNetwork::Seen> CountingNetwork::matching(const QString &path) const
{
    QList<Seen> out;
    for (const Seen &s : seen)
        if (s.url.path().endsWith(path))
            out.append(s);
    return out;
}

QNetworkReply *CountingNetwork::createRequest(Operation op, const QNetworkRequest &request,
                                              QIODevice *outgoingData)
{
    QByteArray method;
    switch (op) {
    case GetOperation:
        method = "GET";
        break;
    case PostOperation:
        method = "POST";
        break;
    case PutOperation:
        method = "PUT";
        break;
    case DeleteOperation:
        method = "DELETE";
        break;
    case HeadOperation:
        method = "HEAD";
        break;
    default:
        method = request.attribute(QNetworkRequest::CustomVerbAttribute).toByteArray();
    }
    seen.append({method, request.url(), request});
    return QNetworkAccessManager::createRequest(op, request, outgoingData);
}
