// AccountProvider: the account record, the configuration document and its event stream, the
// locations list and the location choice.
#include "accountprovider.h"

#include "platform/datasealer.h"
#include "platform/preferences.h"

#include <QDebug>
#include <QJsonDocument>

namespace {
// Preference keys for the cached account record, the configuration document, its ETag and the
// location choice. readCaches, storeConfigCache, refreshConfig, resetConfigCache and
// setLocationSelection all read or clear entries under these names.
const QString meCacheKey = QStringLiteral("korvan.account.me_cache");
const QString configCacheKey = QStringLiteral("korvan.account.config_cache");
const QString configEtagKey = QStringLiteral("korvan.account.config_etag");
const QString selectionKey = QStringLiteral("korvan.account.location_selection");

// Gives a value only when the text parses as JSON and its top level is an object. A parse error
// and a top-level array both give nullopt, so callers treat them like an absent entry.
std::optional<QJsonObject> parseObject(const QString &text)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}
} // namespace

// Rebuilds the in-memory record, document, ETag and location choice from preferences. Each is
// reset first, so a broken entry leaves an empty value and never a stale one.
void AccountProvider::readCaches()
{
    m_me.reset();
    if (const auto text = m_preferences->text(meCacheKey)) {
        // A parse failure and an exception from MeResponse::fromJson both end with no record.
        try {
            if (const auto o = parseObject(*text))
                m_me = MeResponse::fromJson(*o);
        } catch (...) {
            m_me.reset();
        }
    }
    m_configEtag = m_preferences->text(configEtagKey);
    m_config.reset();
    // The document holds the tunnel credentials: it is kept sealed; a clear copy from an
    // older store is read once and sealed in place.
    std::optional<QJsonObject> document;
    if (const auto cached = m_preferences->text(configCacheKey)) {
        if (DataSealer::isSealed(*cached)) {
            // A sealed entry that cannot be opened, because there is no sealer or open gives
            // nothing, counts as no document, the same as a corrupt one.
            const auto plain = m_sealer ? m_sealer->open(*cached) : std::nullopt;
            document = plain ? parseObject(*plain) : std::nullopt;
        } else {
            document = parseObject(*cached);
            // Re-stores the clear entry: storeConfigCache overwrites it with a sealed copy, or
            // removes it together with the ETag when sealing gives nothing.
            if (document)
                storeConfigCache(*document);
        }
    }
    if (document)
        m_config = document;
    else
        m_configEtag.reset(); // Without a usable document the next refresh asks in full.

    // Same reset-then-load pattern as the record: a broken stored choice falls back to the default
    // selection.
    m_selection = LocationSelection();
    if (const auto text = m_preferences->text(selectionKey)) {
        try {
            if (const auto o = parseObject(*text))
                m_selection = LocationSelection::fromJson(*o);
        } catch (...) {
            m_selection = LocationSelection();
        }
    }
}

// Serialises the document compactly and writes it only in sealed form. It is called from
// readCaches to re-store a clear entry and from refreshConfig after each new document.
void AccountProvider::storeConfigCache(const QJsonObject &document)
{
    const QString plain = QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Compact));
    const auto sealed = m_sealer ? m_sealer->seal(plain) : std::nullopt;
    if (sealed) {
        m_preferences->setText(configCacheKey, *sealed);
    } else {
        // Never in the clear: without a data key the document lives in memory only.
        m_preferences->remove(configCacheKey);
        // The ETag goes with it, since a stored ETag would otherwise outlive the document it
        // validates.
        m_preferences->remove(configEtagKey);
    }
}

// Only the first change of m_configLoaded to true calls notify, so repeated 304s or failures do
// not announce again.
void AccountProvider::markConfigLoaded()
{
    if (m_configLoaded)
        return;
    m_configLoaded = true;
    notify();
}

// Drops the document and ETag in memory and in preferences; nothing is awaited, so the task
// completes at once.
QCoro::Task<void> AccountProvider::resetConfigCache()
{
    m_config.reset();
    m_configEtag.reset();
    m_preferences->remove(configCacheKey);
    m_preferences->remove(configEtagKey);
    co_return;
}

QCoro::Task<void> AccountProvider::refreshMe()
{
    co_await pullMe();
}

