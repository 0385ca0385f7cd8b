// AccountConfig: the event stream that announces a changed document, and its reconnects.
#include "accountconfig.h"

#include "account/accountlog.h"
#include "accountsession.h"
#include "locations.h"
#include "platform/clock.h"
#include "platform/detach.h"
#include "platform/failuretext.h"

namespace {
// Calls ensure(true) on the locations holder and drops the list; the QPointer turns a holder
// destroyed before this detached task runs into an immediate return.
QCoro::Task<void> refreshLocations(QPointer<Locations> locations)
{
    if (!locations)
        co_return;
    const QList<LocationCountry> list = co_await locations->ensure(true);
    Q_UNUSED(list);
}
} // namespace

// The wish is recorded even while a stream is open or opening, so a later close still reconnects;
// a new open starts only when neither exists, which keeps one stream at a time.
void AccountConfig::startStream()
{
    m_streamWanted = true;
    if (!m_stream && !m_streamOpening)
        detach(openStream(), QStringLiteral("[account] configuration event stream"));
}

// Clearing m_streamTried makes the next open count as a first one, so it skips the revalidation
// reconnects trigger; stopping the timer keeps a pending retry from reopening the stream.
void AccountConfig::stopStream()
{
    m_streamWanted = false;
    m_streamTried = false;
    m_streamRetry.stop();
    dropStream();
}

// Disconnecting before deletion keeps signals from the dying stream, such as closed, from reaching
// this object and scheduling another reconnect.
void AccountConfig::dropStream()
{
    if (!m_stream)
        return;
    m_stream->cancel();
    m_stream->disconnect(this);
    // It may be emitting right now: let it finish before it goes.
    m_stream.release()->deleteLater();
}

QCoro::Task<void> AccountConfig::openStream()
{
    if (!m_streamWanted || m_stream || m_streamOpening || !m_session->service() ||
        !m_session->signedIn())
        co_return;
    QPointer<AccountConfig> self(this);
    m_streamOpening = true;
    // std::exchange returns the old flag and sets it, so only opens after the first one since the
    // last stopStream are reconnects that wire opened to revalidation.
    const bool reconnect = std::exchange(m_streamTried, true);
    const AccountSettings &settings = m_session->settings();
    // Example: refreshMargin 60 s and a token expiring in 30 s gives expiresAt < now + 60 s, so
    // the session is refreshed before listening.
    if (m_session->tokens()->expiresAt <
        m_session->clock()->now().addMSecs(settings.refreshMargin.count())) {
        bool failed = false;
        try {
            const Session fresh = co_await m_session->refreshSession();
            Q_UNUSED(fresh);
        } catch (...) {
            qCDebug(lcAccount).noquote() << "token refresh before the event stream failed:"
                                         << failureText(std::current_exception());
            failed = true;
        }
        if (!self)
            co_return;
        // A failed refresh retries with backoff instead of opening with a token about to expire;
        // m_streamOpening is cleared first so the retry is not blocked by it.
        if (failed) {
            m_streamOpening = false;
            scheduleStreamReconnect();
            co_return;
        }
    }
    // Checked again because a stop, a sign-out or a finished open may have happened during the
    // refresh await.
    if (m_streamWanted && m_session->signedIn() && m_session->service() && !m_stream) {
        m_stream = m_session->service()->streamConfigEvents(m_session->tokens()->accessToken,
                                                            settings.streamLineLimit);
        if (reconnect)
            connect(m_stream.get(), &ConfigEventStream::opened, this,
                    &AccountConfig::revalidateAfterReconnect);
        connect(m_stream.get(), &ConfigEventStream::event, this, [this](const QString &) {
            // An event shows the stream works, so the next reconnect starts again from the minimum
            // wait.
            m_streamBackoffMs = m_session->settings().streamBackoffMin.count();
            // The refresh queued behind a running one serves every event that comes meanwhile.
            if (!m_refreshing.hasQueued())
                detach(refresh(), QStringLiteral("[account] configuration refresh"));
        });
        connect(m_stream.get(), &ConfigEventStream::failed, this, [](std::exception_ptr error) {
            qCInfo(lcAccount).noquote()
                << QStringLiteral("[account] configuration event stream failed: %1")
                       .arg(failureText(error));
        });
        // Only closed schedules a reconnect; failed just logs.
        connect(m_stream.get(), &ConfigEventStream::closed, this,
                [this] { scheduleStreamReconnect(); });
        m_stream->listen();
    }
    m_streamOpening = false;
}

void AccountConfig::revalidateAfterReconnect()
{
    qCInfo(lcAccount) << "[account] configuration event stream open again: revalidating the "
                         "configuration and the locations";
    detach(refresh(), QStringLiteral("[account] configuration refresh"));
    detach(refreshLocations(m_locations), QStringLiteral("[account] locations refresh"));
}

// Waits the current backoff and doubles it for next time within [min, max]. Example: min 1000 ms,
// max 30000 ms: waits go 1000, 2000, 4000, 8000, 16000, then 30000 because 32000 is clamped.
void AccountConfig::scheduleStreamReconnect()
{
    dropStream();
    if (!m_streamWanted)
        return;
    m_streamRetry.stop();
    const qint64 wait = m_streamBackoffMs;
    const AccountSettings &settings = m_session->settings();
    m_streamBackoffMs = std::clamp<qint64>(wait * 2, settings.streamBackoffMin.count(),
                                           settings.streamBackoffMax.count());
    m_streamRetry.start(std::chrono::milliseconds(wait));
    Q_EMIT streamRetryScheduled(wait);
}
