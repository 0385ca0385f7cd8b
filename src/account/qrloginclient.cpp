#include "qrloginclient.h"

#include "deviceidservice.h"
#include "failurecodes.h"

QCoro::Task<QrLoginStart> QrLoginClient::qrStart()
{
    if (!hasService())
        throw ApiException(QStringLiteral("server_url_missing"), 0);
    QPointer<QrLoginClient> self(this);
    DeviceIdentity identity;
    if (DeviceIdService *ids = m_session->deviceIds())
        identity = co_await ids->get();
    if (!self || !hasService())
        throw ApiException(QStringLiteral("server_url_missing"), 0);
    QrLoginStart start = co_await m_session->service()->qrStart(identity);
    co_return start;
}

QCoro::Task<QrLoginPoll> QrLoginClient::qrPoll(QString nonce)
{
    if (!hasService())
        throw ApiException(QStringLiteral("server_url_missing"), 0);
    QrLoginPoll poll = co_await m_session->service()->qrPoll(nonce);
    co_return poll;
}

QCoro::Task<bool> QrLoginClient::approveQrLogin(QString deviceLabel, QString nonce)
{
    if (!signedIn())
        co_return false;
    try {
        const Call<void> call = [deviceLabel, nonce](AccountService &s, QString token) {
            return s.qrApprove(token, deviceLabel, nonce);
        };
        co_await authorized(call);
    } catch (...) {
        logSwallowedFailure(QStringLiteral("approve_qr_login"), std::current_exception());
        co_return false;
    }
    co_return true;
}

QCoro::QmlTask QrLoginClient::qrStartAsync()
{
    return accountQmlCall(qrStart());
}

QCoro::QmlTask QrLoginClient::qrPollAsync(const QString &nonce)
{
    return accountQmlCall(qrPoll(nonce));
}

QCoro::QmlTask QrLoginClient::approveQrLoginAsync(const QString &deviceLabel, const QString &nonce)
{
    return accountQmlCall(approveQrLogin(deviceLabel, nonce));
}

QVariantMap toQmlValue(const QrLoginStart &start)
{
    return {{QStringLiteral("nonce"), start.nonce}, {QStringLiteral("expiresAt"), start.expiresAt}};
}

QVariantMap toQmlValue(const QrLoginPoll &poll)
{
    static const char *const names[] = {"pending", "approved", "expired", "rejected"};
    QVariantMap out;
    out.insert(QStringLiteral("status"), QString::fromLatin1(names[int(poll.status)]));
    if (poll.session) {
        out.insert(QStringLiteral("accessToken"), poll.session->accessToken);
        out.insert(QStringLiteral("refreshToken"), poll.session->refreshToken);
        out.insert(QStringLiteral("expiresAt"), poll.session->expiresAt);
    }
    return out;
}
