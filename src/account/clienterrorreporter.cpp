#include "clienterrorreporter.h"

#include "account/accountlog.h"
#include "accountsession.h"
#include "platform/timelimit.h"
#include "platform/useragent.h"
#include "useragentclient.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>

ClientErrorReporter::ClientErrorReporter(AccountSession *account,
                                         std::shared_ptr<UserAgentClient> client,
                                         std::chrono::milliseconds limit)
    : m_account(account), m_client(std::move(client)), m_limit(limit)
{}

namespace {
QCoro::Task<void> postReport(std::shared_ptr<UserAgentClient> client, HttpRequest request)
{
    try {
        HttpResponse response = co_await client->send(std::move(request));
        Q_UNUSED(response); // The status is not examined.
    } catch (const HttpClientError &error) {
        qCDebug(lcAccount).noquote()
            << QStringLiteral("ClientErrorReporter: report failed: %1").arg(error.message());
    } catch (const std::exception &error) {
        qCDebug(lcAccount).noquote() << QStringLiteral("ClientErrorReporter: report failed: %1")
                                            .arg(QString::fromUtf8(error.what()));
    }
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

    // The post goes on past the limit; only its waiter leaves.
    auto waiting = TimeLimit::within(postReport(m_client, std::move(request)), m_limit);
    const bool inTime = co_await std::move(waiting);
    if (!inTime)
        qCDebug(lcAccount).noquote()
            << QStringLiteral("ClientErrorReporter: report failed: timed out");
}
