// Cost of the client log: N lines from the calling (GUI) thread, the time the calls take on
// that thread, and the time until every line is in the file.
#include "platform/clientlog.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int lines = argc > 1 ? QByteArray(argv[1]).toInt() : 20000;
    QTemporaryDir dir;
    qputenv("LOCALAPPDATA", dir.path().toUtf8());
    // The standard-output copy is part of every line; here it goes nowhere.
    if (!std::freopen("/dev/null", "w", stdout))
        return 1;

    QElapsedTimer total;
    total.start();
    QElapsedTimer caller;
    caller.start();
    for (int i = 0; i < lines; ++i)
        clientLog(QStringLiteral("[bench] line %1 of the client log, a typical length").arg(i));
    const qint64 callerNs = caller.nsecsElapsed();
    clientLogFlush();
    const qint64 totalNs = total.nsecsElapsed();

    QFile file(*clientLogPath());
    const qint64 written = file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : 0;
    std::fprintf(stderr,
                 "clientlog_lines %d\nclientlog_written %lld\nclientlog_caller_us_per_line %.2f\n"
                 "clientlog_total_us_per_line %.2f\n",
                 lines, static_cast<long long>(written), callerNs / 1000.0 / lines,
                 totalNs / 1000.0 / lines);
    return written == lines ? 0 : 1;
}
