// AccountConfig: the document, its ETag and sealed cache, and the refresh.
#include "accountconfig.h"

#include "accountlog.h"
#include "accountsession.h"
#include "configdocument.h"
#include "failurecodes.h"
#include "jsontext.h"
#include "locations.h"
#include "platform/clientlog.h"
#include "platform/datasealer.h"
#include "platform/detach.h"
#include "platform/preferences.h"
#include "platform/timelimit.h"

#include <QJsonDocument>

namespace {
const QString configCacheKey = QStringLiteral("korvan.account.config_cache");
const QString configEtagKey = QStringLiteral("korvan.account.config_etag");

// The document as the binder may read it, or none (refused), each omission logged.
std::optional<QJsonObject> checkedDocument(const QJsonObject &document)
{
    ConfigDocument::Checked checked = ConfigDocument::check(document);
    for (const QString &skipped : std::as_const(checked.skipped))
        qCWarning(lcAccount).noquote()
            << QStringLiteral("[account] configuration %1 left out").arg(skipped);
    if (!checked.document)
        qCWarning(lcAccount).noquote()
            << QStringLiteral("[account] configuration refused, the previous one kept: %1")
                   .arg(checked.refusal);
    return std::move(checked.document);
}
} // namespace

AccountConfig::AccountConfig(AccountSession *session, Locations *locations,
                             Preferences *preferences, DataSealer *sealer,
                             PolicyOverlayPush pushOverlay, QObject *parent)
    : QObject(parent), m_session(session), m_locations(locations), m_preferences(preferences),
      m_sealer(sealer), m_pushOverlay(std::move(pushOverlay))
{
    m_streamBackoffMs = m_session->settings().streamBackoffMin.count();
    m_streamRetry.setSingleShot(true);
    connect(&m_streamRetry, &QTimer::timeout, this, [this] { openStream(); });
    connect(m_locations, &Locations::selectionChosen, this, &AccountConfig::onSelectionChanged);
}

AccountConfig::~AccountConfig()
{
    dropStream();
}

void AccountConfig::notify()
{
    if (m_shown.document != m_document) {
        m_shown.document = m_document;
        Q_EMIT documentChanged();
    }
    if (m_shown.etag != m_etag) {
        m_shown.etag = m_etag;
        Q_EMIT etagChanged();
    }
    if (m_shown.loaded != m_loaded) {
        m_shown.loaded = m_loaded;
        Q_EMIT loadedChanged();
    }
}

void AccountConfig::readCache()
{
    m_etag = m_preferences->text(configEtagKey);
    m_document.reset();
    // The document holds the tunnel credentials: it is kept sealed; a clear copy from an
    // older store is read once and sealed in place.
    std::optional<QJsonObject> document;
    if (const auto cached = m_preferences->text(configCacheKey)) {
        if (DataSealer::isSealed(*cached)) {
            const auto plain = m_sealer ? m_sealer->open(*cached) : std::nullopt;
            document = plain ? parseJsonObject(*plain) : std::nullopt;
        } else {
            document = parseJsonObject(*cached);
            if (document)
                storeCache(*document);
        }
    }
    if (document)
        document = checkedDocument(*document);
    if (document)
        m_document = document;
    else
        m_etag.reset(); // Without a usable document the next refresh asks in full.
    notify();
}

void AccountConfig::storeCache(const QJsonObject &document)
{
    const QString plain = QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Compact));
    const auto sealed = m_sealer ? m_sealer->seal(plain) : std::nullopt;
    if (sealed) {
        m_preferences->setText(configCacheKey, *sealed);
    } else {
        // Never in the clear: without a data key the document lives in memory only.
        m_preferences->remove(configCacheKey);
        m_preferences->remove(configEtagKey);
    }
}

void AccountConfig::resetCache()
{
    m_document.reset();
    m_etag.reset();
    m_preferences->remove(configCacheKey);
    m_preferences->remove(configEtagKey);
}

void AccountConfig::reset()
{
    stopStream();
    // A new session's refresh does not wait behind the old one's.
    m_refreshing.forget();
    m_document.reset();
    m_etag.reset();
    m_loaded = false;
}

void AccountConfig::forgetCache()
{
    m_preferences->remove(configCacheKey);
    m_preferences->remove(configEtagKey);
    notify();
}

void AccountConfig::forgetEtag()
{
    m_etag.reset();
    m_preferences->remove(configEtagKey);
}

