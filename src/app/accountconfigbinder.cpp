#include "accountconfigbinder.h"

#include "account/account.h"
#include "app/applog.h"
#include "platform/detach.h"
#include "platform/failuretext.h"
#include "platform/wholenumber.h"
#include "tunnel/serverlist.h"
#include "tunnel/tunnelcontroller.h"

#include <QCryptographicHash>
#include <QGuiApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

// A JSON null reads like a missing key.
bool present(const QJsonValue &value)
{
    return !value.isUndefined() && !value.isNull();
}

// The first of the keys that is present, else undefined.
QJsonValue firstPresent(const QJsonObject &object, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        const QJsonValue value = object.value(QLatin1String(key));
        if (present(value))
            return value;
    }
    return QJsonValue(QJsonValue::Undefined);
}

// How a value reads when written into text: absent as "null", numbers without a needless
// fraction, containers as compact JSON.
QString textForm(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        if (const std::optional<qint64> whole = WholeNumber::fromJson(value))
            return QString::number(*whole);
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("null");
}

// Every field the conversion takes from a node, in a fixed layout (object keys sorted). The
// bootstrap data, one for the whole document, is digested once beside them.
QByteArray canonicalForm(const TunnelConfig &config)
{
    QJsonArray strategies;
    for (const QVariantMap &strategy : config.strategies())
        strategies.append(QJsonObject::fromVariantMap(strategy));
    const QJsonObject form{
        {QStringLiteral("server"), config.server()},  {QStringLiteral("sni"), config.sni()},
        {QStringLiteral("user_id"), config.userId()}, {QStringLiteral("psk"), config.psk()},
        {QStringLiteral("strategies"), strategies},
    };
    return QJsonDocument(form).toJson(QJsonDocument::Compact);
}

} // namespace

QList<TunnelConfig> AccountConfigBinder::toTunnelConfigs(const QJsonObject &document)
{
    const QJsonValue tunnelValue = document.value(QLatin1String("tunnel"));
    if (!tunnelValue.isObject())
        return {};
    const QJsonObject tunnel = tunnelValue.toObject();
    const QJsonValue userId = tunnel.value(QLatin1String("user_id"));
    const QJsonValue psk = tunnel.value(QLatin1String("psk"));
    if (!userId.isString() || !psk.isString())
        return {};

    QHash<QString, QList<QVariantMap>> strategiesByNode;
    for (const QJsonValue &element : document.value(QLatin1String("strategies")).toArray()) {
        if (!element.isObject())
            continue;
        const QJsonObject strategy = element.toObject();
        const QJsonValue nodeId = strategy.value(QLatin1String("node_id"));
        if (!nodeId.isString() || nodeId.toString().isEmpty())
            continue;
        strategiesByNode[nodeId.toString()].append(strategy.toVariantMap());
    }

    const QJsonValue bootstrapValue = document.value(QLatin1String("bootstrap"));
    const QVariantMap bootstrap =
        bootstrapValue.isObject() ? bootstrapValue.toObject().toVariantMap() : QVariantMap();

    QList<TunnelConfig> result;
    for (const QJsonValue &element : document.value(QLatin1String("nodes")).toArray()) {
        if (!element.isObject())
            continue;
        const QJsonObject node = element.toObject();
        // The first address key present decides: an empty "host" is not replaced by "address".
        const QJsonValue address = firstPresent(node, {"host", "address", "listen_addr"});
        if (!address.isString() || address.toString().isEmpty())
            continue;
        const QJsonValue hostname = node.value(QLatin1String("hostname"));
        const QJsonValue id = node.value(QLatin1String("id"));

        TunnelConfig::Fields fields;
        fields.server = address.toString();
        if (hostname.isString())
            fields.sni = hostname.toString();
        fields.userId = userId.toString();
        fields.psk = psk.toString();
        if (id.isString())
            fields.strategies = strategiesByNode.value(id.toString());
        fields.bootstrap = bootstrap;
        result.append(TunnelConfig(std::move(fields)));
    }
    return result;
}

