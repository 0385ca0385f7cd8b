#pragma once

#include <QCoroTask>
#include <QString>

/// The end of a log file, for the log viewer. Reads backwards from the file's end on a worker
/// thread, so a large log costs no more than its last lines.
namespace LogTail {

inline constexpr int defaultLines = 200;
/// A tail longer than this (a log without line breaks) is cut to its last bytes.
inline constexpr qint64 maxBytes = 1024 * 1024;

struct Result {
    enum class Status { Missing, Read, Failed };
    Status status = Status::Missing;
    /// The last lines joined with line feeds; invalid UTF-8 shows as replacement characters.
    QString text;
    /// Why the read failed, for the viewer's error line.
    QString error;
};

/// Reads without a thread; `read` runs this on a worker.
[[nodiscard]] Result readNow(const QString &path, int lines = defaultLines);
[[nodiscard]] QCoro::Task<Result> read(QString path, int lines = defaultLines);

/// Truncates the file to empty when it exists. Empty when there is nothing left to show,
/// otherwise why the truncation failed.
[[nodiscard]] QCoro::Task<QString> clear(QString path);

} // namespace LogTail
