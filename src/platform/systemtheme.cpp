#include "systemtheme.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include "platform/win/systemtheme.h"
#else
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#endif

namespace SystemTheme {

#ifdef Q_OS_WIN

std::optional<bool> appsUseLightTheme()
{
    return korvan::win::appsUseLightTheme();
}

#else

namespace {

// Unwraps the portal's answer, which comes as a variant inside a variant on older portals.
QVariant unwrap(QVariant value)
{
    while (value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

} // namespace

std::optional<bool> appsUseLightTheme()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return std::nullopt;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"),
        QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("Read"));
    call << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme");
    // Polled on the GUI thread: a portal that hangs must not freeze the window for long.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 500);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    const QVariant value = unwrap(reply.arguments().constFirst());
    bool ok = false;
    const uint scheme = value.toUInt(&ok);
    if (!ok || (value.userType() != QMetaType::UInt && value.userType() != QMetaType::Int))
        return std::nullopt;
    if (scheme == 1)
        return false;
    if (scheme == 2)
        return true;
    return std::nullopt;
}

#endif

} // namespace SystemTheme