QString AccountConfigBinder::etagFor(const QJsonObject &document)
{
    QStringList hosts;
    for (const QJsonValue &element : document.value(QLatin1String("nodes")).toArray()) {
        const QJsonObject node = element.toObject();
        const QJsonValue address = firstPresent(node, {"host", "address"});
        hosts.append(present(address) ? textForm(address) : QString());
    }
    std::sort(hosts.begin(), hosts.end());

    // Times and addresses alone miss a rotated psk or user id, a new SNI host name or changed
    // strategies: a digest of everything the conversion produced covers them without keeping
    // the secrets themselves in the text.
    // Sorted like the addresses, so that a reordered node list is the same document.
    QList<QByteArray> forms;
    for (const TunnelConfig &config : toTunnelConfigs(document))
        forms.append(canonicalForm(config));
    std::sort(forms.begin(), forms.end());
    QCryptographicHash digest(QCryptographicHash::Sha256);
    for (const QByteArray &form : forms) {
        digest.addData(form);
        digest.addData("\n");
    }
    const QJsonValue bootstrap = document.value(QLatin1String("bootstrap"));
    if (bootstrap.isObject())
        digest.addData(QJsonDocument(bootstrap.toObject()).toJson(QJsonDocument::Compact));

    return QStringLiteral("%1|%2|%3|%4")
        .arg(textForm(document.value(QLatin1String("issued_at"))),
             textForm(document.value(QLatin1String("expires_at"))), hosts.join(QLatin1Char(',')),
             QString::fromLatin1(digest.result().toHex()));
}

AccountConfigBinder::AccountConfigBinder(Account *account, ServerList *servers,
                                         TunnelController *tunnel, Settings settings,
                                         QObject *parent)
    : QObject(parent), m_account(account), m_servers(servers), m_tunnel(tunnel),
      m_settings(settings)
{
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this,
                &AccountConfigBinder::onApplicationStateChanged);
    if (m_account)
        connect(m_account->config(), &AccountConfig::documentChanged, this,
                [this] { evaluate(Trigger::Account); });
    // Only a change of the list can make an issued server go missing; a list notified again
    // unchanged is no change.
    if (m_servers) {
        m_tunnelListKey = listKey();
        const auto onList = [this] {
            const QString key = listKey();
            if (key == m_tunnelListKey)
                return;
            m_tunnelListKey = key;
            evaluate(Trigger::Tunnel);
        };
        connect(m_servers, &ServerList::configsChanged, this, onList);
        connect(m_servers, &ServerList::managedKeysChanged, this, onList);
    }

    m_refreshTimer.setInterval(m_settings.refreshInterval);
    connect(&m_refreshTimer, &QTimer::timeout, this, &AccountConfigBinder::requestRefresh);
    m_refreshTimer.start();

    // Once the main screen is up: apply what is cached, then fetch and listen for changes.
    QTimer::singleShot(0, this, [this] {
        evaluate(Trigger::Start);
        requestRefresh();
        if (m_account)
            m_account->config()->startStream();
    });
}

AccountConfigBinder::~AccountConfigBinder()
{
    if (m_account)
        m_account->config()->stopStream();
}

void AccountConfigBinder::evaluate(Trigger trigger)
{
    detach(applyIfReady(trigger), QStringLiteral("[app] configuration binding"));
}

QCoro::Task<void> AccountConfigBinder::applyIfReady()
{
    auto task = applyIfReady(Trigger::Account);
    co_await std::move(task);
}

QCoro::Task<void> AccountConfigBinder::applyIfReady(Trigger trigger)
{
    if (m_applying || !m_account || !m_servers)
        co_return;
    const std::optional<QJsonObject> document = m_account->config()->document();
    if (!document) {
        // Only the account's own changes ask: each change of the tunnel's list would turn into
        // a request of its own.
        if (trigger != Trigger::Tunnel)
            requestRefresh();
        co_return;
    }

    const QList<TunnelConfig> incoming = toTunnelConfigs(*document);
    const QString etag = etagFor(*document);
    if (!needsApply(incoming, etag))
        co_return;

    m_applying = true;
    auto body = install(incoming, etag);
    m_application = SharedTask<void>(std::move(body));
    const SharedTask<void> application = m_application;
    co_await application;
}