// Fetches the account record and, when still current, keeps it in memory and caches it as compact
// JSON. Without a service or session it does nothing.
QCoro::Task<void> AccountProvider::pullMe()
{
    if (!m_service || !m_session)
        co_return;
    // Captured before the await: on resuming, the provider may be destroyed or the session
    // replaced, and a record fetched for an earlier session must not be written.
    QPointer<AccountProvider> self(this);
    const quint64 generation = m_sessionGeneration;
    bool authFailure = false;
    try {
        const std::function<QCoro::Task<MeResponse>(QString)> call_1 = [this](QString token) {
            return m_service->getMe(token);
        };
        const MeResponse me = co_await withAccessToken<MeResponse>(call_1);
        if (!self || generation != m_sessionGeneration)
            co_return;
        m_me = me;
        m_preferences->setText(
            meCacheKey,
            QString::fromUtf8(QJsonDocument(me.toCacheJson()).toJson(QJsonDocument::Compact)));
        notify();
    } catch (const AuthException &) {
        authFailure = true;
    } catch (...) {
        // The cached record stays.
    }
    // The rejection is handled after the try because co_await cannot appear inside a catch
    // handler; the flag carries the outcome out of it.
    if (authFailure && self && generation == m_sessionGeneration)
        co_await handleAuthRejection();
}

// Asks authRejectionShouldLogout whether the rejection ends the session. Only when it does, and
// the same session is still present after that await, is the local session cleared and listeners
// notified.
QCoro::Task<void> AccountProvider::handleAuthRejection()
{
    QPointer<AccountProvider> self(this);
    const quint64 generation = m_sessionGeneration;
    const bool logout = co_await authRejectionShouldLogout();
    if (!self || !logout || generation != m_sessionGeneration || !m_session)
        co_return;
    co_await clearSessionLocal();
    if (self)
        notify();
}

QCoro::Task<ClientConfigBlob> AccountProvider::fetchConfig(LocationSelection selection,
                                                           std::optional<QString> etag)
{
    const std::function<QCoro::Task<ClientConfigBlob>(QString)> call_2 = [this, selection,
                                                                          etag](QString token) {
        return m_service->getConfig(token, selection, etag);
    };
    ClientConfigBlob blob = co_await withAccessToken<ClientConfigBlob>(call_2);
    co_return blob;
}

QCoro::Task<void> AccountProvider::refreshConfig()
{
    if (!m_service || !m_session) {
        markConfigLoaded();
        co_return;
    }
    QPointer<AccountProvider> self(this);
    // Only the latest refresh for the same session and selection may land: an older answer
    // could belong to the previous location or account.
    const quint64 seq = ++m_configRefreshSeq;
    const quint64 sessionGeneration = m_sessionGeneration;
    const quint64 selectionGeneration = m_selectionGeneration;
    const LocationSelection selection = m_selection;
    // An ETag validates only a document we hold.
    std::optional<QString> etag = m_config ? m_configEtag : std::nullopt;
    // Checked after each await. A newer refreshConfig bumps m_configRefreshSeq, and a new session
    // or selection bumps a generation. For example, if this call took seq 4 and another refresh
    // then began, m_configRefreshSeq is 5 and this answer is dropped.
    const auto current = [&] {
        return self && seq == m_configRefreshSeq && sessionGeneration == m_sessionGeneration &&
               selectionGeneration == m_selectionGeneration;
    };

    bool authFailure = false;
    try {
        ClientConfigBlob blob = co_await fetchConfig(selection, etag);
        // m_config can be emptied while the request is out, for example by resetConfigCache, so a
        // no-document answer is retried once without an ETag.
        if (current() && !blob.config && !m_config) {
            // A 304 with nothing held would leave us without a document for good.
            m_configEtag.reset();
            m_preferences->remove(configEtagKey);
            const std::optional<QString> none;
            ClientConfigBlob full = co_await fetchConfig(selection, none);
            blob = std::move(full);
        }
        // A stale answer is dropped. If only a newer refresh or a new selection overtook it, the
        // session is the same, so the loaded flag is still set.
        if (!current()) {
            if (self && sessionGeneration == m_sessionGeneration)
                markConfigLoaded();
            co_return;
        }
        // No document even after the retry, or a 304 for the document already held: the held one
        // stays and only the loaded flag is set.
        if (!blob.config) {
            markConfigLoaded();
            co_return;
        }
        const QJsonObject document = *blob.config;
        m_config = document;
        m_configEtag = blob.etag;
        // Missing fields fall back to defaults: policy_disabled to false and policy_overlay to an
        // empty array.
        pushPolicyOverlay(document.value(QLatin1String("policy_disabled")).toBool(false),
                          document.value(QLatin1String("policy_overlay")).toArray());
        // An answer without an ETag must not leave an older one to validate it later.
        if (blob.etag)
            m_preferences->setText(configEtagKey, *blob.etag);
        else
            m_preferences->remove(configEtagKey);
        // Without a data key storeConfigCache would only remove the cached entry, so key creation
        // is awaited first, bounded by secureStorageLimit. The outcome is ignored because
        // storeConfigCache itself removes the entries when sealing still gives nothing.
        if (m_sealer && !m_sealer->hasKey()) {
            const SharedTask<bool> keying(m_sealer->ensureKey());
            const std::optional<bool> keyed =
                co_await keying.waitFor(m_settings.secureStorageLimit);
            if (!self)
                co_return;
            Q_UNUSED(keyed);
        }
        storeConfigCache(document);
        // Set directly, not through markConfigLoaded, because notify must run even when the flag
        // was already true, to announce the new document.
        m_configLoaded = true;
        notify();
        co_return;
    } catch (const AuthException &) {
        authFailure = true;
    } catch (...) {
        // The previous document stays.
    }
    // As in pullMe, the rejection is awaited outside the handler, and only for the session that
    // made the request.
    if (!self || sessionGeneration != m_sessionGeneration)
        co_return;
    if (authFailure) {
        co_await handleAuthRejection();
        // If the rejection cleared the session, the loaded flag is left as it is.
        if (self && m_session)
            markConfigLoaded();
        co_return;
    }
    markConfigLoaded();
}

