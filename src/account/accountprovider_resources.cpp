// AccountProvider: thin wrappers over the account resources, each through withAccessToken.
#include "accountprovider.h"

#include <QDebug>

namespace {
// Raised when there is no service. It is an exception like any other, so settle turns it into an
// error map through errorCode.
[[noreturn]] void serverUrlMissing()
{
    throw std::logic_error("server_url_missing");
}

QVariantMap okValue(const QVariant &value)
{
    return {{QStringLiteral("ok"), true}, {QStringLiteral("value"), value}};
}

// The error code comes from AccountProvider::errorCode applied to the captured exception.
QVariantMap failed(std::exception_ptr error)
{
    return {{QStringLiteral("ok"), false},
            {QStringLiteral("error"), AccountProvider::errorCode(error)}};
}

// Converts each item in order; an empty list gives an empty QVariantList.
template <typename T, typename F> QVariantList toList(const QList<T> &items, F &&convert)
{
    QVariantList out;
    for (const T &item : items)
        out.append(convert(item));
    return out;
}
} // namespace

// Unlike listSessions, errors from the request reach the caller here. No service or no session
// gives an empty list without a request.
QCoro::Task<QList<TunnelDevice>> AccountProvider::listDevices()
{
    if (!m_service || !m_session)
        co_return QList<TunnelDevice>();
    const std::function<QCoro::Task<QList<TunnelDevice>>(QString)> call_1 = [this](QString token) {
        return m_service->listDevices(token);
    };
    QList<TunnelDevice> list = co_await withAccessToken<QList<TunnelDevice>>(call_1);
    co_return list;
}

// Every failure, an auth rejection included, becomes false. No service or no session also gives
// false, with no request made.
QCoro::Task<bool> AccountProvider::deleteDevice(QString id)
{
    if (!m_service || !m_session)
        co_return false;
    try {
        const std::function<QCoro::Task<void>(QString)> call_2 = [this, id](QString token) {
            return m_service->deleteDevice(token, id);
        };
        co_await withAccessToken<void>(call_2);
    } catch (...) {
        co_return false;
    }
    co_return true;
}

// Failures give an empty list, so the caller cannot tell an error from having no sessions.
QCoro::Task<QList<DeviceSession>> AccountProvider::listSessions()
{
    if (!m_service || !m_session)
        co_return QList<DeviceSession>();
    std::optional<QList<DeviceSession>> list;
    try {
        const std::function<QCoro::Task<QList<DeviceSession>>(QString)> call_3 =
            [this](QString token) {
                return m_service->listSessions(token);
            };
        QList<DeviceSession> fetched = co_await withAccessToken<QList<DeviceSession>>(call_3);
        list = std::move(fetched);
    } catch (...) {
    }
    co_return list.value_or(QList<DeviceSession>());
}

QCoro::Task<bool> AccountProvider::revokeSession(QString id)
{
    if (!m_service || !m_session)
        co_return false;
    try {
        const std::function<QCoro::Task<void>(QString)> call_4 = [this, id](QString token) {
            return m_service->revokeSession(token, id);
        };
        co_await withAccessToken<void>(call_4);
    } catch (...) {
        co_return false;
    }
    co_return true;
}

QCoro::Task<bool> AccountProvider::approveQrLogin(QString deviceLabel, QString nonce)
{
    if (!m_service || !m_session)
        co_return false;
    try {
        const std::function<QCoro::Task<void>(QString)> call_5 = [this, deviceLabel,
                                                                  nonce](QString token) {
            return m_service->qrApprove(token, deviceLabel, nonce);
        };
        co_await withAccessToken<void>(call_5);
    } catch (...) {
        co_return false;
    }
    co_return true;
}

// On failure or without a session, the result is UsageReport::empty for the same period.
QCoro::Task<UsageReport> AccountProvider::getUsage(QString period)
{
    if (!m_service || !m_session)
        co_return UsageReport::empty(period);
    std::optional<UsageReport> report;
    try {
        const std::function<QCoro::Task<UsageReport>(QString)> call_6 = [this,
                                                                         period](QString token) {
            return m_service->getUsage(token, period);
        };
        UsageReport fetched = co_await withAccessToken<UsageReport>(call_6);
        report = std::move(fetched);
    } catch (...) {
    }
    co_return report.value_or(UsageReport::empty(period));
}

