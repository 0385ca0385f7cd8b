#include "accountconfigbinder.h"

#include "platform/clientlog.h"

#include <QCryptographicHash>
#include <QGuiApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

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
        const double number = value.toDouble();
        if (std::floor(number) == number && std::abs(number) < 9007199254740992.0)
            return QString::number(static_cast<qint64>(number));
        return QString::number(number, 'g', QLocale::FloatingPointShortest);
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

// Every field the conversion takes from the document, in a fixed layout (object keys sorted).
QByteArray canonicalForm(const TunnelConfig &config)
{
    QJsonArray strategies;
    for (const QVariantMap &strategy : config.strategies())
        strategies.append(QJsonObject::fromVariantMap(strategy));
    const QJsonObject form{
        {QStringLiteral("server"), config.server()},
        {QStringLiteral("sni"), config.sni()},
        {QStringLiteral("user_id"), config.userId()},
        {QStringLiteral("psk"), config.psk()},
        {QStringLiteral("strategies"), strategies},
        {QStringLiteral("bootstrap"), QJsonObject::fromVariantMap(config.bootstrap())},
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

    return QStringLiteral("%1|%2|%3|%4")
        .arg(textForm(document.value(QLatin1String("issued_at"))),
             textForm(document.value(QLatin1String("expires_at"))), hosts.join(QLatin1Char(',')),
             QString::fromLatin1(digest.result().toHex()));
}

AccountConfigBinder::AccountConfigBinder(AccountProvider *account, TunnelProvider *tunnel,
                                         Settings settings, QObject *parent)
    : QObject(parent), m_settings(settings)
{
    // Wired to the holders once their classes land.
    Q_UNUSED(account);
    Q_UNUSED(tunnel);
}

AccountConfigBinder::~AccountConfigBinder() = default;

QCoro::Task<void> AccountConfigBinder::applyIfReady()
{
    co_return;
}

void AccountConfigBinder::applicationResumed() {}

void AccountConfigBinder::applicationPaused() {}

void AccountConfigBinder::evaluate(Trigger) {}

void AccountConfigBinder::requestRefresh() {}

void AccountConfigBinder::onApplicationStateChanged(Qt::ApplicationState) {}
