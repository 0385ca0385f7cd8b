#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

/// The log viewer's state: the tail of the core's log, read on a worker, and clearing it.
/// Without a known data folder there is no path, and nothing is read or truncated.
class LogViewer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Status status READ status NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(QString readError READ readError NOTIFY changed)
    Q_PROPERTY(QString path READ path CONSTANT)
    Q_PROPERTY(bool hasContent READ hasContent NOTIFY changed)
    Q_PROPERTY(QString fixedFontFamily READ fixedFontFamily CONSTANT)
public:
    /// Empty: no log file; EmptyFile: the file is there without a line (after Clear).
    enum class Status { Loading, Content, Empty, EmptyFile };
    Q_ENUM(Status)

    /// The core's log in the local application-data folder.
    explicit LogViewer(QObject *parent = nullptr);
    /// `path` absent: the folder is unknown.
    explicit LogViewer(std::optional<QString> path, QObject *parent = nullptr);

    [[nodiscard]] Status status() const { return m_status; }
    /// The last lines, joined with line feeds.
    [[nodiscard]] QString text() const { return m_text; }
    /// Why the log could not be read; the viewer shows it in place of the lines.
    [[nodiscard]] QString readError() const { return m_readError; }
    /// Empty when the folder is unknown.
    [[nodiscard]] QString path() const { return m_path.value_or(QString()); }
    [[nodiscard]] bool hasContent() const { return m_status == Status::Content; }
    /// The system's fixed-width font, in which the lines are shown.
    [[nodiscard]] static QString fixedFontFamily();

    /// Reads the tail again; a read still running is superseded.
    Q_INVOKABLE void refresh();
    /// Truncates the log; `cleared` tells the outcome. A failed truncation reads the file again.
    Q_INVOKABLE void clear();

Q_SIGNALS:
    void changed();
    /// `error` is empty when the log was truncated.
    void cleared(const QString &error);

private:
    QCoro::Task<void> readBody(quint64 generation);
    QCoro::Task<void> clearBody();
    void show(Status status, QString text, QString readError);

    std::optional<QString> m_path;
    Status m_status = Status::Loading;
    QString m_text;
    QString m_readError;
    quint64 m_generation = 0;
};
