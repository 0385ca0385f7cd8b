/*
 * Turns the account session and the lock state into one screen outcome and keeps two session-bound
 * objects in step with it. Every change enters through evaluate. It first installs or removes the
 * error reporter according to sign-in, then recomputes the outcome, then builds or drops the
 * binder before any outcomeChanged is emitted. Teardown drops the binder first and then clears the
 * reporter callback from the tunnel.
 */
#include "authgate.h"

#include "account/accountsession.h"
#include "account/clienterrorreporter.h"
#include "app/accountconfigbinder.h"
#include "platform/detach.h"
#include "tunnel/tunnelcontroller.h"

namespace {

// Holds the reporter for as long as one report runs: sign-out may drop it meanwhile.
QCoro::Task<void> sendReport(std::shared_ptr<ClientErrorReporter> reporter, QString message,
                             QString serverAddr, QString sni)
{
    auto report = reporter->report(message, serverAddr, sni);
    co_await std::move(report);
}

} // namespace

AuthGate::AuthGate(AccountSession *account, TunnelController *tunnel, BinderFactory binderFactory,
                   ReporterFactory reporterFactory, QObject *parent)
    : QObject(parent), m_account(account), m_tunnel(tunnel),
      m_binderFactory(std::move(binderFactory)), m_reporterFactory(std::move(reporterFactory))
{
    if (m_account) {
        connect(m_account, &AccountSession::loadedChanged, this, &AuthGate::evaluate);
        connect(m_account, &AccountSession::signedInChanged, this, &AuthGate::evaluate);
    }
    // Runs once at construction, so the outcome, reporter and binder match holders that have
    // already finished loading.
    evaluate();
}

AuthGate::~AuthGate()
{
    // The binder talks to both holders while it goes away: before they might.
    m_binder.reset();
    if (m_reporter && m_tunnel)
        m_tunnel->setErrorReporter({});
}

void AuthGate::setLockState(LockState lock)
{
    m_lock = std::move(lock);
    evaluate();
}

AuthGate::Outcome AuthGate::compute() const
{
    // The order of checks sets precedence: an absent or unloaded account shows Loading before the
    // lock is consulted. An empty lock callable counts as loaded and unlocked.
    if (!m_account || !m_account->loaded())
        return Loading;
    if (!m_account->signedIn())
        return SignIn;
    if (m_lock.loaded && !m_lock.loaded())
        return Loading;
    if (m_lock.locked && m_lock.locked())
        return Locked;
    return Main;
}

void AuthGate::evaluate()
{
    const bool signedIn = m_account && m_account->loaded() && m_account->signedIn();
    syncReporter(signedIn);
    const Outcome next = compute();
    if (next != m_outcome) {
        m_outcome = next;
        // The binder follows first, so the main screen finds it in place.
        syncBinder();
        Q_EMIT outcomeChanged();
    } else {
        syncBinder();
    }
}

void AuthGate::syncReporter(bool signedIn)
{
    // One reporter per session, however often the holders notify.
    if (signedIn == static_cast<bool>(m_reporter))
        return;
    if (!signedIn) {
        if (m_tunnel)
            m_tunnel->setErrorReporter({});
        m_reporter.reset();
        return;
    }
    if (!m_reporterFactory)
        return;
    m_reporter = m_reporterFactory();
    if (!m_reporter || !m_tunnel)
        return;
    // The tunnel's callback keeps only a weak reference, so a tunnel error that arrives after the
    // reporter was reset sends nothing.
    std::weak_ptr<ClientErrorReporter> weak = m_reporter;
    m_tunnel->setErrorReporter(
        [weak](const QString &message, const QString &serverAddr, const QString &sni) {
            if (auto reporter = weak.lock())
                detach(sendReport(reporter, message, serverAddr, sni),
                       QStringLiteral("[app] error report"));
        });
}

void AuthGate::setSigningOut(bool signingOut)
{
    m_signingOut = signingOut;
    evaluate();
}

void AuthGate::syncBinder()
{
    // Signing out drops the binder even while the outcome is still Main. The next evaluate after
    // setSigningOut(false) rebuilds it.
    if (m_outcome != Main || m_signingOut) {
        m_binder.reset();
        return;
    }
    if (!m_binder && m_binderFactory)
        m_binder = m_binderFactory();
}
