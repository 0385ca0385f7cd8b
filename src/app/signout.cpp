#include "signout.h"

#include "account/accountsession.h"
#include "app/applog.h"
#include "platform/failuretext.h"
#include "platform/timelimit.h"
#include "tunnel/korvanbridge.h"
#include "tunnel/serverlist.h"
#include "tunnel/tunnelcontroller.h"

#include <exception>

namespace {

QString limitText(std::chrono::milliseconds limit)
{
    return QStringLiteral("timed out after %1 ms").arg(limit.count());
}

// A stop that failed or timed out may leave the core running behind the login screen: ask the
// core, stop once more and log what became of it. Each core call is bounded by the bridge, the
// stop through the controller by the step limit. Never raises.
QCoro::Task<void> ensureStopped(SignOutTargets targets, QString tag, SignOutSettings settings)
{
    // The bridge may go during any wait below: asked through the guard each time.
    const QPointer<KorvanBridge> bridge = targets.bridge;
    if (!bridge)
        co_return;
    auto asked = bridge->isRunning();
    const CoreResult<bool> before = co_await std::move(asked);
    if (!before.ok()) {
        qCInfo(lcApp).noquote() << QStringLiteral(
                                       "[%1] tunnel state unknown, not stopping again: %2")
                                       .arg(tag, before.error);
        co_return;
    }
    if (!bridge || !*before.value)
        co_return;
    qCInfo(lcApp).noquote()
        << QStringLiteral("[%1] tunnel still running after disconnect — stopping again").arg(tag);
    // The controller owns the session: stop through it unless it already believes the
    // tunnel is down, in which case nothing of its own can race a direct stop.
    const bool viaController =
        targets.tunnel && targets.tunnel->state() != TunnelController::TunnelState::Disconnected;
    QString failure;
    if (viaController) {
        const TunnelOperation stop = targets.tunnel->disconnect();
        auto waiting = TimeLimit::endsWithin(stop, settings.stepLimit);
        const bool finished = co_await std::move(waiting);
        if (!finished)
            failure = limitText(settings.stepLimit);
        else if (stop.error())
            failure = TunnelOperation::errorText(stop.error());
    } else {
        auto stop = bridge->stopTunnel();
        const CoreResult<> stopped = co_await std::move(stop);
        failure = stopped.error;
    }
    if (!failure.isEmpty())
        qCInfo(lcApp).noquote() << QStringLiteral("[%1] second stop failed: %2").arg(tag, failure);
    if (!bridge) {
        qCInfo(lcApp).noquote()
            << QStringLiteral("[%1] core bridge gone before the second stop was checked").arg(tag);
        co_return;
    }
    auto stillRunning = bridge->isRunning();
    const CoreResult<bool> after = co_await std::move(stillRunning);
    if (!after.ok())
        qCInfo(lcApp).noquote() << QStringLiteral(
                                       "[%1] tunnel state unknown after the second stop: %2")
                                       .arg(tag, after.error);
    else
        qCInfo(lcApp).noquote()
            << (*after.value
                    ? QStringLiteral("[%1] tunnel is STILL running after the second stop").arg(tag)
                    : QStringLiteral("[%1] tunnel stopped on the second attempt").arg(tag));
}

QCoro::Task<void> tearDownLocally(SignOutTargets targets, LockReset lockReset, QString tag,
                                  SignOutSettings settings)
{
    if (targets.beforeTeardown)
        targets.beforeTeardown();
    TunnelController *tunnel = targets.tunnel.data();
    const auto state = tunnel ? tunnel->state() : TunnelController::TunnelState::Disconnected;
    qCInfo(lcApp).noquote() << (QStringLiteral("[%1] starting — connected=%2 state=%3")
                                    .arg(tag,
                                         state == TunnelController::TunnelState::Connected
                                             ? QStringLiteral("true")
                                             : QStringLiteral("false"),
                                         TunnelController::stateText(state)));

    if (targets.tunnel) {
        const TunnelOperation disconnect = targets.tunnel->disconnect();
        auto waiting = TimeLimit::endsWithin(disconnect, settings.stepLimit);
        const bool finished = co_await std::move(waiting);
        if (!finished)
            qCInfo(lcApp).noquote() << QStringLiteral("[%1] disconnect failed, continuing: %2")
                                           .arg(tag, limitText(settings.stepLimit));
        else if (disconnect.error())
            qCInfo(lcApp).noquote()
                << QStringLiteral("[%1] disconnect failed, continuing: %2")
                       .arg(tag, TunnelOperation::errorText(disconnect.error()));
    } else {
        qCInfo(lcApp).noquote()
            << QStringLiteral("[%1] disconnect failed, continuing: no tunnel controller").arg(tag);
    }
    // Also after an apparently clean disconnect: a stop whose failure was swallowed leaves the
    // session alive just the same.
    co_await ensureStopped(targets, tag, settings);

    if (!targets.bridge) {
        qCInfo(lcApp).noquote()
            << QStringLiteral("[%1] VPN profile removal failed: no core bridge").arg(tag);
    } else {
        auto remove = targets.bridge->removeVpnConfiguration();
        const CoreResult<> removed = co_await std::move(remove);
        if (removed.outcome == CoreOutcome::Refused)
            qCInfo(lcApp).noquote()
                << QStringLiteral("[%1] VPN profile NOT removed: %2").arg(tag, removed.error);
        else if (!removed.ok())
            qCInfo(lcApp).noquote()
                << QStringLiteral("[%1] VPN profile removal failed: %2").arg(tag, removed.error);
    }

    try {
        if (!targets.servers)
            throw std::runtime_error("no tunnel controller");
        const TunnelOperation reset = targets.servers->resetAccountState();
        co_await reset;
    } catch (...) {
        qCInfo(lcApp).noquote() << QStringLiteral("[%1] resetAccountState failed: %2")
                                       .arg(tag, failureText(std::current_exception()));
    }

    try {
        if (targets.account) {
            auto logout = targets.account->logout();
            co_await std::move(logout);
        }
    } catch (...) {
        qCInfo(lcApp).noquote() << QStringLiteral("[%1] logout failed: %2")
                                       .arg(tag, failureText(std::current_exception()));
    }

    if (lockReset) {
        try {
            auto reset = lockReset();
            co_await std::move(reset);
        } catch (...) {
            qCInfo(lcApp).noquote() << QStringLiteral("[%1] lock reset failed: %2")
                                           .arg(tag, failureText(std::current_exception()));
        }
    }

    qCInfo(lcApp).noquote() << QStringLiteral("[%1] done").arg(tag);
}

} // namespace

QCoro::Task<void> performSignOut(SignOutTargets targets, LockReset lockReset,
                                 SignOutSettings settings)
{
    const QString tag = QStringLiteral("sign_out");
    auto teardown = tearDownLocally(std::move(targets), std::move(lockReset), tag, settings);
    co_await std::move(teardown);
}

QCoro::Task<void> performAccountDeletion(SignOutTargets targets, SignOutSettings settings)
{
    qCInfo(lcApp).noquote() << QStringLiteral(
        "[delete_account] asking the server to delete the account");
    if (!targets.account)
        throw std::runtime_error("no account holder");
    // Raises to the caller before anything local has changed.
    auto request = targets.account->deleteAccount();
    co_await std::move(request);
    qCInfo(lcApp).noquote() << QStringLiteral(
        "[delete_account] server confirmed — tearing down locally");
    // The account is gone: from here on nothing is a refusal, and every step runs.
    const QString tag = QStringLiteral("delete_account");
    try {
        auto teardown = tearDownLocally(std::move(targets), {}, tag, settings);
        co_await std::move(teardown);
    } catch (...) {
        qCInfo(lcApp).noquote() << QStringLiteral("[%1] teardown failed: %2")
                                       .arg(tag, failureText(std::current_exception()));
    }
}
