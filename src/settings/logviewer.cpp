#include "logviewer.h"

#include "platform/detach.h"
#include "platform/filelocations.h"
#include "platform/logtail.h"

#include <QCoroTask>
#include <QFontDatabase>
#include <QPointer>

LogViewer::LogViewer(QObject *parent) : LogViewer(FileLocations::coreLogPath(), parent) {}

LogViewer::LogViewer(std::optional<QString> path, QObject *parent)
    : QObject(parent), m_path(std::move(path))
{
    refresh();
}

void LogViewer::show(Status status, QString text, QString readError)
{
    m_status = status;
    m_text = std::move(text);
    m_readError = std::move(readError);
    Q_EMIT changed();
}

void LogViewer::refresh()
{
    const quint64 generation = ++m_generation;
    if (!m_path) {
        show(Status::Empty, {}, {});
        return;
    }
    if (m_status != Status::Loading)
        show(Status::Loading, m_text, m_readError);
    detach(readBody(generation), QStringLiteral("[log_viewer] read"));
}

QCoro::Task<void> LogViewer::readBody(quint64 generation)
{
    QPointer<LogViewer> self(this);
    auto reading = LogTail::read(*m_path);
    const LogTail::Result result = co_await std::move(reading);
    if (!self || generation != m_generation)
        co_return;
    switch (result.status) {
    case LogTail::Result::Status::Missing:
        show(Status::Empty, {}, {});
        break;
    case LogTail::Result::Status::Failed:
        show(Status::Content, {}, result.error);
        break;
    case LogTail::Result::Status::Read:
        show(result.text.isEmpty() ? Status::EmptyFile : Status::Content, result.text, {});
        break;
    }
}

void LogViewer::clear()
{
    if (!m_path)
        return;
    detach(clearBody(), QStringLiteral("[log_viewer] clear"));
}

QCoro::Task<void> LogViewer::clearBody()
{
    QPointer<LogViewer> self(this);
    auto clearing = LogTail::clear(*m_path);
    const QString error = co_await std::move(clearing);
    if (!self)
        co_return;
    if (error.isEmpty()) {
        ++m_generation; // a read still running shows the log before it was cleared
        show(Status::EmptyFile, {}, {});
    } else {
        // What is left on disk is what the user sees.
        refresh();
    }
    Q_EMIT cleared(error);
}

QString LogViewer::fixedFontFamily()
{
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}
