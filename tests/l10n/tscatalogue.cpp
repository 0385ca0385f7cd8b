#include "tscatalogue.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

TsFile readTsFile(const QString &path)
{
    TsFile file;
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        file.error = in.errorString();
        return file;
    }
    QXmlStreamReader xml(&in);
    TsMessage *message = nullptr;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("TS")) {
            file.language = xml.attributes().value(QLatin1String("language")).toString();
        } else if (name == QLatin1String("message")) {
            TsMessage next;
            next.id = xml.attributes().value(QLatin1String("id")).toString();
            next.numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
            file.messages.append(next);
            message = &file.messages.last();
        } else if (message && name == QLatin1String("source")) {
            message->source = xml.readElementText();
        } else if (message && name == QLatin1String("extracomment")) {
            message->comment = xml.readElementText();
        } else if (message && name == QLatin1String("translation")) {
            message->type = xml.attributes().value(QLatin1String("type")).toString();
            if (!message->numerus)
                message->forms.append(xml.readElementText());
        } else if (message && name == QLatin1String("numerusform")) {
            message->forms.append(xml.readElementText());
        }
    }
    if (xml.hasError())
        file.error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
    return file;
}

QStringList placeholdersOf(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("%L?(?:[0-9]+|n)"));
    QSet<QString> found;
    for (const auto &match : pattern.globalMatch(text))
        found.insert(match.captured());
    QStringList sorted(found.begin(), found.end());
    sorted.sort();
    return sorted;
}

namespace {

QStringList placeholdersOfAll(const QStringList &forms)
{
    QStringList all;
    for (const QString &form : forms)
        all += placeholdersOf(form);
    all.removeDuplicates();
    all.sort();
    return all;
}

} // namespace

QList<TsProblem> catalogueProblems(const TsFile &file, const QString &language, int pluralForms,
                                   const TsFile &english)
{
    QList<TsProblem> problems;
    if (!file.error.isEmpty())
        return {{QStringLiteral("unreadable"), {}, file.error}};
    // lrelease picks the plural rules by this attribute.
    if (file.language != language)
        problems.append({QStringLiteral("language"), {}, file.language});

    QHash<QString, const TsMessage *> reference;
    for (const TsMessage &message : english.messages)
        reference.insert(message.id, &message);

    QSet<QString> seen;
    for (const TsMessage &message : file.messages) {
        if (seen.contains(message.id)) {
            problems.append({QStringLiteral("duplicate"), message.id, {}});
            continue;
        }
        seen.insert(message.id);
        const TsMessage *base = reference.value(message.id);
        if (!base) {
            problems.append({QStringLiteral("unknown"), message.id, {}});
            continue;
        }
        // Translators read the note in their language's file: a stale one misleads.
        if (message.comment != base->comment)
            problems.append({QStringLiteral("comment"), message.id, message.comment});
        if (!message.type.isEmpty()) {
            problems.append({QStringLiteral("unfinished"), message.id, message.type});
            continue;
        }
        if (message.numerus != base->numerus) {
            problems.append({QStringLiteral("numerus"), message.id, {}});
            continue;
        }
        if (message.numerus && message.forms.size() != pluralForms) {
            problems.append(
                {QStringLiteral("forms"), message.id,
                 QStringLiteral("%1 instead of %2").arg(message.forms.size()).arg(pluralForms)});
            continue;
        }
        const bool blank =
            message.forms.isEmpty() ||
            std::any_of(message.forms.begin(), message.forms.end(),
                        [](const QString &form) { return form.trimmed().isEmpty(); });
        if (blank) {
            problems.append({QStringLiteral("empty"), message.id, {}});
            continue;
        }
        const QStringList expected = placeholdersOfAll(base->forms);
        // Each form on its own: a plural form without %n would show no number at all.
        for (const QString &form : message.forms) {
            const QStringList actual = placeholdersOf(form);
            if (actual != expected) {
                problems.append(
                    {QStringLiteral("placeholders"), message.id,
                     actual.join(u' ') + QStringLiteral(" instead of ") + expected.join(u' ')});
                break;
            }
        }
    }
    for (const TsMessage &message : english.messages)
        if (!seen.contains(message.id))
            problems.append({QStringLiteral("missing"), message.id, {}});
    return problems;
}
