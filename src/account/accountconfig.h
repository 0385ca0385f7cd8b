#pragma once

#include "configeventstream.h"
#include "platform/qmlsingleton.h"
#include "platform/singleflight.h"
#include "records.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class AccountSession;
class DataSealer;
class Locations;
class Preferences;

/// The account's configuration document (tunnel credentials, servers, policy) for the chosen
/// location: its ETag, the sealed cache, the refresh and the event stream that asks for one.
class AccountConfig : public QObject, public QmlSingleton<AccountConfig> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    /// The configuration document; empty when none.
    Q_PROPERTY(QJsonObject document READ documentObject NOTIFY documentChanged)
    Q_PROPERTY(bool hasDocument READ hasDocument NOTIFY documentChanged)
    Q_PROPERTY(QString etag READ etagText NOTIFY etagChanged)
    /// The first refresh of this session is over (with or without a document).
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)

public:
    /// Hands the document's policy part to the core.
    using PolicyOverlayPush = std::function<void(bool disabled, const QJsonArray &overlay)>;

    AccountConfig(AccountSession *session, Locations *locations, Preferences *preferences,
                  DataSealer *sealer, PolicyOverlayPush pushOverlay, QObject *parent = nullptr);
    ~AccountConfig() override;

    [[nodiscard]] const std::optional<QJsonObject> &document() const { return m_document; }
    [[nodiscard]] QJsonObject documentObject() const { return m_document.value_or(QJsonObject()); }
    [[nodiscard]] bool hasDocument() const { return m_document.has_value(); }
    [[nodiscard]] const std::optional<QString> &etag() const { return m_etag; }
    [[nodiscard]] QString etagText() const { return m_etag.value_or(QString()); }
    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] bool streamActive() const { return m_stream != nullptr; }
    /// The server accepted the stream and it runs.
    [[nodiscard]] bool streamOpen() const { return m_stream && m_stream->isOpen(); }
    [[nodiscard]] qint64 streamBackoffMs() const { return m_streamBackoffMs; }
    /// An opening of the event stream is under way or scheduled.
    [[nodiscard]] bool streamRetryPending() const
    {
        return m_streamRetry.isActive() || m_streamOpening;
    }

    /// Asks for the document of the current session and location (only the latest answer
    /// lands); a failure keeps the previous document. One refresh runs at a time: a call while
    /// one runs joins the one refresh queued behind it, which starts when it ends.
    QCoro::Task<void> refresh();
    /// The same, telling whether a document for the current choice is held at its end (a new
    /// one, or the held one still current); false on failure or when superseded.
    QCoro::Task<bool> refreshReporting();
    Q_INVOKABLE QCoro::QmlTask refreshAsync();
    Q_INVOKABLE void startStream();
    Q_INVOKABLE void stopStream();

    /// The sealed cache (the start).
    void readCache();
    /// Forgets the cached document and its ETag (a new session).
    void resetCache();
    /// Forgets the document (the session ended); `forgetCache` removes the stored copies.
    void reset();
    void forgetCache();

Q_SIGNALS:
    void documentChanged();
    void etagChanged();
    void loadedChanged();
    /// The event stream will be opened again after this wait.
    void streamRetryScheduled(qint64 waitMs);

private:
    QCoro::Task<ClientConfigBlob> fetch(LocationSelection selection, std::optional<QString> etag);
    /// One refresh: the request and what its answer changes.
    QCoro::Task<bool> refreshOnce();
    /// The choice changed: the ETag no longer validates, and the new choice's document is due.
    void onSelectionChanged();
    void storeCache(const QJsonObject &document);
    void forgetEtag();
    void markLoaded();
    QCoro::Task<void> openStream();
    /// A stream opened again: the events of the gap are lost, so both lists are read again.
    void revalidateAfterReconnect();
    void scheduleStreamReconnect();
    void dropStream();
    /// Emits the signal of each property that changed since the last call.
    void notify();

    AccountSession *m_session;
    Locations *m_locations;
    Preferences *m_preferences;
    DataSealer *m_sealer;
    PolicyOverlayPush m_pushOverlay;

    std::optional<QJsonObject> m_document;
    std::optional<QString> m_etag;
    bool m_loaded = false;
    quint64 m_refreshSeq = 0;
    SingleFlight<bool> m_refreshing;

    bool m_streamWanted = false;
    bool m_streamOpening = false;
    /// An opening was tried since the stream was started: the next one is a reconnect.
    bool m_streamTried = false;
    std::unique_ptr<ConfigEventStream> m_stream;
    QTimer m_streamRetry;
    qint64 m_streamBackoffMs = 1000;

    struct Shown {
        std::optional<QJsonObject> document;
        std::optional<QString> etag;
        bool loaded = false;
    } m_shown;
};
