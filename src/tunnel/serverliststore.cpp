// Loading and saving of the server list: sealed tunnel keys, the single-server setting of
// older versions.
#include "serverlist.h"

#include "platform/datasealer.h"
#include "platform/preferences.h"
#include "platform/wholenumber.h"
#include "tunnel/serverlistkeys.h"
#include "tunnel/tunnellog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QtConcurrent>

#include <QCoroFuture>

namespace {

namespace Key = ServerListKeys;

// The single-server setting of older versions.
const QStringList oldServerKeys{QStringLiteral("server"),
                                QStringLiteral("sni"),
                                QStringLiteral("fingerprint"),
                                QStringLiteral("user_id"),
                                QStringLiteral("psk"),
                                QStringLiteral("listen"),
                                QStringLiteral("traffic_profile"),
                                QStringLiteral("rotation_threshold_kb")};

QSet<QString> toSet(const QStringList &list)
{
    return QSet<QString>(list.begin(), list.end());
}

const QString bootstrapKey = QStringLiteral("bootstrap");
const QString bootstrapRefKey = QStringLiteral("bootstrap_ref");

// Values many configurations hold, each kept once. The configurations of one document hold
// one shared copy, so the identity check answers at once; equal copies (an older file's) are
// found by value.
class SharedPool {
public:
    qsizetype indexOf(const QVariantMap &value)
    {
        for (qsizetype i = 0; i < m_values.size(); ++i)
            if (m_values.at(i).isSharedWith(value) || m_values.at(i) == value)
                return i;
        m_values.append(value);
        return m_values.size() - 1;
    }
    [[nodiscard]] QVariantMap pooled(const QVariantMap &value)
    {
        return m_values.at(indexOf(value));
    }
    [[nodiscard]] const QList<QVariantMap> &values() const { return m_values; }
    void append(QVariantMap value) { m_values.append(std::move(value)); }

private:
    QList<QVariantMap> m_values;
};

SharedPool readSharedBootstraps(const std::optional<QString> &text)
{
    SharedPool pool;
    if (!text)
        return pool;
    const QJsonDocument doc = QJsonDocument::fromJson(text->toUtf8());
    for (const QJsonValue &value : doc.object().value(bootstrapKey).toArray())
        pool.append(value.toObject().toVariantMap());
    return pool;
}

} // namespace

// ---- loading ------------------------------------------------------------------------------

ServerList::Parsed ServerList::parse(const QString &saved, const std::optional<QString> &shared,
                                     const std::optional<DataSealer::Sealing> &opening)
{
    Parsed out;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(saved.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray()) {
        out.log.append(QStringLiteral("saved configurations unreadable, starting without them: %1")
                           .arg(error.error != QJsonParseError::NoError
                                    ? error.errorString()
                                    : QStringLiteral("not a list")));
        return out;
    }
    const QJsonArray array = doc.array();
    const SharedPool stored = readSharedBootstraps(shared);
    SharedPool inlined;
    // The configurations of one account share one sealed key: opened once.
    QHash<QString, std::optional<QString>> openedKeys;
    for (int i = 0; i < array.size(); ++i) {
        if (!array.at(i).isObject()) {
            out.log.append(QStringLiteral("saved configuration %1 dropped: not a map").arg(i));
            continue;
        }
        const QJsonObject object = array.at(i).toObject();
        QVariantMap map = object.toVariantMap();
        if (object.contains(bootstrapRefKey)) {
            map.remove(bootstrapRefKey);
            const std::optional<qint64> ref = WholeNumber::fromJson(object.value(bootstrapRefKey));
            if (ref && *ref >= 0 && *ref < stored.values().size())
                map.insert(bootstrapKey, stored.values().at(*ref));
            else
                out.log.append(QStringLiteral("saved configuration %1: its bootstrap data is "
                                              "missing; loaded without it")
                                   .arg(i));
        } else if (object.value(bootstrapKey).isObject()) {
            // An older file holds a copy in every configuration: one is kept in memory, and the
            // file is rewritten with it stored once.
            map.insert(bootstrapKey, inlined.pooled(map.value(bootstrapKey).toMap()));
            out.rewriteLayout = true;
        }
        QString unopened;
        const QVariant psk = map.value(QStringLiteral("psk"));
        if (psk.typeId() == QMetaType::QString && !psk.toString().isEmpty()) {
            const QString text = psk.toString();
            if (DataSealer::isSealed(text)) {
                auto it = openedKeys.constFind(text);
                if (it == openedKeys.cend())
                    it = openedKeys.insert(text, opening ? opening->open(text) : std::nullopt);
                if (*it) {
                    map.insert(QStringLiteral("psk"), **it);
                } else {
                    // Kept sealed for a later run; the next sync restores the key.
                    map.insert(QStringLiteral("psk"), QString());
                    unopened = text;
                    out.log.append(QStringLiteral("saved configuration %1: tunnel key cannot be "
                                                  "opened; loaded without it")
                                       .arg(i));
                }
            } else {
                out.rewriteSealed = true;
            }
        }
        try {
            out.configs.append({TunnelConfig::fromMap(map), unopened});
        } catch (const std::exception &e) {
            out.log.append(QStringLiteral("saved configuration %1 dropped: %2")
                               .arg(i)
                               .arg(QString::fromUtf8(e.what())));
        }
    }
    return out;
}

