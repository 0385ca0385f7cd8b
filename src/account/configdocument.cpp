#include "configdocument.h"

#include <QJsonArray>
#include <QJsonValue>

namespace {

// A JSON null reads like a missing key, as in the conversion.
bool present(const QJsonValue &value)
{
    return !value.isUndefined() && !value.isNull();
}

QString quoted(const QString &key)
{
    return QLatin1Char('"') + key + QLatin1Char('"');
}

// Why a node cannot become a server; empty when it can.
QString nodeFault(const QJsonValue &element)
{
    if (!element.isObject())
        return QStringLiteral("not an object");
    const QJsonObject node = element.toObject();
    // The first address key present decides, as in the conversion.
    QString addressKey;
    for (const char *key : {"host", "address", "listen_addr"}) {
        if (present(node.value(QLatin1String(key)))) {
            addressKey = QLatin1String(key);
            break;
        }
    }
    if (addressKey.isEmpty())
        return QStringLiteral("no address");
    const QJsonValue address = node.value(addressKey);
    if (!address.isString())
        return quoted(addressKey) + QStringLiteral(" is not a text");
    if (address.toString().isEmpty())
        return quoted(addressKey) + QStringLiteral(" is empty");
    for (const char *key : {"id", "hostname"}) {
        const QJsonValue value = node.value(QLatin1String(key));
        if (present(value) && !value.isString())
            return quoted(QLatin1String(key)) + QStringLiteral(" is not a text");
    }
    return {};
}

QString strategyFault(const QJsonValue &element)
{
    if (!element.isObject())
        return QStringLiteral("not an object");
    const QJsonValue nodeId = element.toObject().value(QLatin1String("node_id"));
    if (!nodeId.isString() || nodeId.toString().isEmpty())
        return QStringLiteral("\"node_id\" is not a text");
    return {};
}

ConfigDocument::Checked refused(QString why)
{
    ConfigDocument::Checked checked;
    checked.refusal = std::move(why);
    return checked;
}

} // namespace

namespace ConfigDocument {

Checked check(const QJsonObject &document)
{
    // Top-level keys: a wrong type here is a broken document, not a missing part.
    struct Expected {
        const char *key;
        QJsonValue::Type type;
        const char *name;
    };
    const Expected expected[] = {
        {"tunnel", QJsonValue::Object, "an object"},
        {"nodes", QJsonValue::Array, "a list"},
        {"strategies", QJsonValue::Array, "a list"},
        {"bootstrap", QJsonValue::Object, "an object"},
        {"account_id", QJsonValue::String, "a text"},
        {"policy_disabled", QJsonValue::Bool, "a boolean"},
        {"policy_overlay", QJsonValue::Array, "a list"},
    };
    for (const Expected &e : expected) {
        const QJsonValue value = document.value(QLatin1String(e.key));
        if (present(value) && value.type() != e.type)
            return refused(QStringLiteral("\"%1\" is not %2")
                               .arg(QLatin1String(e.key), QLatin1String(e.name)));
    }
    const QJsonObject tunnel = document.value(QLatin1String("tunnel")).toObject();
    for (const char *key : {"user_id", "psk"}) {
        const QJsonValue value = tunnel.value(QLatin1String(key));
        if (present(value) && !value.isString())
            return refused(QStringLiteral("\"tunnel.%1\" is not a text").arg(QLatin1String(key)));
    }
    const bool credentials = tunnel.value(QLatin1String("user_id")).isString() &&
                             tunnel.value(QLatin1String("psk")).isString();

    Checked checked;
    QJsonObject result = document;
    const QJsonArray nodes = document.value(QLatin1String("nodes")).toArray();
    QJsonArray usable;
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        const QString fault = nodeFault(nodes.at(i));
        if (fault.isEmpty())
            usable.append(nodes.at(i));
        else
            checked.skipped.append(QStringLiteral("node %1: %2").arg(i).arg(fault));
    }
    // An empty list is the service's own answer (no server for this choice); a list of
    // nothing usable is a broken one.
    if (!nodes.isEmpty() && (usable.isEmpty() || !credentials))
        return refused(credentials ? QStringLiteral("no usable node")
                                   : QStringLiteral("no tunnel credentials for its nodes"));
    if (usable.size() != nodes.size())
        result.insert(QLatin1String("nodes"), usable);

    const QJsonValue strategiesValue = document.value(QLatin1String("strategies"));
    if (strategiesValue.isArray()) {
        const QJsonArray strategies = strategiesValue.toArray();
        QJsonArray kept;
        for (qsizetype i = 0; i < strategies.size(); ++i) {
            const QString fault = strategyFault(strategies.at(i));
            if (fault.isEmpty())
                kept.append(strategies.at(i));
            else
                checked.skipped.append(QStringLiteral("strategy %1: %2").arg(i).arg(fault));
        }
        if (kept.size() != strategies.size())
            result.insert(QLatin1String("strategies"), kept);
    }
    checked.document = std::move(result);
    return checked;
}

} // namespace ConfigDocument