void AccountConfig::markLoaded()
{
    if (m_loaded)
        return;
    m_loaded = true;
    notify();
}

void AccountConfig::onSelectionChanged()
{
    forgetEtag();
    notify();
    if (m_session->signedIn())
        detach(refresh(), QStringLiteral("[account] configuration refresh"));
}

QCoro::Task<ClientConfigBlob> AccountConfig::fetch(LocationSelection selection,
                                                   std::optional<QString> etag)
{
    QPointer<AccountSession> session(m_session);
    const std::function<QCoro::Task<ClientConfigBlob>(QString)> call = [session, selection,
                                                                        etag](QString token) {
        return session->service()->getConfig(token, selection, etag);
    };
    ClientConfigBlob blob = co_await m_session->withAccessToken<ClientConfigBlob>(call);
    co_return blob;
}

QCoro::Task<void> AccountConfig::refresh()
{
    auto reporting = refreshReporting();
    co_await std::move(reporting);
}

QCoro::Task<bool> AccountConfig::refreshReporting()
{
    const SharedTask<bool> flight = m_refreshing.queue([this] { return refreshOnce(); });
    try {
        const bool held = co_await flight;
        co_return held;
    } catch (const FlightDropped &) {
        co_return false; // gone with its holder
    }
}

QCoro::Task<bool> AccountConfig::refreshOnce()
{
    if (!m_session->service() || !m_session->signedIn()) {
        markLoaded();
        co_return false;
    }
    QPointer<AccountConfig> self(this);
    // Only the latest refresh for the same session and selection may land: an older answer
    // could belong to the previous location or account.
    const quint64 seq = ++m_refreshSeq;
    const quint64 sessionGeneration = m_session->generation();
    const quint64 selectionGeneration = m_locations->selectionGeneration();
    const LocationSelection selection = m_locations->selection();
    // An ETag validates only a document we hold.
    std::optional<QString> etag = m_document ? m_etag : std::nullopt;
    const auto current = [&] {
        return self && seq == m_refreshSeq && sessionGeneration == m_session->generation() &&
               selectionGeneration == m_locations->selectionGeneration();
    };

    bool authFailure = false;
    try {
        ClientConfigBlob blob = co_await fetch(selection, etag);
        if (current() && !blob.config && !m_document) {
            // A 304 with nothing held would leave us without a document for good.
            forgetEtag();
            const std::optional<QString> none;
            ClientConfigBlob full = co_await fetch(selection, none);
            blob = std::move(full);
        }
        if (!current()) {
            if (self && sessionGeneration == m_session->generation())
                markLoaded();
            co_return false;
        }
        if (!blob.config) {
            // Not modified: the document held is the one for this choice.
            markLoaded();
            co_return m_document.has_value();
        }
        // Nothing of a document of the wrong shape is kept: the servers and the cache stay.
        const std::optional<QJsonObject> checked = checkedDocument(*blob.config);
        if (!checked) {
            markLoaded();
            co_return false;
        }
        const QJsonObject document = *checked;
        m_document = document;
        m_etag = blob.etag;
        if (m_pushOverlay)
            m_pushOverlay(document.value(QLatin1String("policy_disabled")).toBool(false),
                          document.value(QLatin1String("policy_overlay")).toArray());
        // An answer without an ETag must not leave an older one to validate it later.
        if (blob.etag)
            m_preferences->setText(configEtagKey, *blob.etag);
        else
            m_preferences->remove(configEtagKey);
        if (m_sealer && !m_sealer->hasKey()) {
            auto waiting =
                TimeLimit::within(m_sealer->ensureKey(), m_session->settings().secureStorageLimit);
            const std::optional<bool> keyed = co_await std::move(waiting);
            if (!self)
                co_return false;
            Q_UNUSED(keyed);
        }
        storeCache(document);
        m_loaded = true;
        notify();
        co_return true;
    } catch (const AuthException &) {
        authFailure = true;
    } catch (...) {
        // The previous document stays.
        logSwallowedFailure(QStringLiteral("config_refresh"), std::current_exception());
    }
    if (!self || sessionGeneration != m_session->generation())
        co_return false;
    if (authFailure) {
        co_await m_session->handleAuthRejection();
        if (self && m_session->signedIn())
            markLoaded();
        co_return false;
    }
    markLoaded();
    co_return false;
}

QCoro::QmlTask AccountConfig::refreshAsync()
{
    return accountQmlCall(refresh());
}