QCoro::Task<QList<UsageByNode>> AccountProvider::getUsageByNode(QString period)
{
    if (!m_service || !m_session)
        co_return QList<UsageByNode>();
    // Failures give no rows, the same as a period with no usage.
    std::optional<QList<UsageByNode>> rows;
    try {
        const std::function<QCoro::Task<QList<UsageByNode>>(QString)> call_7 =
            [this, period](QString token) {
                return m_service->getUsageByNode(token, period);
            };
        QList<UsageByNode> fetched = co_await withAccessToken<QList<UsageByNode>>(call_7);
        rows = std::move(fetched);
    } catch (...) {
    }
    co_return rows.value_or(QList<UsageByNode>());
}

// nullopt both without a session and on any failure.
QCoro::Task<std::optional<ReferralsInfo>> AccountProvider::getReferrals()
{
    if (!m_service || !m_session)
        co_return std::nullopt;
    std::optional<ReferralsInfo> info;
    try {
        const std::function<QCoro::Task<ReferralsInfo>(QString)> call_8 = [this](QString token) {
            return m_service->getReferrals(token);
        };
        ReferralsInfo fetched = co_await withAccessToken<ReferralsInfo>(call_8);
        info = std::move(fetched);
    } catch (...) {
    }
    co_return info;
}

// Needs only a service, not a session, and calls the service directly without withAccessToken.
// Only std::exception failures are caught and logged with the code; any other exception
// propagates.
QCoro::Task<std::optional<ReferralPreview>> AccountProvider::previewReferral(QString code)
{
    if (!m_service) {
        qDebug().noquote() << QStringLiteral(
            "[account] referral preview skipped: no server URL set");
        co_return std::nullopt;
    }
    std::optional<ReferralPreview> preview;
    QString failure;
    try {
        ReferralPreview fetched = co_await m_service->previewReferral(code);
        preview = fetched;
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!preview)
        qDebug().noquote() << QStringLiteral("[account] referral preview failed for \"%1\": %2")
                                  .arg(code, failure);
    co_return preview;
}

// Throws when there is no service. Errors from the request propagate. On success the record is
// pulled again so m_me matches the server.
QCoro::Task<void> AccountProvider::attachEmail(QString email, QString password)
{
    if (!m_service)
        serverUrlMissing();
    QPointer<AccountProvider> self(this);
    const std::function<QCoro::Task<void>(QString)> call_9 = [this, email,
                                                              password](QString token) {
        return m_service->attachEmail(token, email, password);
    };
    co_await withAccessToken<void>(call_9);
    // The provider may be destroyed during the await, so the record is pulled only while it
    // exists.
    if (self)
        co_await pullMe();
}

QCoro::Task<void> AccountProvider::detachEmail()
{
    if (!m_service)
        serverUrlMissing();
    QPointer<AccountProvider> self(this);
    const std::function<QCoro::Task<void>(QString)> call_10 = [this](QString token) {
        return m_service->detachEmail(token);
    };
    co_await withAccessToken<void>(call_10);
    if (self)
        co_await pullMe();
}

QCoro::Task<QString> AccountProvider::attachPassphrase()
{
    if (!m_service)
        serverUrlMissing();
    QPointer<AccountProvider> self(this);
    const std::function<QCoro::Task<QString>(QString)> call_11 = [this](QString token) {
        return m_service->attachPassphrase(token);
    };
    // The passphrase is returned even if the provider was destroyed and the record could not be
    // pulled.
    const QString passphrase = co_await withAccessToken<QString>(call_11);
    if (self)
        co_await pullMe();
    co_return passphrase;
}

QCoro::Task<void> AccountProvider::detachPassphrase()
{
    if (!m_service)
        serverUrlMissing();
    QPointer<AccountProvider> self(this);
    const std::function<QCoro::Task<void>(QString)> call_12 = [this](QString token) {
        return m_service->detachPassphrase(token);
    };
    co_await withAccessToken<void>(call_12);
    if (self)
        co_await pullMe();
}

// The local session is cleared only after the server accepted the deletion; a failed request
// propagates before anything local changes.
QCoro::Task<void> AccountProvider::deleteAccount()
{
    if (!m_service)
        serverUrlMissing();
    QPointer<AccountProvider> self(this);
    const std::function<QCoro::Task<void>(QString)> call_13 = [this](QString token) {
        return m_service->deleteAccount(token);
    };
    co_await withAccessToken<void>(call_13);
    if (!self)
        co_return;
    co_await clearSessionLocal();
    if (self)
        notify();
}

