#include "app/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

// What a screen copies reaches the system clipboard whole.
class TestClipboard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void copiesText_data();
    void copiesText();
};

void TestClipboard::copiesText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("core error") << "tls: handshake failure (remote error)";
    QTest::newRow("several lines") << "first line\nsecond line\n";
    QTest::newRow("right to left and emoji") << "خطا در اتصال 🔒";
    QTest::newRow("rich-text look-alike stays plain") << "<b>not bold</b> &amp;";
}

void TestClipboard::copiesText()
{
    QFETCH(QString, text);
    QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
    Clipboard::copy(text);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), text);
}

QTEST_MAIN(TestClipboard)
#include "tst_clipboard.moc"
