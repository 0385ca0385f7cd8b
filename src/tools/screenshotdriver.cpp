/*
 * Provides the helpers the screenshot tool uses between pictures: blocking waits that keep the
 * event loop running, a fatal exit, writing the core's fault-control file, finding QML items by
 * object name, and moving traffic through the tunnel's SOCKS5 listener. Waits run short nested
 * event loops, so timers, network replies and QML bindings keep progressing while the calling
 * script appears to block.
 */
#include "screenshotdriver.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTcpSocket>
#include <QTimer>
#include <QVariant>

#include <cstdio>
#include <cstdlib>

void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // Polls every 25 ms. A condition that is already true returns at once without spinning.
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        spin(25);
    }
    return true;
}

void fail(const QString &what)
{
    std::fprintf(stderr, "screenshots: %s\n", qPrintable(what));
    std::fflush(stderr);
    // Exits with status 1 after flushing the message, so callers never continue past a failure.
    std::exit(1);
}

void writeFaults(const QString &path, const QJsonObject &faults)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail(QStringLiteral("cannot write %1").arg(path));
    file.write(QJsonDocument(faults).toJson());
}

// Searches depth-first, parent before children; when names repeat, the first match in that order
// wins.
QQuickItem *findItem(QQuickItem *item, const QString &objectName)
{
    if (item->objectName() == objectName)
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = findItem(child, objectName))
            return found;
    return nullptr;
}

void fillField(QQuickWindow *window, const char *objectName, const QString &text)
{
    if (QQuickItem *field = findItem(window->contentItem(), QString::fromLatin1(objectName)))
        field->setProperty("text", text);
}

void pushTraffic(const QString &listen, quint16 targetPort)
{
    const qsizetype colon = listen.lastIndexOf(QLatin1Char(':'));
    // Listen text without a colon sends nothing.
    if (colon < 0)
        return;
    QTcpSocket socket;
    socket.connectToHost(listen.left(colon), listen.mid(colon + 1).toUShort());
    if (!socket.waitForConnected(3000))
        return;
    // Reads until exactly `answer` bytes have arrived, or until 3 s pass without data. A short
    // answer stops the traffic early.
    auto exchange = [&socket](const QByteArray &out, int answer) {
        socket.write(out);
        QByteArray in;
        while (in.size() < answer && socket.waitForReadyRead(3000))
            in += socket.read(answer - in.size());
        return in.size() == answer;
    };
    QByteArray connect("\x05\x01\x00\x01\x7f\x00\x00\x01", 8);
    // The target port is appended high byte first.
    connect.append(char(targetPort >> 8)).append(char(targetPort & 0xff));
    if (!exchange(QByteArray("\x05\x01\x00", 3), 2) || !exchange(connect, 10))
        return;
    // Sends forty requests, each padded with 2000 bytes. After each one, replies are read and
    // dropped until 200 ms pass without more data.
    for (int i = 0; i < 40; ++i) {
        socket.write("GET /api/v1/public/updates/windows HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                     "X-Padding: " +
                     QByteArray(2000, 'x') + "\r\n\r\n");
        socket.waitForBytesWritten(1000);
        while (socket.waitForReadyRead(200))
            socket.readAll();
    }
}

void selectTab(QQuickWindow *window, int index)
{
    QQuickItem *main = findItem(window->contentItem(), QStringLiteral("mainScreen"));
    if (!main)
        fail(QStringLiteral("the main screen is not shown"));
    // Calls the main screen's QML function selectTab with the index wrapped in a QVariant, then
    // waits 400 ms.
    QMetaObject::invokeMethod(main, "selectTab", Q_ARG(QVariant, index));
    spin(400);
}
