#include "systemtheme.h"

#ifdef Q_OS_WIN
#include "platform/win/systemtheme.h"
#endif

#include <QCoroDBusPendingCall>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>

#ifndef Q_OS_WIN
namespace {

// The portal wraps the value in one or two variants depending on its version.
QVariant unwrap(QVariant v)
{
    for (int i = 0;
         i < 3 && v.canConvert<QDBusVariant>() && v.userType() == qMetaTypeId<QDBusVariant>(); ++i)
        v = qvariant_cast<QDBusVariant>(v).variant();
    return v;
}

} // namespace
#endif

QCoro::Task<std::optional<bool>> readSystemDarkMode(QDBusConnection bus)
{
#ifdef Q_OS_WIN
    Q_UNUSED(bus);
    // A registry read: quick enough for the GUI thread.
    const std::optional<bool> light = korvan::win::appsUseLightTheme();
    if (!light)
        co_return std::nullopt;
    co_return !*light;
#else
    if (!bus.isConnected())
        co_return std::nullopt;
    auto call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.portal.Desktop"),
                                               QStringLiteral("/org/freedesktop/portal/desktop"),
                                               QStringLiteral("org.freedesktop.portal.Settings"),
                                               QStringLiteral("Read"));
    call << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme");
    // Short: the watcher asks every few seconds and an absent portal must not pile up calls.
    const QDBusPendingCall pending = bus.asyncCall(call, 2000);
    const QDBusMessage reply = co_await pending;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        co_return std::nullopt;
    const QVariant value = unwrap(reply.arguments().first());
    bool ok = false;
    const uint scheme = value.toUInt(&ok);
    if (!ok)
        co_return std::nullopt;
    if (scheme == 1)
        co_return true;
    if (scheme == 2)
        co_return false;
    co_return std::nullopt;
#endif
}
