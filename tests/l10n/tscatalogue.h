#pragma once

#include <QList>
#include <QString>
#include <QStringList>

/// One message of a Qt Linguist .ts file keyed by id.
struct TsMessage {
    QString id;
    QString source;
    bool numerus = false;
    /// The note for translators (extracomment), empty when there is none.
    QString comment;
    /// The translation's type attribute: empty when finished, "unfinished", "vanished" ...
    QString type;
    /// The translation text, or one entry per numerus form.
    QStringList forms;
};

struct TsFile {
    QString language;
    QList<TsMessage> messages;
    /// Why the file could not be read; empty when it was.
    QString error;
};

[[nodiscard]] TsFile readTsFile(const QString &path);

/// A fault of one message (or of the file, with an empty id).
struct TsProblem {
    /// "unreadable", "language", "missing", "unknown", "duplicate", "comment", "unfinished",
    /// "empty", "numerus", "forms", "placeholders"
    QString kind;
    QString id;
    QString detail;
    bool operator==(const TsProblem &other) const { return kind == other.kind && id == other.id; }
};

/// The placeholders of a text, sorted and unique: "%1", "%2", "%n" (also "%L1", "%Ln").
[[nodiscard]] QStringList placeholdersOf(const QString &text);

/// Checks a translation against the English file: every English id present once, finished and
/// not blank, with the same placeholders and the same note for translators, and plurals with
/// the number of forms that lrelease expects for the language.
[[nodiscard]] QList<TsProblem> catalogueProblems(const TsFile &file, const QString &language,
                                                 int pluralForms, const TsFile &english);
