#include "l10n/messages.h"
#include "tscatalogue.h"

#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The translation files as they ship: complete, finished, with the English placeholders.
class TestCatalogue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void englishMatchesDefinitions();
    void everyLanguageIsComplete_data();
    void everyLanguageIsComplete();
    void faultsAreFound_data();
    void faultsAreFound();

private:
    static QString translation(const QString &language)
    {
        return QStringLiteral(KORVAN_TRANSLATIONS_DIR "/korvan_%1.ts").arg(language);
    }
};

static QString describe(const QList<TsProblem> &problems)
{
    QStringList lines;
    for (const TsProblem &problem : problems.mid(0, 30))
        lines.append(problem.kind + u' ' + problem.id + u' ' + problem.detail);
    if (problems.size() > 30)
        lines.append(QStringLiteral("... %1 in all").arg(problems.size()));
    return lines.join(u'\n');
}

// The English file says what the definitions in the code say, as lupdate reads them.
void TestCatalogue::englishMatchesDefinitions()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString extracted = dir.filePath(QStringLiteral("extracted.ts"));
    QProcess lupdate;
    lupdate.start(QStringLiteral(KORVAN_LUPDATE),
                  {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                   QStringLiteral(KORVAN_CATALOGUE_DIR), QStringLiteral("-ts"), extracted});
    QVERIFY(lupdate.waitForFinished(60000));
    QCOMPARE(lupdate.exitCode(), 0);
    const TsFile definitions = readTsFile(extracted);
    QVERIFY2(definitions.error.isEmpty(), qPrintable(definitions.error));
    const TsFile english = readTsFile(translation(QStringLiteral("en")));
    QVERIFY2(english.error.isEmpty(), qPrintable(english.error));

    QVERIFY(!Messages::ids().isEmpty());
    QStringList codeIds;
    for (const char *id : Messages::ids())
        codeIds.append(QString::fromLatin1(id));
    QStringList fileIds;
    for (const TsMessage &message : english.messages)
        fileIds.append(message.id);
    QCOMPARE(fileIds, codeIds);

    // lupdate reads the group files in its own order; the order itself is checked above.
    QHash<QString, TsMessage> defined;
    for (const TsMessage &message : definitions.messages)
        defined.insert(message.id, message);
    QCOMPARE(defined.size(), definitions.messages.size());
    QCOMPARE(definitions.messages.size(), english.messages.size());
    for (const TsMessage &written : english.messages) {
        QVERIFY2(defined.contains(written.id), qPrintable(written.id));
        const TsMessage &found = defined[written.id];
        QCOMPARE(found.source, written.source);
        QCOMPARE(found.numerus, written.numerus);
        QCOMPARE(found.comment, written.comment);
        if (!written.numerus)
            QCOMPARE(written.forms, QStringList{written.source});
    }
}

void TestCatalogue::everyLanguageIsComplete_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("pluralForms");
    // The number of plural forms lrelease expects for each language.
    QTest::newRow("en") << QStringLiteral("en") << 2;
    QTest::newRow("ru") << QStringLiteral("ru") << 3;
    QTest::newRow("zh") << QStringLiteral("zh") << 1;
    QTest::newRow("fa") << QStringLiteral("fa") << 1;
    QTest::newRow("kk") << QStringLiteral("kk") << 2;
}

void TestCatalogue::everyLanguageIsComplete()
{
    QFETCH(QString, language);
    QFETCH(int, pluralForms);
    const TsFile english = readTsFile(translation(QStringLiteral("en")));
    QVERIFY2(english.error.isEmpty(), qPrintable(english.error));
    QCOMPARE(english.messages.size(), Messages::ids().size());
    const auto problems =
        catalogueProblems(readTsFile(translation(language)), language, pluralForms, english);
    QVERIFY2(problems.isEmpty(), qPrintable(describe(problems)));
}

void TestCatalogue::faultsAreFound_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("pluralForms");
    QTest::addColumn<QList<TsProblem>>("expected");

    const QString data = QStringLiteral(KORVAN_TEST_DATA_DIR "/l10n/");
    auto problem = [](const char *kind, const char *id) {
        return TsProblem{QString::fromLatin1(kind), QString::fromLatin1(id), {}};
    };
    QTest::newRow("broken translation")
        << data + QStringLiteral("broken_ru.ts") << QStringLiteral("ru") << 3
        << QList<TsProblem>{problem("comment", "appTitle"),
                            problem("placeholders", "wizardStep"),
                            problem("placeholders", "minutesAgo"),
                            problem("forms", "deviceCountLabel"),
                            problem("unfinished", "accAccountLabel"),
                            problem("empty", "cancel"),
                            problem("duplicate", "save"),
                            problem("numerus", "delete"),
                            problem("unfinished", "retry"),
                            problem("unknown", "tabServerz"),
                            problem("missing", "close")};
    // Declared as English, the file would get English plural rules.
    QTest::newRow("wrong language")
        << data + QStringLiteral("mini_en.ts") << QStringLiteral("ru") << 3
        << QList<TsProblem>{problem("language", ""), problem("forms", "deviceCountLabel")};
    QTest::newRow("sound file") << data + QStringLiteral("mini_en.ts") << QStringLiteral("en") << 2
                                << QList<TsProblem>{};
    QTest::newRow("absent file") << data + QStringLiteral("korvan_xx.ts") << QStringLiteral("xx")
                                 << 2 << QList<TsProblem>{problem("unreadable", "")};
}

void TestCatalogue::faultsAreFound()
{
    QFETCH(QString, file);
    QFETCH(QString, language);
    QFETCH(int, pluralForms);
    QFETCH(QList<TsProblem>, expected);
    const TsFile english = readTsFile(QStringLiteral(KORVAN_TEST_DATA_DIR "/l10n/mini_en.ts"));
    QVERIFY(english.error.isEmpty());
    const auto problems = catalogueProblems(readTsFile(file), language, pluralForms, english);
    QVERIFY2(problems == expected, qPrintable(describe(problems)));
}

QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
