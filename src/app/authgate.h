#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "platform/qmlsingleton.h"

#include <functional>
#include <memory>

class AccountConfigBinder;
class AccountSession;
class ClientErrorReporter;
class QJSEngine;
class QQmlEngine;
class TunnelController;

/// Decides what the window shows: a progress indicator until the account (and lock) holders
/// have loaded, the sign-in screen without a session, the PIN lock while locked, otherwise the
/// main screen. While a session exists it keeps one client error reporter installed in the
/// tunnel controller; while the main screen shows it keeps one configuration binder alive.
class AuthGate : public QObject, public QmlSingleton<AuthGate> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(Outcome outcome READ outcome NOTIFY outcomeChanged)
public:
    enum Outcome { Loading, SignIn, Locked, Main };
    Q_ENUM(Outcome)

    /// What the gate needs of the lock holder; absent until the lock holder exists, which
    /// reads as loaded and unlocked.
    struct LockState {
        std::function<bool()> loaded;
        std::function<bool()> locked;
    };

    /// Builds the binder when the main screen appears; the root supplies its settings.
    using BinderFactory = std::function<std::unique_ptr<AccountConfigBinder>()>;
    /// Builds the error reporter when a session appears.
    using ReporterFactory = std::function<std::shared_ptr<ClientErrorReporter>()>;

    AuthGate(AccountSession *account, TunnelController *tunnel, BinderFactory binderFactory,
             ReporterFactory reporterFactory, QObject *parent = nullptr);
    ~AuthGate() override;

    [[nodiscard]] Outcome outcome() const { return m_outcome; }

    /// Follows the lock holder; `changed` is any signal of it that may change the answer.
    void setLockState(LockState lock);

    /// While a sign-out runs, no binder exists even though the session still does.
    void setSigningOut(bool signingOut);

    /// The binder while the main screen shows, else nullptr.
    [[nodiscard]] AccountConfigBinder *binder() const { return m_binder.get(); }
    /// The reporter installed for the current session, else nullptr.
    [[nodiscard]] ClientErrorReporter *reporter() const { return m_reporter.get(); }

public Q_SLOTS:
    /// Re-reads both holders; connected to their notifications.
    void evaluate();

Q_SIGNALS:
    void outcomeChanged();

private:
    [[nodiscard]] Outcome compute() const;
    void syncReporter(bool signedIn);
    void syncBinder();

    QPointer<AccountSession> m_account;
    QPointer<TunnelController> m_tunnel;
    BinderFactory m_binderFactory;
    ReporterFactory m_reporterFactory;
    LockState m_lock;
    Outcome m_outcome = Loading;
    bool m_signingOut = false;
    std::shared_ptr<ClientErrorReporter> m_reporter;
    std::unique_ptr<AccountConfigBinder> m_binder;
};
