#include "clienterrorreporter.h"

#include "accountsession.h"
#include "platform/useragent.h"
#include "useragentclient.h"

#include <QCoroTimer>
#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

ClientErrorReporter::ClientErrorReporter(AccountSession *account,
                                         std::shared_ptr<UserAgentClient> client,
                                         std::chrono::milliseconds limit)
    : m_account(account), m_client(std::move(client)), m_limit(limit)
{}

namespace {
// Settles when the post finished or the limit passed, whichever comes first.
class ReportWait : public QObject {
    Q_OBJECT
public:
    bool settled = false;
    void settle()
    {
        if (settled)
            return;
        settled = true;
        Q_EMIT done();
    }
Q_SIGNALS:
    void done();
};

QCoro::Task<void> postReport(std::shared_ptr<UserAgentClient> client, HttpRequest request,
                             std::shared_ptr<ReportWait> wait)
{
    try {
        HttpResponse response = co_await client->send(std::move(request));
        Q_UNUSED(response); // The status is not examined.
    } catch (const HttpClientError &error) {
        qDebug().noquote()
            << QStringLiteral("ClientErrorReporter: report failed: %1").arg(error.message());
    } catch (const std::exception &error) {
        qDebug().noquote() << QStringLiteral("ClientErrorReporter: report failed: %1")
                                  .arg(QString::fromUtf8(error.what()));
    }
    wait->settle();
}
} // namespace

QCoro::Task<void> ClientErrorReporter::report(QString message, std::optional<QString> serverAddr,
                                              std::optional<QString> sni)
{
    if (!m_account || !m_client || !m_account->hasServerUrl() || !m_account->tokens())
        co_return;
    QJsonObject body{{QStringLiteral("message"), message}};
    if (serverAddr && !serverAddr->isEmpty())
        body.insert(QStringLiteral("server_addr"), *serverAddr);
    if (sni && !sni->isEmpty())
        body.insert(QStringLiteral("sni"), *sni);
    body.insert(QStringLiteral("client_version"), UserAgent::value());
    body.insert(QStringLiteral("platform"), QStringLiteral("windows"));

    HttpRequest request;
    request.method = "POST";
    request.url = QUrl(m_account->serverUrl() + QStringLiteral("/v1/support/client-errors"));
    request.headers = AccountService::authHeaders(m_account->tokens()->accessToken);
    request.body = QJsonDocument(body).toJson(QJsonDocument::Compact);

    auto wait = std::make_shared<ReportWait>();
    QTimer::singleShot(m_limit, wait.get(), [w = wait.get()] {
        if (!w->settled)
            qDebug().noquote() << QStringLiteral("ClientErrorReporter: report failed: timed out");
        w->settle();
    });
    postReport(m_client, std::move(request), wait);
    if (!wait->settled)
        co_await qCoro(wait.get(), &ReportWait::done);
}

#include "clienterrorreporter.moc"
