#include "platform/logtail.h"

#include <QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QtConcurrent>

namespace {

constexpr qint64 chunk = 64 * 1024;

// Where the last `lines` lines start in `bytes` (the file's tail), or 0 when it holds fewer.
qsizetype startOfLastLines(const QByteArray &bytes, int lines)
{
    qsizetype end = bytes.size();
    // A final line feed ends the last line; it does not start an empty one.
    if (end > 0 && bytes.at(end - 1) == '\n')
        --end;
    for (qsizetype i = end - 1; i >= 0; --i) {
        if (bytes.at(i) == '\n' && --lines == 0)
            return i + 1;
    }
    return 0;
}

} // namespace

namespace LogTail {

Result readNow(const QString &path, int lines)
{
    if (!QFileInfo::exists(path))
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {Result::Status::Failed, {}, file.errorString()};

    const qint64 size = file.size();
    qint64 from = size;
    QByteArray tail;
    bool enough = false;
    while (from > 0 && !enough) {
        const qint64 step = std::min(chunk, from);
        from -= step;
        if (!file.seek(from))
            return {Result::Status::Failed, {}, file.errorString()};
        const QByteArray part = file.read(step);
        if (part.size() != step)
            return {Result::Status::Failed, {}, file.errorString()};
        tail.prepend(part);
        // One more line feed than lines asked for marks where the first wanted line starts.
        enough = tail.count('\n') > lines || tail.size() >= maxBytes;
    }
    qsizetype start = startOfLastLines(tail, lines);
    if (tail.size() - start > maxBytes)
        start = tail.size() - maxBytes;
    QByteArray text = tail.mid(start);
    text.replace("\r\n", "\n");
    if (text.endsWith('\n'))
        text.chop(1);
    return {Result::Status::Read, QString::fromUtf8(text), {}};
}

QCoro::Task<Result> read(QString path, int lines)
{
    QFuture<Result> reading = QtConcurrent::run([path, lines] { return readNow(path, lines); });
    co_return co_await reading;
}

QCoro::Task<QString> clear(QString path)
{
    QFuture<QString> clearing = QtConcurrent::run([path] {
        if (!QFileInfo::exists(path))
            return QString();
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return file.errorString();
        return QString();
    });
    co_return co_await clearing;
}

} // namespace LogTail
