#include "app/licenselist.h"

#include <QTest>

// The licence texts the build bundled from the packages of what it ships.
class TestLicenseList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyShippedComponentIsListed();
    void eachTextIsItsPackagesCopyright_data();
    void eachTextIsItsPackagesCopyright();
    void outOfRangeIsEmpty();
};

void TestLicenseList::everyShippedComponentIsListed()
{
    const LicenseList list;
    QStringList names;
    for (const auto &c : list.components())
        names << c.toMap().value("name").toString();
    const QStringList shipped{"Qt",   "QCoro",        "QtKeychain", "Inter", "Material icons",
                              "Noto", "iso-flags-svg"};
    for (const auto &name : shipped)
        QVERIFY2(names.contains(name), qPrintable(name + " missing from " + names.join(", ")));
    QCOMPARE(names.first(), "Qt");
}

void TestLicenseList::eachTextIsItsPackagesCopyright_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("package");
    // A licence the copyright file only names by path is bundled in full.
    QTest::addColumn<QString>("fullText");
    QTest::newRow("Qt") << "Qt"
                        << "qt6-declarative"
                        << "GNU LESSER GENERAL PUBLIC LICENSE";
    QTest::newRow("QtKeychain") << "QtKeychain"
                                << "qtkeychain"
                                << "";
    QTest::newRow("Inter") << "Inter"
                           << "fonts-inter"
                           << "Apache License";
    QTest::newRow("flags") << "iso-flags-svg"
                           << "iso-flags-svg"
                           << "GNU GENERAL PUBLIC LICENSE";
}

void TestLicenseList::eachTextIsItsPackagesCopyright()
{
    QFETCH(QString, name);
    QFETCH(QString, package);
    QFETCH(QString, fullText);
    const LicenseList list;
    const auto components = list.components();
    int index = -1;
    for (int i = 0; i < components.size(); ++i)
        if (components.at(i).toMap().value("name").toString() == name)
            index = i;
    QVERIFY(index >= 0);
    QVERIFY(components.at(index).toMap().value("packages").toString().contains(package));
    const auto text = list.text(index);
    QVERIFY(text.startsWith("==== "));
    QVERIFY(text.contains("==== " + package + " "));
    QVERIFY(text.contains("Copyright", Qt::CaseInsensitive));
    QVERIFY(fullText.isEmpty() || text.contains(fullText));
}

void TestLicenseList::outOfRangeIsEmpty()
{
    const LicenseList list;
    QVERIFY(list.text(-1).isEmpty());
    QVERIFY(list.text(int(list.components().size())).isEmpty());
}

QTEST_GUILESS_MAIN(TestLicenseList)
#include "tst_licenselist.moc"
