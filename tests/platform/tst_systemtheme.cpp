/*
 * Tests SystemTheme::appsUseLightTheme against a fake desktop portal served on a private
 * dbus-daemon. initTestCase starts the daemon and points DBUS_SESSION_BUS_ADDRESS at it before the
 * session bus is first used. noPortal, declared first, runs before any portal is registered and
 * expects no answer. The first portal row creates FakePortal on its own thread and registers it
 * under the portal's object path and service name; every row then only sets the reply kind and
 * scheme. cleanupTestCase stops that thread before deleting the portal, then kills the daemon.
 */
#include "platform/systemtheme.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <atomic>

// The desktop portal's Settings.Read as a test double on a private session bus. It answers
// from its own thread, since the reader blocks the calling one.
class FakePortal : public QDBusVirtualObject {
public:
    // The reply shapes are: the scheme inside one variant, the scheme wrapped in a second variant,
    // the scheme as text, or a D-Bus error.
    enum class Answer { Scheme, WrappedScheme, Text, Error };
    // Set by the test thread, read by the portal's.
    std::atomic<Answer> answer = Answer::Scheme;
    std::atomic<uint> scheme = 0;

    // No introspection data is offered.
    QString introspect(const QString &) const override { return {}; }
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        // Only Read of org.freedesktop.appearance color-scheme with exactly two arguments is
        // answered; any other call gets an UnknownMethod error. Returning true marks every message
        // as handled.
        if (message.member() != QLatin1String("Read") || message.arguments().size() != 2 ||
            message.arguments().at(0).toString() != QLatin1String("org.freedesktop.appearance") ||
            message.arguments().at(1).toString() != QLatin1String("color-scheme")) {
            connection.send(message.createErrorReply(QDBusError::UnknownMethod, QString()));
            return true;
        }
        QVariant value;
        // The scheme is loaded once, so every reply shape is built from a single value.
        const uint scheme = this->scheme;
        switch (answer.load()) {
        case Answer::Scheme:
            value = QVariant::fromValue(QDBusVariant(scheme));
            break;
        case Answer::WrappedScheme:
            value = QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(scheme))));
            break;
        case Answer::Text:
            value = QVariant::fromValue(QDBusVariant(QString::number(scheme)));
            break;
        case Answer::Error:
            connection.send(message.createErrorReply(
                QStringLiteral("org.freedesktop.portal.Error.NotFound"), QStringLiteral("none")));
            return true;
        }
        connection.send(message.createReply(value));
        return true;
    }
};

class TestSystemTheme : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void noPortal();
    void portal_data();
    void portal();

private:
    QProcess m_bus;
    QThread m_thread;
    FakePortal *m_portal = nullptr;
};

void TestSystemTheme::initTestCase()
{
    // --print-address=1 writes the bus address to stdout, where it is read as the first line
    // below. --nofork keeps the daemon as this process's child, so kill ends it.
    m_bus.start(QStringLiteral("dbus-daemon"),
                {QStringLiteral("--session"), QStringLiteral("--nofork"),
                 QStringLiteral("--print-address=1")});
    QVERIFY(m_bus.waitForStarted());
    // Waits up to 10 s for the address line.
    QVERIFY(m_bus.waitForReadyRead(10000));
    const QByteArray address = m_bus.readLine().trimmed();
    QVERIFY(!address.isEmpty());
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    QVERIFY(QDBusConnection::sessionBus().isConnected());
}

void TestSystemTheme::cleanupTestCase()
{
    // The portal's thread is quit and joined before the portal is deleted, so no message is being
    // handled by an object that is being freed.
    m_thread.quit();
    m_thread.wait();
    delete m_portal;
    m_bus.kill();
    m_bus.waitForFinished();
}

void TestSystemTheme::noPortal()
{
    QCOMPARE(SystemTheme::appsUseLightTheme(), std::nullopt);
}

void TestSystemTheme::portal_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<uint>("scheme");
    QTest::addColumn<int>("expected"); // -1 absent, 0 dark, 1 light
    QTest::newRow("prefers dark") << int(FakePortal::Answer::Scheme) << 1u << 0;
    QTest::newRow("prefers light") << int(FakePortal::Answer::Scheme) << 2u << 1;
    // Scheme 0, and any value other than 1 or 2, give no answer.
    QTest::newRow("no preference") << int(FakePortal::Answer::Scheme) << 0u << -1;
    QTest::newRow("unknown value") << int(FakePortal::Answer::Scheme) << 7u << -1;
    QTest::newRow("older portal wraps twice") << int(FakePortal::Answer::WrappedScheme) << 1u << 0;
    QTest::newRow("not a number") << int(FakePortal::Answer::Text) << 1u << -1;
    QTest::newRow("portal error") << int(FakePortal::Answer::Error) << 1u << -1;
}

void TestSystemTheme::portal()
{
    QFETCH(int, answer);
    QFETCH(uint, scheme);
    QFETCH(int, expected);
    if (!m_portal) {
        m_portal = new FakePortal;
        m_portal->moveToThread(&m_thread);
        m_thread.start();
        bool registered = false;
        QMetaObject::invokeMethod(
            m_portal,
            [&registered, portal = m_portal] {
                auto bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                                         QStringLiteral("fake-portal"));
                registered =
                    bus.registerVirtualObject(QStringLiteral("/org/freedesktop/portal/desktop"),
                                              portal) &&
                    bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
            },
            Qt::BlockingQueuedConnection);
        QVERIFY(registered);
    }
    // Both fields are set before the call; the portal thread reads them when the request arrives.
    m_portal->answer = static_cast<FakePortal::Answer>(answer);
    m_portal->scheme = scheme;
    const auto light = SystemTheme::appsUseLightTheme();
    if (expected < 0)
        QCOMPARE(light, std::nullopt);
    else
        QCOMPARE(light, std::optional<bool>(expected == 1));
}

QTEST_GUILESS_MAIN(TestSystemTheme)
#include "tst_systemtheme.moc"
