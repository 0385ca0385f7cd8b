#include "app/licenselist.h"
#include "app/applog.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

QString readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        qCWarning(lcApp) << "licence text missing:" << f.fileName();
        return {};
    }
    return QString::fromUtf8(f.readAll());
}

// The bundle: "==== {source} {version} ====" before each copyright file, "==== {licence} ===="
// before each shared licence text.
struct Section {
    QString title;
    QString body;
};

QList<Section> sections(const QString &bundled)
{
    static const QRegularExpression header(QStringLiteral("^==== (.+) ====$"),
                                           QRegularExpression::MultilineOption);
    QList<Section> found;
    QRegularExpressionMatchIterator it = header.globalMatch(bundled);
    QList<QRegularExpressionMatch> matches;
    while (it.hasNext())
        matches.append(it.next());
    for (int i = 0; i < matches.size(); ++i) {
        const qsizetype start = matches[i].capturedEnd();
        const qsizetype end =
            i + 1 < matches.size() ? matches[i + 1].capturedStart() : bundled.size();
        found.append({matches[i].captured(1), bundled.mid(start, end - start).trimmed()});
    }
    return found;
}

// A field's continuation lines: one leading space dropped, a lone "." an empty line.
QString unfold(const QStringList &lines)
{
    QStringList out;
    for (const QString &line : lines) {
        QString l = line.startsWith(u' ') || line.startsWith(u'\t') ? line.mid(1) : line;
        out.append(l.trimmed() == QLatin1String(".") ? QString() : l);
    }
    return out.join(u'\n').trimmed();
}

// One paragraph of a machine-readable copyright file: field name to first line and the rest.
struct Field {
    QString first;
    QStringList more;
};

QHash<QString, Field> fields(const QString &paragraph)
{
    QHash<QString, Field> result;
    QString current;
    for (const QString &line : paragraph.split(u'\n')) {
        if (line.startsWith(u'#'))
            continue;
        if ((line.startsWith(u' ') || line.startsWith(u'\t')) && !current.isEmpty()) {
            result[current].more.append(line);
            continue;
        }
        const qsizetype colon = line.indexOf(u':');
        if (colon <= 0)
            continue;
        current = line.left(colon).trimmed().toLower();
        result[current].first = line.mid(colon + 1).trimmed();
    }
    return result;
}

QStringList namesIn(const QString &expression)
{
    static const QRegularExpression split(QStringLiteral("\\s+(?:or|and)\\s+|\\s*,\\s*"),
                                          QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    for (const QString &part : expression.split(split, Qt::SkipEmptyParts)) {
        // "GPL-2+ with OpenSSL exception" is the GPL-2+ paragraph's text.
        const QString name = part.section(QStringLiteral(" with "), 0, 0).trimmed();
        if (!name.isEmpty() && !names.contains(name))
            names.append(name);
    }
    return names;
}

} // namespace

LicenseList::LicenseList(QObject *parent) : LicenseList(QStringLiteral(":/licenses"), parent) {}

LicenseList::LicenseList(QString root, QObject *parent) : QObject(parent), m_root(std::move(root))
{
    QFile index(m_root + QStringLiteral("/index.json"));
    if (!index.open(QIODevice::ReadOnly)) {
        qCWarning(lcApp) << "licence index missing:" << index.fileName();
        return;
    }
    const auto entries = QJsonDocument::fromJson(index.readAll()).array();
    for (const auto &entry : entries) {
        const auto o = entry.toObject();
        const QString packages = o.value(u"packages").toString();
        const QString file = o.value(u"file").toString();
        QStringList versions;
        for (const QString &package : packages.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
            const QString version = upstreamVersion(package.section(u' ', 1));
            if (!version.isEmpty() && !versions.contains(version))
                versions.append(version);
        }
        const Parsed parsed = parse(readFile(m_root + u'/' + file));
        m_components.append(
            QVariantMap{{QStringLiteral("name"), o.value(u"name").toString()},
                        {QStringLiteral("version"), versions.join(QStringLiteral(", "))},
                        {QStringLiteral("license"), parsed.licenses.join(QStringLiteral("; "))},
                        {QStringLiteral("packages"), packages}});
        m_files.append(file);
    }
}