// --- event stream ---

void AccountProvider::startConfigStream()
{
    // The wish is recorded so that reconnects keep going; a stream is opened only if none exists
    // and none is being opened.
    m_streamWanted = true;
    if (!m_stream && !m_streamOpening)
        openConfigStream();
}

void AccountProvider::stopConfigStream()
{
    // Clearing the wish first makes scheduleConfigStreamReconnect and a pending openConfigStream
    // both stop.
    m_streamWanted = false;
    m_streamRetry.stop();
    dropStream();
}

void AccountProvider::dropStream()
{
    if (!m_stream)
        return;
    m_stream->cancel();
    // Disconnecting first keeps any late event or closed signal from this stream from reaching the
    // provider and starting a refresh or a reconnect.
    m_stream->disconnect(this);
    // It may be emitting right now: let it finish before it goes.
    m_stream.release()->deleteLater();
}

QCoro::Task<void> AccountProvider::openConfigStream()
{
    // m_streamOpening stays set across the await on refreshSession, so a second call during that
    // time returns here at once.
    if (!m_streamWanted || m_stream || m_streamOpening || !m_service || !m_session)
        co_return;
    QPointer<AccountProvider> self(this);
    m_streamOpening = true;
    // A token that expires within refreshMargin is refreshed first. For example, with a 60000 ms
    // margin and expiry 30 s away, it refreshes. If that refresh fails, a retry with backoff is
    // scheduled.
    if (m_session->expiresAt < now().addMSecs(m_settings.refreshMargin.count())) {
        bool failed = false;
        try {
            const Session fresh = co_await refreshSession();
            Q_UNUSED(fresh);
        } catch (...) {
            failed = true;
        }
        if (!self)
            co_return;
        if (failed) {
            m_streamOpening = false;
            scheduleConfigStreamReconnect();
            co_return;
        }
    }
    // Rechecked because stopConfigStream or a logout may have run during the refresh.
    if (m_streamWanted && m_session && m_service && !m_stream) {
        m_stream = m_service->streamConfigEvents(m_session->accessToken);
        connect(m_stream.get(), &ConfigEventStream::event, this, [this](const QString &) {
            // Any event resets the backoff to its minimum, so the next drop waits only briefly
            // again.
            m_streamBackoffMs = m_settings.streamBackoffMin.count();
            refreshConfig();
        });
        connect(m_stream.get(), &ConfigEventStream::closed, this,
                [this] { scheduleConfigStreamReconnect(); });
        m_stream->listen();
    }
    m_streamOpening = false;
}

