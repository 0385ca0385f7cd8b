#include "durablefile.h"

#include "platformlog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSaveFile>

namespace {

void fileLog(const QString &line)
{
    qCWarning(lcPlatform).noquote() << QStringLiteral("[files] ") + line;
}

// Empty when `path` holds bytes its owner wrote; otherwise why not. A file that is not there
// is told apart by the caller.
QString readWhole(const QString &path, const DurableFile::Check &check, QByteArray *data)
{
    if (QFileInfo(path).isDir())
        return QStringLiteral("a folder stands in its place");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("unreadable: %1").arg(file.errorString());
    *data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return QStringLiteral("unreadable: %1").arg(file.errorString());
    // Every owner writes something: an empty file is what a crash in the middle of an
    // in-place write leaves.
    if (data->trimmed().isEmpty())
        return QStringLiteral("empty");
    return check ? check(*data) : QString();
}

QString writeWhole(const QString &path, const QByteArray &data)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(data) != data.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

bool exists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool removeAny(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        return QDir(path).removeRecursively();
    return QFile::remove(path);
}

} // namespace

DurableFile::DurableFile(QString path) : m_path(std::move(path)) {}

QString DurableFile::jsonObjectProblem(const QByteArray &data)
{
    // A JSON writer escapes every control character; the parser would take one inside a text.
    for (qsizetype i = 0; i < data.size(); ++i) {
        const auto c = static_cast<unsigned char>(data.at(i));
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
            return QStringLiteral("control byte %1 at byte %2").arg(c).arg(i);
    }
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError)
        return QStringLiteral("%1 at byte %2").arg(error.errorString()).arg(error.offset);
    if (!doc.isObject())
        return QStringLiteral("not an object");
    return {};
}

DurableFile::Content DurableFile::read(const Check &check) const
{
    if (!exists(m_path))
        return {};
    Content content;
    const QString problem = readWhole(m_path, check, &content.data);
    if (problem.isEmpty()) {
        content.source = Source::File;
        return content;
    }
    content.data.clear();

    // Kept for a look, out of the way of the next write.
    const QString aside = asidePath();
    const bool movedAside = (!exists(aside) || removeAny(aside)) && QDir().rename(m_path, aside);
    const QString moved = movedAside ? QStringLiteral("moved to %1").arg(aside)
                                     : QStringLiteral("could not be moved to %1").arg(aside);

    QByteArray copy;
    const QString copyProblem =
        exists(copyPath()) ? readWhole(copyPath(), check, &copy) : QStringLiteral("none kept");
    if (!copyProblem.isEmpty()) {
        fileLog(QStringLiteral("%1 is damaged (%2): %3; no good copy (%4), starting without it")
                    .arg(m_path, problem, moved, copyProblem));
        content.source = Source::Damaged;
        return content;
    }
    fileLog(QStringLiteral("%1 is damaged (%2): %3; restored from %4")
                .arg(m_path, problem, moved, copyPath()));
    // Whole again at once, so that the next start reads the file and the user hears of it
    // once; a damaged file that stayed where it is is not overwritten unseen.
    if (movedAside) {
        if (const QString error = writeWhole(m_path, copy); !error.isEmpty())
            fileLog(QStringLiteral("%1 not written back from its copy: %2").arg(m_path, error));
    }
    content.data = copy;
    content.source = Source::Copy;
    return content;
}

QString DurableFile::write(const QByteArray &data) const
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    if (const QString error = writeWhole(m_path, data); !error.isEmpty()) {
        fileLog(QStringLiteral("%1 not written: %2").arg(m_path, error));
        return error;
    }
    // The file is written; a copy that falls behind costs at most its last write.
    if (const QString error = writeWhole(copyPath(), data); !error.isEmpty())
        fileLog(QStringLiteral("%1 not written: %2").arg(copyPath(), error));
    return {};
}

void DurableFile::remove() const
{
    for (const QString &path : {m_path, copyPath(), asidePath()})
        if (exists(path))
            removeAny(path);
}