QString LicenseList::upstreamVersion(const QString &debianVersion)
{
    QString v = debianVersion.trimmed();
    static const QRegularExpression epoch(QStringLiteral("^\\d+:"));
    v.remove(epoch);
    const qsizetype dash = v.lastIndexOf(u'-');
    if (dash > 0)
        v.truncate(dash);
    static const QRegularExpression repack(QStringLiteral("[+~](?:dfsg|ds|repack|really)[0-9.]*$"),
                                           QRegularExpression::CaseInsensitiveOption);
    v.remove(repack);
    return v;
}

LicenseList::Parsed LicenseList::parse(const QString &bundled)
{
    Parsed parsed;
    QHash<QString, QString> known;  // licence name to its paragraph's text
    QHash<QString, QString> shared; // the system's licence texts the files refer to
    QStringList named;
    for (const Section &section : sections(bundled)) {
        if (!section.title.contains(u' ')) {
            // A shared licence text, as the system keeps it.
            shared.insert(section.title, section.body);
            continue;
        }
        static const QRegularExpression blank(QStringLiteral("\\n[ \\t]*\\n"));
        for (const QString &paragraph : section.body.split(blank, Qt::SkipEmptyParts)) {
            const QHash<QString, Field> f = fields(paragraph);
            const auto licence = f.constFind(QStringLiteral("license"));
            if (licence == f.cend())
                continue;
            const auto files = f.constFind(QStringLiteral("files"));
            if (files == f.cend()) {
                // A stand-alone licence paragraph: the text of the name it gives.
                if (!licence->more.isEmpty() && !known.contains(licence->first))
                    known.insert(licence->first, unfold(licence->more));
                continue;
            }
            // Every licence any file is under is shown; the main files' one names it.
            for (const QString &name : namesIn(licence->first))
                if (!named.contains(name))
                    named.append(name);
            if (!licence->more.isEmpty() && !known.contains(licence->first))
                known.insert(licence->first, unfold(licence->more));
            if (files->first != QLatin1String("*"))
                continue;
            if (!parsed.licenses.contains(licence->first))
                parsed.licenses.append(licence->first);
            const auto holders = f.constFind(QStringLiteral("copyright"));
            if (holders != f.cend()) {
                QStringList lines{holders->first};
                for (const QString &line : holders->more)
                    lines.append(line.trimmed());
                for (const QString &line : lines)
                    if (!line.isEmpty() && !parsed.copyright.contains(line))
                        parsed.copyright.append(line);
            }
        }
    }
    for (const QString &name : named) {
        // A name the file only refers to ("see /usr/share/common-licenses/GPL-2") is the
        // shared text of its bare name.
        QString text = known.value(name);
        QString bare = name;
        bare.remove(u'+');
        const QString full = shared.value(bare);
        if (text.isEmpty())
            text = full;
        else if (!full.isEmpty() && text.contains(QLatin1String("/usr/share/common-licenses/")))
            text += QStringLiteral("\n\n") + full;
        if (!text.isEmpty())
            parsed.texts.append({name, text});
    }
    return parsed;
}

QString LicenseList::readable(const Parsed &parsed, const QString &bundled)
{
    // A file that is not machine-readable is shown as it is, without the bundle's headers.
    if (parsed.licenses.isEmpty()) {
        QStringList bodies;
        for (const Section &section : sections(bundled))
            bodies.append(section.body);
        return bodies.join(QStringLiteral("\n\n"));
    }
    QStringList parts;
    if (!parsed.copyright.isEmpty())
        parts.append(QStringLiteral("Copyright ") +
                     parsed.copyright.join(QStringLiteral("\nCopyright ")));
    for (const auto &[name, text] : parsed.texts)
        parts.append(name + QStringLiteral("\n\n") + text);
    return parts.join(QStringLiteral("\n\n\n"));
}

QString LicenseList::text(int index) const
{
    if (index < 0 || index >= m_files.size())
        return {};
    const QString bundled = readFile(m_root + u'/' + m_files.at(index));
    return readable(parse(bundled), bundled);
}