void AccountProvider::scheduleConfigStreamReconnect()
{
    dropStream();
    if (!m_streamWanted)
        return;
    m_streamRetry.stop();
    // Waits the current backoff, then doubles it within [min, max]. For example, starting at 1000
    // with min 1000 and max 30000, the waits are 1000, 2000, 4000, 8000, 16000, then 30000 once
    // the doubled 32000 is clamped.
    const qint64 wait = m_streamBackoffMs;
    m_streamBackoffMs = std::clamp<qint64>(wait * 2, m_settings.streamBackoffMin.count(),
                                           m_settings.streamBackoffMax.count());
    m_streamRetry.start(std::chrono::milliseconds(wait));
    Q_EMIT configStreamRetryScheduled(wait);
}

// --- locations ---

QCoro::Task<QList<LocationCountry>> AccountProvider::ensureLocations(bool force)
{
    // The cached list is returned without a request unless force is set.
    if (!force && m_locations) {
        const QList<LocationCountry> cached = *m_locations; // copied: co_return would move it
        co_return cached;
    }
    if (!m_service)
        co_return QList<LocationCountry>();
    // Concurrent callers share one fetch, even a forced one. The task is stored only if it has not
    // finished, because fetchLocations clears m_locationsInFlight on completion; storing a task
    // that already finished would leave an entry nothing clears.
    if (!m_locationsInFlight) {
        const SharedTask<QList<LocationCountry>> started(fetchLocations(m_locationsGeneration));
        if (!started.isFinished())
            m_locationsInFlight = started;
        QList<LocationCountry> list = co_await started.wait();
        co_return list;
    }
    const SharedTask<QList<LocationCountry>> pending = *m_locationsInFlight;
    QList<LocationCountry> list = co_await pending.wait();
    co_return list;
}

QCoro::Task<QList<LocationCountry>> AccountProvider::fetchLocations(quint64 generation)
{
    QPointer<AccountProvider> self(this);
    std::optional<QList<LocationCountry>> list;
    std::exception_ptr failure;
    try {
        QList<LocationCountry> fetched = co_await m_service->getLocations();
        list = std::move(fetched);
    } catch (...) {
        failure = std::current_exception();
    }
    // If m_locationsGeneration has moved on, the result still goes to the callers awaiting it, but
    // it is neither stored nor used to clear the in-flight entry.
    const bool current = self && generation == m_locationsGeneration;
    if (current)
        m_locationsInFlight.reset();
    // The in-flight entry is already cleared, so the next ensureLocations starts a new request
    // after a failure.
    if (failure)
        std::rethrow_exception(failure);
    if (current) {
        m_locations = *list;
        notify();
    }
    co_return *list;
}

void AccountProvider::setLocationSelection(const LocationSelection &selection)
{
    m_selection = selection;
    // Bumping the generation makes any refresh still in flight for the old choice drop its answer.
    // The ETag is discarded because it validated the previous location's document.
    ++m_selectionGeneration;
    // An empty choice removes the key, so readCaches later yields the default selection.
    if (selection.isEmpty())
        m_preferences->remove(selectionKey);
    else
        m_preferences->setText(
            selectionKey,
            QString::fromUtf8(QJsonDocument(selection.toJson()).toJson(QJsonDocument::Compact)));
    m_configEtag.reset();
    m_preferences->remove(configEtagKey);
    notify();
    if (m_session)
        refreshConfig();
}

void AccountProvider::setLocationSelection(const QVariantMap &selection)
{
    setLocationSelection(LocationSelection::fromVariantMap(selection));
}

// Linear search over countries, cities and servers; on duplicate hosts the first match wins. Gives
// nullopt when the locations are not loaded or the host is absent.
std::optional<LocationPath> AccountProvider::findLocationPathByHost(const QString &host) const
{
    if (!m_locations)
        return std::nullopt;
    for (const LocationCountry &country : *m_locations)
        for (const LocationCity &city : country.cities)
            for (const LocationServer &server : city.servers)
                if (server.host == host)
                    return LocationPath{country, city, server};
    return std::nullopt;
}

QVariantMap AccountProvider::lookupLocationPathByHost(const QString &host) const
{
    const auto path = findLocationPathByHost(host);
    // No match gives an empty map.
    return path ? path->toVariantMap() : QVariantMap();
}