QCoro::Task<void> ServerList::load()
{
    QPointer<ServerList> self(this);
    Preferences *p = m_preferences;

    bool rewriteSealed = false;
    bool rewriteLayout = false;
    if (const std::optional<QString> saved = p->text(Key::savedConfigs)) {
        // The tunnel keys inside are sealed; the data key may take a moment to load.
        bool haveKey = false;
        if (m_sealer) {
            DataSealer *sealer = m_sealer;
            haveKey = co_await sealer->ensureKey();
            if (!self)
                co_return;
        }
        // Thousands of servers take a while to read: off this thread.
        const std::optional<QString> shared = p->text(Key::sharedParts);
        const std::optional<DataSealer::Sealing> opening =
            haveKey ? std::optional(m_sealer->sealing()) : std::nullopt;
        QFuture<Parsed> parsing = QtConcurrent::run(
            [text = *saved, shared, opening] { return parse(text, shared, opening); });
        const Parsed parsed = co_await parsing;
        if (!self)
            co_return;
        for (const QString &line : parsed.log)
            tunnelLog(line);
        rewriteSealed = parsed.rewriteSealed;
        rewriteLayout = parsed.rewriteLayout;
        m_entries.reserve(m_entries.size() + parsed.configs.size());
        for (const auto &[config, unopened] : parsed.configs) {
            Entry entry = makeEntry(config);
            entry.unopenedPsk = unopened;
            m_entries.append(std::move(entry));
        }
    }

    m_favoriteServers = toSet(p->textList(Key::favorites).value_or(QStringList()));
    m_managedKeys = toSet(p->textList(Key::managedKeys).value_or(QStringList()));

    // The single-server setting of an older version: migrated into the list, or, when an
    // earlier run migrated it but could not seal its key, the key it still holds. Its keys are
    // removed by the first save that seals every key (persist), and by a sign-out.
    const QString oldServer = p->text(QStringLiteral("server")).value_or(QString());
    bool migrated = false;
    if (!oldServer.isEmpty()) {
        if (m_entries.isEmpty()) {
            migrateSingleServer();
            migrated = true;
        } else {
            restoreOldKey(oldServer);
        }
        m_oldKeysPending = true;
    }

    // Read before anything is saved: saving writes the index too.
    const std::optional<qint64> storedIndex = p->integer(Key::activeIndex);
    if (migrated)
        m_activeIndex = 0; // the old server was the one in use
    else if (!storedIndex || *storedIndex >= m_entries.size())
        m_activeIndex = m_entries.isEmpty() ? -1 : 0;
    else
        m_activeIndex = int(qMax<qint64>(*storedIndex, -1));

    if (m_oldKeysPending || ((rewriteSealed || rewriteLayout) && m_sealer && m_sealer->hasKey())) {
        co_await persist();
        if (!self)
            co_return;
    }

    // Taken before sorting: an older version kept the DNS upstream in its configurations.
    if (!m_entries.isEmpty())
        m_dnsAtLoad = m_entries.at(hasValidActiveIndex() ? m_activeIndex : 0).config.dnsUpstream();
    sortByFavorites();
    notifyList();
    Q_EMIT managedKeysChanged();
    Q_EMIT favoriteServersChanged();
}

void ServerList::migrateSingleServer()
{
    const Preferences *p = m_preferences;
    TunnelConfig::Fields f;
    f.server = p->text(QStringLiteral("server")).value_or(QString());
    f.transport = QStringLiteral("tls");
    f.sni = p->text(QStringLiteral("sni")).value_or(TunnelConfig::defaultSni());
    f.fingerprint = p->text(QStringLiteral("fingerprint")).value_or(QStringLiteral("chrome"));
    f.userId = p->text(QStringLiteral("user_id")).value_or(QString());
    f.psk = p->text(QStringLiteral("psk")).value_or(QString());
    f.listen = p->text(QStringLiteral("listen")).value_or(QStringLiteral("127.0.0.1:1080"));
    f.rotationThresholdKb = int(p->integer(QStringLiteral("rotation_threshold_kb")).value_or(64));
    f.trafficProfile =
        p->text(QStringLiteral("traffic_profile")).value_or(QStringLiteral("browsing"));
    m_entries.append(makeEntry(TunnelConfig(std::move(f))));
    tunnelLog(QStringLiteral("migrated the single-server setting to a saved configuration"));
}

