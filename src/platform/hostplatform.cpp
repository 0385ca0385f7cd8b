/*
 * Reads three host facts: a machine identifier, the product name and the computer name. Each one
 * comes from a Windows helper on Windows, and from /etc/machine-id or QSysInfo elsewhere; a
 * missing answer becomes nullopt or an empty string.
 */
#include "hostplatform.h"

#include <QFile>
#include <QSysInfo>

#ifdef Q_OS_WIN
#include "platform/win/deviceinfo.h"
#endif

std::optional<QString> HostPlatform::machineId()
{
#ifdef Q_OS_WIN
    const auto id = korvan::win::sqmMachineId();
    if (!id)
        return std::nullopt;
    const QString text = QString::fromStdWString(*id).trimmed();
#else
    QFile file(QStringLiteral("/etc/machine-id"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // At most 256 bytes are read, and trimming drops the file's trailing line feed, so a file
    // holding only whitespace reads as absent.
    const QString text = QString::fromUtf8(file.read(256)).trimmed();
#endif
    // On both platforms an identifier that is empty after trimming counts as none.
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

QString HostPlatform::productName()
{
#ifdef Q_OS_WIN
    if (const auto name = korvan::win::windowsProductName())
        return QString::fromStdWString(*name);
    return {};
#else
    return QSysInfo::prettyProductName();
#endif
}

QString HostPlatform::computerName()
{
#ifdef Q_OS_WIN
    if (const auto name = korvan::win::computerName())
        return QString::fromStdWString(*name);
    return {};
#else
    return QSysInfo::machineHostName();
#endif
}
