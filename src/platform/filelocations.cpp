#include "filelocations.h"

#include <QDir>
#include <QStandardPaths>
#include <QtGlobal>

#ifdef Q_OS_WIN
#include "platform/win/shellfolders.h"
#endif

namespace {

std::optional<QString> absoluteEnv(const char *name)
{
    const QString value = qEnvironmentVariable(name);
    if (value.isEmpty() || !QDir::isAbsolutePath(value))
        return std::nullopt;
    return QDir::cleanPath(value);
}

#ifdef Q_OS_WIN
std::optional<QString> knownFolder(korvan::win::KnownFolder folder)
{
    const auto path = korvan::win::knownFolderPath(folder);
    if (!path)
        return std::nullopt;
    return QDir::cleanPath(QString::fromStdWString(*path));
}
#endif

} // namespace

namespace FileLocations {

std::optional<QString> localAppData()
{
    if (auto v = absoluteEnv("LOCALAPPDATA"))
        return v;
#ifdef Q_OS_WIN
    // The shell knows the folder even when the variable is missing.
    return knownFolder(korvan::win::KnownFolder::LocalAppData);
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
#ifdef Q_OS_WIN
    if (auto path = knownFolder(korvan::win::KnownFolder::Downloads))
        return *path;
#endif
    return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
}

QString documents()
{
#ifdef Q_OS_WIN
    if (auto path = knownFolder(korvan::win::KnownFolder::Documents))
        return *path;
#endif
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