// An earlier run migrated the old server without its key (it could not be sealed then): the
// old keys still hold it.
void ServerList::restoreOldKey(const QString &oldServer)
{
    const QString psk = m_preferences->text(QStringLiteral("psk")).value_or(QString());
    if (psk.isEmpty())
        return;
    for (Entry &e : m_entries) {
        if (e.config.server() != oldServer || !e.config.psk().isEmpty() || !e.unopenedPsk.isEmpty())
            continue;
        TunnelConfig::Fields fields = e.config.fields();
        fields.psk = psk;
        e.config = TunnelConfig(std::move(fields));
        tunnelLog(QStringLiteral("tunnel key of %1 taken from the single-server setting")
                      .arg(e.config.label()));
    }
}

void ServerList::removeOldKeys()
{
    for (const QString &key : oldServerKeys)
        m_preferences->remove(key);
    m_oldKeysPending = false;
}

// ---- saving -------------------------------------------------------------------------------

ServerList::Serialized ServerList::serialize(const QList<Entry> &entries,
                                             const std::optional<DataSealer::Sealing> &sealing)
{
    Serialized out;
    SharedPool bootstraps;
    // The configurations of one account share their key: sealed once.
    QHash<QString, QString> sealedKeys;
    QByteArray json = "[";
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const Entry &e = entries.at(i);
        OrderedMap map = e.config.toMap();
        for (auto &pair : map) {
            if (pair.first == bootstrapKey) {
                pair = {bootstrapRefKey, bootstraps.indexOf(e.config.bootstrap())};
                continue;
            }
            if (pair.first != QLatin1String("psk"))
                continue;
            // A tunnel key never reaches the store in the clear: sealed, the unopened sealed
            // text kept from loading, or nothing.
            QString stored = e.unopenedPsk;
            if (const QString psk = e.config.psk(); !psk.isEmpty()) {
                auto it = sealedKeys.constFind(psk);
                if (it == sealedKeys.cend()) {
                    const std::optional<QString> sealed =
                        sealing ? sealing->seal(psk) : std::nullopt;
                    it = sealed ? sealedKeys.insert(psk, *sealed) : it;
                }
                if (it != sealedKeys.cend()) {
                    stored = *it;
                } else {
                    stored.clear();
                    out.keyless.append(e.config.label());
                }
            }
            pair.second = stored;
        }
        if (i > 0)
            json += ',';
        json += orderedJson(map);
    }
    json += ']';
    out.configs = QString::fromUtf8(json);
    if (!bootstraps.values().isEmpty()) {
        QJsonArray shared;
        for (const QVariantMap &bootstrap : bootstraps.values())
            shared.append(QJsonObject::fromVariantMap(bootstrap));
        out.shared = QString::fromUtf8(
            QJsonDocument(QJsonObject{{bootstrapKey, shared}}).toJson(QJsonDocument::Compact));
    }
    return out;
}

QCoro::Task<void> ServerList::persist()
{
    QPointer<ServerList> self(this);
    bool needKey = false;
    for (const Entry &e : std::as_const(m_entries))
        needKey = needKey || !e.config.psk().isEmpty();
    if (needKey && m_sealer && !m_sealer->hasKey()) {
        DataSealer *sealer = m_sealer;
        co_await sealer->ensureKey();
        if (!self)
            co_return;
    }

    // Thousands of servers take a while to write out: off this thread, from a copy.
    const quint64 run = ++m_persistRun;
    const QList<Entry> entries = m_entries;
    const std::optional<DataSealer::Sealing> sealing =
        m_sealer ? std::optional(m_sealer->sealing()) : std::nullopt;
    QFuture<Serialized> serializing =
        QtConcurrent::run([entries, sealing] { return serialize(entries, sealing); });
    const Serialized out = co_await serializing;
    // A newer list is on its way to the store: this one would only be overwritten.
    if (!self || run != m_persistRun)
        co_return;

    for (const QString &label : out.keyless)
        tunnelLog(QStringLiteral("tunnel key of %1 not saved: no data key").arg(label));
    if (out.shared)
        m_preferences->setText(Key::sharedParts, *out.shared);
    else
        m_preferences->remove(Key::sharedParts);
    m_preferences->setText(Key::savedConfigs, out.configs);
    m_preferences->setInteger(Key::activeIndex, m_activeIndex);
    // The old single-server keys held a key in the clear; they go once the list holds it sealed.
    if (m_oldKeysPending && out.keyless.isEmpty())
        removeOldKeys();
    // Written now rather than with the next pass of the loop: the list is what a crash would
    // cost. A failed write leaves the file as it was; the list goes on from memory.
    QFuture<bool> writing = m_preferences->syncSoon();
    const bool written = co_await writing;
    if (!written)
        tunnelLog(QStringLiteral("saved configurations kept in memory only: the preference "
                                 "file could not be written"));
}