// nullopt without a service or session; request errors propagate.
QCoro::Task<std::optional<QJsonObject>> AccountProvider::fetchPolicyPref()
{
    if (!m_service || !m_session)
        co_return std::nullopt;
    const std::function<QCoro::Task<QJsonObject>(QString)> call_14 = [this](QString token) {
        return m_service->getPolicy(token);
    };
    const QJsonObject policy = co_await withAccessToken<QJsonObject>(call_14);
    co_return policy;
}

// Read-modify-write. The current policy is read to keep override_profile and disabled, these are
// sent back with the new overlay, and then the overlay is pushed locally with the disabled flag
// that was read. A failure in either request propagates and nothing local changes.
QCoro::Task<void> AccountProvider::savePolicyOverlay(QJsonArray overlay)
{
    if (!m_service)
        serverUrlMissing();
    QPointer<AccountProvider> self(this);
    const std::function<QCoro::Task<QJsonObject>(QString)> call_15 = [this](QString token) {
        return m_service->getPolicy(token);
    };
    const QJsonObject policy = co_await withAccessToken<QJsonObject>(call_15);
    const QString profile = Wire::optText(policy, "override_profile");
    const bool disabled = Wire::optBool(policy, "disabled");
    if (!self)
        co_return;
    const std::function<QCoro::Task<void>(QString)> call_16 = [this, profile, disabled,
                                                               overlay](QString token) {
        return m_service->updatePolicy(token, profile, disabled, overlay);
    };
    co_await withAccessToken<void>(call_16);
    if (self)
        pushPolicyOverlay(disabled, overlay);
}

// --- QML forms: {"ok": true, "value": ...} or {"ok": false, "error": code} ---

namespace {
// Resolves every QML call to an ok/value or ok/error map; any exception, including one from work,
// becomes an error map.
template <typename F> QCoro::Task<QVariant> settle(QPointer<AccountProvider> self, F work)
{
    try {
        // Checked before work runs because work dereferences the pointer; a destroyed provider
        // reports not_logged_in with status 401.
        if (!self)
            throw AuthException(QStringLiteral("not_logged_in"), 401);
        QVariant value = co_await work(self.data());
        co_return okValue(value);
    } catch (...) {
        co_return failed(std::current_exception());
    }
}
using P = AccountProvider *;
} // namespace

QCoro::QmlTask AccountProvider::listDevicesAsync()
{
    return settle(this, [](P p) -> QCoro::Task<QVariant> {
        const auto list = co_await p->listDevices();
        co_return toList(list, [](const TunnelDevice &d) { return d.toVariantMap(); });
    });
}

// deleteDevice swallows its errors, so a failed deletion arrives as ok true with value false.
QCoro::QmlTask AccountProvider::deleteDeviceAsync(const QString &id)
{
    return settle(this, [id](P p) -> QCoro::Task<QVariant> {
        const bool ok = co_await p->deleteDevice(id);
        co_return ok;
    });
}

// listSessions swallows its errors, so this always settles ok, with an empty list on failure.
QCoro::QmlTask AccountProvider::listSessionsAsync()
{
    return settle(this, [](P p) -> QCoro::Task<QVariant> {
        const auto list = co_await p->listSessions();
        co_return toList(list, [](const DeviceSession &s) { return s.toVariantMap(); });
    });
}

QCoro::QmlTask AccountProvider::revokeSessionAsync(const QString &id)
{
    return settle(this, [id](P p) -> QCoro::Task<QVariant> {
        const bool ok = co_await p->revokeSession(id);
        co_return ok;
    });
}

QCoro::QmlTask AccountProvider::approveQrLoginAsync(const QString &deviceLabel,
                                                    const QString &nonce)
{
    return settle(this, [deviceLabel, nonce](P p) -> QCoro::Task<QVariant> {
        const bool ok = co_await p->approveQrLogin(deviceLabel, nonce);
        co_return ok;
    });
}

QCoro::QmlTask AccountProvider::qrStartAsync()
{
    return settle(this, [](P p) -> QCoro::Task<QVariant> {
        const QrLoginStart start = co_await p->qrStart();
        QVariantMap out;
        out.insert(QStringLiteral("nonce"), start.nonce);
        out.insert(QStringLiteral("expiresAt"), start.expiresAt);
        co_return out;
    });
}

