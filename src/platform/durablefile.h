#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

/// A file the client keeps its state in, made to survive a crash, a full disk and damage done
/// from outside. It is written whole or not at all (a temporary file renamed over it), and
/// each write leaves a copy of the same content beside it, "{path}.bak". A file that does not
/// read back (unreadable, a folder, empty, or refused by its owner's check) is moved aside to
/// "{path}.bad" (replacing an older one), logged, and the copy is read and written back in its
/// place.
class DurableFile {
public:
    /// Where the content read came from.
    enum class Source {
        None,    ///< no file: nothing was ever written
        File,    ///< the file itself
        Copy,    ///< the file was damaged; the copy stands in for it
        Damaged, ///< the file was damaged and there was no good copy
    };
    struct Content {
        QByteArray data;
        Source source = Source::None;
    };
    /// Empty when the bytes are what the owner writes; otherwise why they are not.
    using Check = std::function<QString(const QByteArray &data)>;

    explicit DurableFile(QString path);

    /// The check of a file that holds one JSON object.
    [[nodiscard]] static QString jsonObjectProblem(const QByteArray &data);

    [[nodiscard]] const QString &path() const { return m_path; }
    [[nodiscard]] QString copyPath() const { return m_path + QStringLiteral(".bak"); }
    [[nodiscard]] QString asidePath() const { return m_path + QStringLiteral(".bad"); }

    [[nodiscard]] Content read(const Check &check) const;
    /// Writes the file, then its copy; the folder is made when missing. Empty on success,
    /// otherwise the failure (logged); a failed write leaves the file as it was.
    QString write(const QByteArray &data) const;
    /// Removes the file, its copy and one set aside; missing ones are no failure.
    void remove() const;

private:
    QString m_path;
};
