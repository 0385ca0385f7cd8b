#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>

class AccountSession;
class KorvanBridge;
class ServerList;
class TunnelController;

/// Time limits of the teardown; tests shorten them. The core calls it makes directly are
/// bounded by the bridge's limits.
struct SignOutSettings {
    /// Each wait on the tunnel controller (the disconnect, a second stop through it).
    std::chrono::milliseconds stepLimit{6000};
};

/// Resets the application lock; empty when there is no lock holder (or it must stay as it is).
using LockReset = std::function<QCoro::Task<void>()>;

/// The holders the teardown works on. The bridge is used only for what the controller does not
/// offer: removing the system VPN profile and checking that the core really stopped.
struct SignOutTargets {
    QPointer<AccountSession> account;
    QPointer<TunnelController> tunnel;
    QPointer<ServerList> servers;
    QPointer<KorvanBridge> bridge;
    /// Called before the first local step: whatever installs account configurations (the
    /// binder) must stop, or it puts them back between the reset and the end of the session.
    std::function<void()> beforeTeardown;
};

/// Stops the tunnel, forgets the account's configurations, ends the session and, when given,
/// resets the lock. Every step is logged under "[sign_out]"; it never raises.
QCoro::Task<void> performSignOut(SignOutTargets targets, LockReset lockReset = {},
                                 SignOutSettings settings = {});

/// Asks the server to delete the account, then tears down like sign-out (tag
/// "[delete_account]", lock untouched). Raises only the server's refusal, before changing
/// anything; once the server has deleted the account the teardown runs to its end.
QCoro::Task<void> performAccountDeletion(SignOutTargets targets, SignOutSettings settings = {});
