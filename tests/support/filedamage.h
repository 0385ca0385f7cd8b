#pragma once

// Damage done to a state file on disk, as a crash, a full disk or a stray tool leaves it, and
// a folder the client cannot write in.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace TestSupport {

/// Rows for the _data functions: the names a table uses.
inline const QStringList fileDamages{QStringLiteral("truncated at 60 %"),
                                     QStringLiteral("one NUL byte"), QStringLiteral("empty file"),
                                     QStringLiteral("a folder in its place"),
                                     QStringLiteral("one NUL byte inside a text")};

/// Damages the file at `path` as `how` (one of fileDamages); false when that could not be done.
inline bool damageFile(const QString &path, const QString &how)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    file.close();
    if (how == fileDamages.at(0))
        bytes.truncate(bytes.size() * 6 / 10);
    else if (how == fileDamages.at(1))
        bytes.insert(bytes.size() / 2, '\0');
    else if (how == fileDamages.at(2))
        bytes.clear();
    else if (how == fileDamages.at(4)) {
        // A JSON parser takes this one: the text holds a character no writer leaves raw.
        qsizetype at = bytes.indexOf("\": \"");
        at = at >= 0 ? at + 4 : bytes.indexOf("\":\"") + 3;
        if (at < 3)
            return false;
        bytes.insert(at, '\0');
    }
    if (how == fileDamages.at(3)) {
        // Not empty: a folder that is someone's, not a leftover.
        return QFile::remove(path) && QDir().mkpath(path) &&
               QFile(path + QStringLiteral("/note")).open(QIODevice::WriteOnly);
    }
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(bytes) == bytes.size();
}

/// A folder no file can be created in, renamed in or removed from while this lives: read-only
/// for a user, immutable as well for root (who ignores permissions). ok() is false when neither
/// can be had here.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(QString path) : m_path(std::move(path))
    {
        m_ok = setImmutable(true) && probeFails();
    }
    ~ReadOnlyFolder() { setImmutable(false); }
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

    [[nodiscard]] bool ok() const { return m_ok; }

private:
    bool setImmutable(bool on) const
    {
        QFile::setPermissions(m_path, on ? QFile::ReadOwner | QFile::ExeOwner
                                         : QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (geteuid() != 0)
            return true;
        const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool set = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        set = set && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return set;
    }
    bool probeFails() const
    {
        QFile probe(m_path + QStringLiteral("/probe"));
        if (!probe.open(QIODevice::WriteOnly))
            return true;
        probe.remove();
        return false;
    }

    QString m_path;
    bool m_ok = false;
};

} // namespace TestSupport