QCoro::QmlTask AccountProvider::qrPollAsync(const QString &nonce)
{
    return settle(this, [nonce](P p) -> QCoro::Task<QVariant> {
        const QrLoginPoll poll = co_await p->qrPoll(nonce);
        // The status's integer value indexes this table, so the names must stay in the order of
        // the status values.
        static const char *const names[] = {"pending", "approved", "expired", "rejected"};
        QVariantMap out;
        out.insert(QStringLiteral("status"), QString::fromLatin1(names[int(poll.status)]));
        // The approved session goes to adoptSessionAsync as it is.
        if (poll.session) {
            out.insert(QStringLiteral("accessToken"), poll.session->accessToken);
            out.insert(QStringLiteral("refreshToken"), poll.session->refreshToken);
            out.insert(QStringLiteral("expiresAt"), poll.session->expiresAt);
        }
        co_return out;
    });
}

// getUsage swallows errors, so this settles ok with an empty report on failure.
QCoro::QmlTask AccountProvider::getUsageAsync(const QString &period)
{
    return settle(this, [period](P p) -> QCoro::Task<QVariant> {
        const UsageReport r = co_await p->getUsage(period);
        co_return r.toVariantMap();
    });
}

QCoro::QmlTask AccountProvider::getUsageByNodeAsync(const QString &period)
{
    return settle(this, [period](P p) -> QCoro::Task<QVariant> {
        const auto rows = co_await p->getUsageByNode(period);
        co_return toList(rows, [](const UsageByNode &u) { return u.toVariantMap(); });
    });
}

QCoro::QmlTask AccountProvider::getReferralsAsync()
{
    // A null value means no referrals were available, either without a session or after a failure.
    return settle(this, [](P p) -> QCoro::Task<QVariant> {
        const auto info = co_await p->getReferrals();
        co_return info ? QVariant(info->toVariantMap()) : QVariant();
    });
}

QCoro::QmlTask AccountProvider::previewReferralAsync(const QString &code)
{
    // Works without a session because previewReferral needs only a service; a null value means the
    // preview failed.
    return settle(this, [code](P p) -> QCoro::Task<QVariant> {
        const auto preview = co_await p->previewReferral(code);
        co_return preview ? QVariant(preview->toVariantMap()) : QVariant();
    });
}

QCoro::QmlTask AccountProvider::attachEmailAsync(const QString &email, const QString &password)
{
    // Errors from attachEmail, a missing service included, come back as an error map; success
    // gives a null value.
    return settle(this, [email, password](P p) -> QCoro::Task<QVariant> {
        co_await p->attachEmail(email, password);
        co_return QVariant();
    });
}

QCoro::QmlTask AccountProvider::detachEmailAsync()
{
    return settle(this, [](P p) -> QCoro::Task<QVariant> {
        co_await p->detachEmail();
        co_return QVariant();
    });
}

QCoro::QmlTask AccountProvider::attachPassphraseAsync()
{
    // The passphrase from the server is the value handed to QML.
    return settle(this, [](P p) -> QCoro::Task<QVariant> {
        const QString passphrase = co_await p->attachPassphrase();
        co_return passphrase;
    });
}

QCoro::QmlTask AccountProvider::detachPassphraseAsync()
{
    return settle(this, [](P p) -> QCoro::Task<QVariant> {
        co_await p->detachPassphrase();
        co_return QVariant();
    });
}

QCoro::QmlTask AccountProvider::deleteAccountAsync()
{
    // On success the session is already cleared locally by deleteAccount before this settles.
    return settle(this, [](P p) -> QCoro::Task<QVariant> {
        co_await p->deleteAccount();
        co_return QVariant();
    });
}

QCoro::QmlTask AccountProvider::fetchPolicyPrefAsync()
{
    return settle(this, [](P p) -> QCoro::Task<QVariant> {
        const auto policy = co_await p->fetchPolicyPref();
        co_return policy ? QVariant(policy->toVariantMap()) : QVariant();
    });
}

QCoro::QmlTask AccountProvider::savePolicyOverlayAsync(const QJsonArray &overlay)
{
    // Either failed request in savePolicyOverlay settles as an error map, and the local overlay is
    // left unchanged.
    return settle(this, [overlay](P p) -> QCoro::Task<QVariant> {
        co_await p->savePolicyOverlay(overlay);
        co_return QVariant();
    });
}
