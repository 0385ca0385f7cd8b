#include "filelocations.h"

#include <QDir>
#include <QStandardPaths>
#include <QtGlobal>

namespace {

std::optional<QString> absoluteEnv(const char *name)
{
    const QString value = qEnvironmentVariable(name);
    if (value.isEmpty() || !QDir::isAbsolutePath(value))
        return std::nullopt;
    return QDir::cleanPath(value);
}

} // namespace

namespace FileLocations {

std::optional<QString> localAppData()
{
    if (auto v = absoluteEnv("LOCALAPPDATA"))
        return v;
#ifdef Q_OS_WIN
    // Without LOCALAPPDATA there is no such folder on Windows.
    return std::nullopt;
#else
    if (auto xdg = absoluteEnv("XDG_DATA_HOME"))
        return xdg;
    if (auto home = absoluteEnv("HOME"))
        return *home + QStringLiteral("/.local/share");
    return std::nullopt;
#endif
}

std::optional<QString> korvanDataDir()
{
    if (auto base = localAppData())
        return *base + QStringLiteral("/korvan");
    return std::nullopt;
}

std::optional<QString> coreLogPath()
{
    if (auto dir = korvanDataDir())
        return *dir + QStringLiteral("/korvan.log");
    return std::nullopt;
}

QString applicationSupport()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString downloads()
{
    return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
}

QString documents()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString runtimeDir()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir;
}

} // namespace FileLocations
