#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

// The QML module's house rules, read from its sources: colours come from the theme, every
// text is an AppText, the screens take their sizes and opacities from the theme, and a snack
// bar is asked of the SnackBars service.
class TestQmlSources : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void noColourLiterals_data();
    void noColourLiterals();
    void everyTextIsAnAppText_data();
    void everyTextIsAnAppText();
    void screensHoldNoLiteralSizes_data();
    void screensHoldNoLiteralSizes();
    void snackBarsGoThroughTheService_data();
    void snackBarsGoThroughTheService();

private:
    static void addFiles(const QString &folder);
    static QString qmlDir()
    {
        const QByteArray dir = qgetenv("KORVAN_QML_DIR");
        return dir.isEmpty() ? QStringLiteral(KORVAN_QML_DIR) : QString::fromLocal8Bit(dir);
    }
};

void TestQmlSources::addFiles(const QString &folder)
{
    QTest::addColumn<QString>("path");
    const QDir dir(qmlDir() + u'/' + folder);
    const QStringList files = dir.entryList({QStringLiteral("*.qml")}, QDir::Files, QDir::Name);
    QVERIFY2(!files.isEmpty(), qPrintable(dir.path()));
    for (const QString &file : files)
        QTest::newRow(qPrintable(folder + u'/' + file)) << dir.filePath(file);
}

static QStringList linesOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n');
}

void TestQmlSources::noColourLiterals_data()
{
    addFiles(QStringLiteral("screens"));
    addFiles(QStringLiteral("widgets"));
}

// A colour literal in a screen or widget escapes both palettes.
void TestQmlSources::noColourLiterals()
{
    QFETCH(QString, path);
    static const QRegularExpression literal(QStringLiteral("\"#[0-9A-Fa-f]{3,8}\""));
    const QStringList lines = linesOf(path);
    QVERIFY(!lines.isEmpty());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto match = literal.match(lines[i]);
        QVERIFY2(!match.hasMatch(),
                 qPrintable(QStringLiteral("line %1: %2").arg(i + 1).arg(match.captured())));
    }
}

void TestQmlSources::everyTextIsAnAppText_data()
{
    addFiles(QStringLiteral("screens"));
    addFiles(QStringLiteral("widgets"));
}

void TestQmlSources::everyTextIsAnAppText()
{
    QFETCH(QString, path);
    // AppText is the one Text; an Icon draws a glyph of the icon font; a button's label takes
    // the control's own font.
    if (path.endsWith(QLatin1String("/AppText.qml")) || path.endsWith(QLatin1String("/Icon.qml")))
        return;
    const bool buttonLabel = path.endsWith(QLatin1String("/AppButton.qml"));
    static const QRegularExpression plainText(QStringLiteral(R"((^|[\s:])Text\s*\{)"));
    const QStringList lines = linesOf(path);
    QVERIFY(!lines.isEmpty());
    int allowed = buttonLabel ? 1 : 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!plainText.match(lines[i]).hasMatch())
            continue;
        QVERIFY2(allowed-- > 0, qPrintable(QStringLiteral("line %1: %2").arg(i + 1).arg(lines[i])));
    }
}

void TestQmlSources::screensHoldNoLiteralSizes_data()
{
    addFiles(QStringLiteral("screens"));
}

void TestQmlSources::screensHoldNoLiteralSizes()
{
    QFETCH(QString, path);
    // A size, spacing or opacity written as a number; 0, 1 and 2 are no sizes (none, halves,
    // both sides).
    static const QRegularExpression sized(QStringLiteral(
        R"(^\s*(Layout\.)?[\w.]*(width|Width|height|Height|size|Size|opacity|Opacity|margin|Margin|)"
        R"(margins|spacing|padding|Padding|radius)\s*:)"));
    static const QRegularExpression number(
        QStringLiteral(R"((?<![\w.])(\d+(\.\d+)?|\.\d+)(?![\w.]))"));
    static const QRegularExpression alpha(QStringLiteral(R"(alpha\([^,]+,\s*[\d.]+\s*\))"));
    const QStringList lines = linesOf(path);
    QVERIFY(!lines.isEmpty());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        const QString where = QStringLiteral("line %1: %2").arg(i + 1).arg(line.trimmed());
        QVERIFY2(!alpha.match(line).hasMatch(), qPrintable(where));
        if (!sized.match(line).hasMatch())
            continue;
        auto it = number.globalMatch(line.mid(line.indexOf(u':') + 1));
        while (it.hasNext()) {
            const double value = it.next().captured(1).toDouble();
            QVERIFY2(value == 0 || value == 1 || value == 2, qPrintable(where));
        }
    }
}

void TestQmlSources::snackBarsGoThroughTheService_data()
{
    addFiles(QStringLiteral("screens"));
    addFiles(QStringLiteral("widgets"));
    QTest::newRow("Main.qml") << qmlDir() + QStringLiteral("/Main.qml");
}

// The window's own function, duck-typed, is invisible to the linter: a screen that reaches
// for it (or hides its call from the linter) escapes the typed service.
void TestQmlSources::snackBarsGoThroughTheService()
{
    QFETCH(QString, path);
    static const QRegularExpression windowReach(
        QStringLiteral(R"(showSnackBar|ApplicationWindow\.window)"));
    static const QRegularExpression snack(QStringLiteral("snack"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QStringList lines = linesOf(path);
    QVERIFY(!lines.isEmpty());
    bool unlinted = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        const QString where = QStringLiteral("line %1: %2").arg(i + 1).arg(line.trimmed());
        if (line.contains(QLatin1String("qmllint disable")))
            unlinted = true;
        else if (line.contains(QLatin1String("qmllint enable")))
            unlinted = false;
        QVERIFY2(!windowReach.match(line).hasMatch(), qPrintable(where));
        QVERIFY2(!unlinted || !snack.match(line).hasMatch(), qPrintable(where));
    }
}

QTEST_APPLESS_MAIN(TestQmlSources)
#include "tst_qmlsources.moc"