QCoro::Task<void> AccountConfigBinder::install(QList<TunnelConfig> incoming, QString etag)
{
    QPointer<AccountConfigBinder> self(this);
    QPointer<ServerList> servers = m_servers;
    QPointer<TunnelController> tunnel = m_tunnel;
    try {
        const TunnelOperation sync = servers->syncManagedConfigs(incoming);
        co_await sync;
    } catch (const std::exception &error) {
        qCInfo(lcApp).noquote() << QStringLiteral(
                                       "[config_binder] applying the configuration failed: %1")
                                       .arg(QString::fromUtf8(error.what()));
        if (self)
            m_applying = false;
        co_return;
    }
    if (!self)
        co_return;
    m_lastAppliedEtag = etag;
    if (tunnel)
        tunnel->tryAutoConnect(); // runs on by itself
    m_applying = false;
    Q_EMIT applied();

    // A document that arrived while the sync ran was ignored then; look once more.
    if (m_account) {
        const std::optional<QJsonObject> latest = m_account->config()->document();
        if (latest && etagFor(*latest) != etag)
            evaluate(Trigger::Account);
    }
}

QCoro::Task<bool> AccountConfigBinder::installed(QJsonObject document)
{
    QPointer<AccountConfigBinder> self(this);
    const QString etag = etagFor(document);
    // At most: wait for an application under way, then apply the account's document.
    for (int round = 0; round < 3; ++round) {
        if (!self || !m_account || !m_servers)
            co_return false;
        if (m_applying) {
            const SharedTask<void> running = m_application;
            co_await running;
            continue;
        }
        if (m_lastAppliedEtag == etag && !needsApply(toTunnelConfigs(document), etag))
            co_return true;
        auto applying = applyIfReady(Trigger::Account);
        co_await std::move(applying);
    }
    co_return self &&m_lastAppliedEtag == etag;
}

QString AccountConfigBinder::listKey() const
{
    if (!m_servers)
        return {};
    QStringList parts;
    for (const TunnelConfig &config : m_servers->configs())
        parts.append(config.server() +
                     QLatin1Char(m_servers->isManaged(config.server()) ? '+' : '-'));
    return parts.join(QLatin1Char('\n'));
}

bool AccountConfigBinder::needsApply(const QList<TunnelConfig> &incoming, const QString &etag) const
{
    if (etag != m_lastAppliedEtag)
        return true;
    const QList<TunnelConfig> current = m_servers->configs();
    QSet<QString> installed;
    for (const TunnelConfig &config : current)
        installed.insert(config.server());
    for (const TunnelConfig &config : incoming)
        if (!installed.contains(config.server()))
            return true;
    if (incoming.isEmpty())
        for (const TunnelConfig &config : current)
            if (m_servers->isManaged(config.server()))
                return true;
    return false;
}

void AccountConfigBinder::requestRefresh()
{
    // One request at a time: the timer, resume and a missing document may ask together.
    if (m_refreshInFlight || !m_account)
        return;
    m_refreshInFlight = true;
    Q_EMIT refreshRequested();
    auto run = [](QPointer<AccountConfigBinder> self,
                  QPointer<Account> account) -> QCoro::Task<void> {
        if (account) {
            try {
                auto refresh = account->config()->refresh();
                co_await std::move(refresh);
            } catch (...) {
                // Background refreshes keep the last good document.
                qCWarning(lcApp).noquote() << "background configuration refresh failed:"
                                           << failureText(std::current_exception());
            }
        }
        if (self)
            self->m_refreshInFlight = false;
    };
    detach(run(QPointer<AccountConfigBinder>(this), m_account),
           QStringLiteral("[app] configuration refresh"));
}

void AccountConfigBinder::applicationResumed()
{
    if (!m_account)
        return;
    requestRefresh();
    detach(m_account->profile()->refresh(), QStringLiteral("[config_binder] account refresh"));
    m_account->config()->startStream();
}

void AccountConfigBinder::applicationPaused()
{
    if (m_account)
        m_account->config()->stopStream();
}

void AccountConfigBinder::onApplicationStateChanged(Qt::ApplicationState state)
{
    switch (state) {
    case Qt::ApplicationActive:
        applicationResumed();
        break;
    case Qt::ApplicationSuspended:
    case Qt::ApplicationHidden:
        applicationPaused();
        break;
    case Qt::ApplicationInactive:
        break;
    }
}
