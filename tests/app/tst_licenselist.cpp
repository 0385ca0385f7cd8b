#include "app/licenselist.h"

#include <QRegularExpression>
#include <QTest>

// The licence texts the build bundled from the packages of what it ships.
class TestLicenseList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyShippedComponentIsListed();
    void eachTextIsItsPackagesCopyright_data();
    void eachTextIsItsPackagesCopyright();
    void outOfRangeIsEmpty();
    void upstreamVersion_data();
    void upstreamVersion();
    void readsAsLicencesNotAsCopyrightFiles();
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
    QTest::addColumn<QString>("license");
    QTest::newRow("Qt") << "Qt"
                        << "qt6-declarative"
                        << "GNU LESSER GENERAL PUBLIC LICENSE"
                        << "LGPL-3 or GPL-2";
    QTest::newRow("QtKeychain") << "QtKeychain"
                                << "qtkeychain"
                                << "Redistribution and use in source and binary forms"
                                << "BSD-2-Clause";
    QTest::newRow("Inter") << "Inter"
                           << "fonts-inter"
                           << "Apache License"
                           << "OFL-1.1 and Apache-2.0";
    QTest::newRow("flags") << "iso-flags-svg"
                           << "iso-flags-svg"
                           << "GNU GENERAL PUBLIC LICENSE"
                           << "public-domain";
}

void TestLicenseList::eachTextIsItsPackagesCopyright()
{
    QFETCH(QString, name);
    QFETCH(QString, package);
    QFETCH(QString, fullText);
    QFETCH(QString, license);
    const LicenseList list;
    const auto components = list.components();
    int index = -1;
    for (int i = 0; i < components.size(); ++i)
        if (components.at(i).toMap().value("name").toString() == name)
            index = i;
    QVERIFY(index >= 0);
    const QVariantMap component = components.at(index).toMap();
    QVERIFY(component.value("packages").toString().contains(package));
    // The main files' licence first; other packages of a component may add theirs.
    QVERIFY2(component.value("license").toString().startsWith(license),
             qPrintable(component.value("license").toString()));
    const QString version = component.value("version").toString();
    QVERIFY2(!version.isEmpty() && !version.contains(u'-') && !version.contains("dfsg"),
             qPrintable(version));
    const auto text = list.text(index);
    QVERIFY(text.contains("Copyright", Qt::CaseInsensitive));
    QVERIFY2(text.contains(fullText), qPrintable(text.left(400)));
    // None of the copyright file's own markup.
    QVERIFY(!text.contains(
        QRegularExpression(QStringLiteral("^==== .* ====$"), QRegularExpression::MultilineOption)));
    QVERIFY(!text.contains("Format: https://"));
    QVERIFY(!text.contains("\n .\n"));
}

void TestLicenseList::outOfRangeIsEmpty()
{
    const LicenseList list;
    QVERIFY(list.text(-1).isEmpty());
    QVERIFY(list.text(int(list.components().size())).isEmpty());
}

void TestLicenseList::upstreamVersion_data()
{
    QTest::addColumn<QString>("debian");
    QTest::addColumn<QString>("upstream");
    QTest::newRow("repacked") << "6.4.2+dfsg-10"
                              << "6.4.2";
    QTest::newRow("epoch") << "1:2.3.4-1"
                           << "2.3.4";
    QTest::newRow("pre-release") << "4.0~beta7+ds-1"
                                 << "4.0~beta7";
    QTest::newRow("stable update") << "3.0.19-1~deb12u2"
                                   << "3.0.19";
    QTest::newRow("native") << "20201225"
                            << "20201225";
}

void TestLicenseList::upstreamVersion()
{
    QFETCH(QString, debian);
    QFETCH(QString, upstream);
    QCOMPARE(LicenseList::upstreamVersion(debian), upstream);
}

// A machine-readable copyright file becomes the holders and each licence's text; a licence
// named only by its shared path gets the shared text.
void TestLicenseList::readsAsLicencesNotAsCopyrightFiles()
{
    const QString bundled = QStringLiteral(
        "==== libexample 1:2.0+dfsg-3 ====\n\n"
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
        "Upstream-Name: example\n\n"
        "Files: *\n"
        "Copyright: 2020 Example Authors\n"
        "           2021 Someone Else\n"
        "License: MIT or GPL-2\n\n"
        "Files: debian/*\n"
        "Copyright: 2022 A Packager\n"
        "License: GPL-2+\n"
        " See /usr/share/common-licenses/GPL-2.\n\n"
        "License: MIT\n"
        " Permission is hereby granted, free of charge.\n"
        " .\n"
        " THE SOFTWARE IS PROVIDED AS IS.\n"
        "\n==== GPL-2 ====\n\n"
        "GNU GENERAL PUBLIC LICENSE\n   Version 2, June 1991\n");
    const LicenseList::Parsed parsed = LicenseList::parse(bundled);
    QCOMPARE(parsed.licenses, QStringList{"MIT or GPL-2"});
    // The holders of what ships, not of the packaging.
    QCOMPARE(parsed.copyright, (QStringList{"2020 Example Authors", "2021 Someone Else"}));
    QStringList names;
    for (const auto &[name, text] : parsed.texts)
        names.append(name);
    QCOMPARE(names, (QStringList{"MIT", "GPL-2", "GPL-2+"}));
    QCOMPARE(parsed.texts.at(0).second,
             "Permission is hereby granted, free of charge.\n\nTHE SOFTWARE IS PROVIDED AS IS.");
    QVERIFY(parsed.texts.at(1).second.startsWith("GNU GENERAL PUBLIC LICENSE"));
    QVERIFY(parsed.texts.at(2).second.contains("Version 2, June 1991"));

    const QString readable = LicenseList::readable(parsed, bundled);
    QVERIFY(readable.startsWith("Copyright 2020 Example Authors\n"));
    QVERIFY(!readable.contains("===="));
    QVERIFY(!readable.contains("Upstream-Name"));

    // Not machine-readable: the file as it is, without the bundle's header.
    const QString plain = QStringLiteral("==== old 1.0-1 ====\n\nThis is free software.\n");
    QCOMPARE(LicenseList::readable(LicenseList::parse(plain), plain),
             QStringLiteral("This is free software."));
}

QTEST_GUILESS_MAIN(TestLicenseList)
#include "tst_licenselist.moc"
