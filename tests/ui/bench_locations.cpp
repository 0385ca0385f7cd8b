// By hand, through scripts/bench/locations: the locations view over 1,000 servers for a "pro"
// account. (a) Every country open, the whole list scrolled at a constant speed while a ping run
// goes on, beside a bare list of as many text rows scrolled the same way; frame times and the
// time to the list's first frame. (b) A full ping run against the ideal for its six workers
// over the nodes' known handshake delays.
#include "locationsclient.h"

#include "account/account.h"
#include "account/locations.h"
#include "locations/locationsbrowser.h"
#include "support/awaittask.h"
#include "tunnel/korvanffi.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickStyle>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QtQuickTest/quicktest.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <numeric>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr int kServers = 1000;
constexpr qreal kPixelsPerSecond = 2400;

struct Frames {
    std::mutex lock;
    std::vector<qint64> swapsNs;
};

void report(const char *what, std::vector<qint64> swapsNs)
{
    std::vector<double> ms;
    for (size_t i = 1; i < swapsNs.size(); ++i)
        ms.push_back(double(swapsNs[i] - swapsNs[i - 1]) / 1e6);
    if (ms.empty()) {
        std::printf("%-10s no frames\n", what);
        return;
    }
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    auto at = [&](double q) {
        return sorted[std::min(sorted.size() - 1, size_t(q * sorted.size()))];
    };
    const auto over = std::count_if(ms.begin(), ms.end(), [](double v) { return v > 16.7; });
    std::printf(
        "%-10s frames %5zu  p50 %6.2f  p95 %6.2f  p99 %6.2f  max %7.2f ms  over 16.7 ms: %ld\n",
        what, ms.size(), at(0.50), at(0.95), at(0.99), sorted.back(), long(over));
}

// Scrolls `list` from its top to its end at a constant speed, one step per frame.
std::vector<qint64> scrollWhole(QQuickWindow *window, QQuickItem *list)
{
    Frames frames;
    QElapsedTimer clock;
    clock.start();
    const auto swapped = QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [&] {
            std::lock_guard guard(frames.lock);
            frames.swapsNs.push_back(clock.nsecsElapsed());
        },
        Qt::DirectConnection);
    QMetaObject::invokeMethod(list, "positionViewAtBeginning");
    const qreal top = list->property("contentY").toReal();
    bool done = false;
    QElapsedTimer moving;
    moving.start();
    const auto step = QObject::connect(window, &QQuickWindow::afterAnimating, list, [&] {
        const qreal end = list->property("contentHeight").toReal() +
                          list->property("originY").toReal() - list->height();
        const qreal y = top + kPixelsPerSecond * qreal(moving.nsecsElapsed()) / 1e9;
        list->setProperty("contentY", std::min(y, end));
        done = y >= end;
        window->update();
    });
    window->update();
    (void)QTest::qWaitFor([&] { return done; }, 600000);
    QObject::disconnect(step);
    QObject::disconnect(swapped);
    std::lock_guard guard(frames.lock);
    return frames.swapsNs;
}

// The end of a ping run, awaited in an event loop as the client's own. QTest::qWaitFor sleeps
// 10 ms between its passes, and each measurement's result would wait out that sleep before
// the next one starts: up to 10 ms a measurement that the client does not spend.
bool runEnds(LocationsBrowser *browser, int limitMs)
{
    QEventLoop loop;
    QObject::connect(browser, &LocationsBrowser::pingingChanged, &loop, [&] {
        if (!browser->pinging())
            loop.quit();
    });
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    if (browser->pinging())
        loop.exec();
    return !browser->pinging();
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    if (!coreLibrary()->init()) {
        std::fprintf(stderr, "the stand-in core did not load\n");
        return 1;
    }
    LocationsClient c({QStringLiteral("--seed-servers"), QString::number(kServers)}, 6s);
    if (!c.window || !c.signIn(QStringLiteral("pro"))) {
        std::fprintf(stderr, "no window or no sign-in\n");
        return 1;
    }
    c.window->resize(1100, 800);
    if (!TestSupport::awaitTask(c.app->account()->locations()->ensure(), 20000)) {
        std::fprintf(stderr, "no locations\n");
        return 1;
    }

    // Known delays: every node's handshake is set here.
    const QList<LocationCountry> countries = *c.app->account()->locations()->countries();
    std::vector<int> delays;
    for (const LocationCountry &country : countries)
        for (const LocationCity &city : country.cities)
            for (const LocationServer &server : city.servers) {
                if (server.host.isEmpty())
                    continue;
                const int delay = 5 + int(delays.size() * 53 % 150);
                c.server.admin("PUT", QStringLiteral("/servers/") + server.id,
                               {{QStringLiteral("delay_ms"), delay}});
                delays.push_back(delay);
            }

    // The time from choosing the tab to the first frame that shows rows.
    QElapsedTimer toFirst;
    bool rows = false;
    qint64 firstFrameMs = -1;
    const auto first = QObject::connect(c.window, &QQuickWindow::frameSwapped, c.window, [&] {
        if (rows && firstFrameMs < 0)
            firstFrameMs = toFirst.elapsed();
    });
    toFirst.start();
    QMetaObject::invokeMethod(c.item(QStringLiteral("mainScreen")), "goToRoutes");
    (void)QTest::qWaitFor(
        [&] {
            LocationsBrowser *b = c.browser();
            rows = b && b->model()->rowCount() > 0;
            return firstFrameMs >= 0;
        },
        20000);
    QObject::disconnect(first);
    LocationsBrowser *browser = c.browser();
    if (!browser) {
        std::fprintf(stderr, "the locations view did not open\n");
        return 1;
    }
    for (const LocationCountry &country : countries)
        browser->model()->setExpanded(country.code, true);
    QQuickItem *list = c.item(QStringLiteral("locationsList"));
    if (!list || !QQuickTest::qWaitForPolish(list)) {
        std::fprintf(stderr, "the list did not lay out its rows\n");
        return 1;
    }
    const int rowCount = browser->model()->rowCount();

    // (a) and (b) together: the run starts, then the scroll.
    QElapsedTimer pinging;
    pinging.start();
    browser->refreshPings();
    const std::vector<qint64> locations = scrollWhole(c.window, list);
    const bool ended = runEnds(browser, 600000);
    const double runMs = double(pinging.elapsed());

    // The reference: as many plain text rows, of the same average height, in the same window.
    const qreal rowHeight = list->property("contentHeight").toReal() / qMax(1, rowCount);
    QQmlComponent bare(c.engine.get());
    bare.setData(
        QStringLiteral("import QtQuick\nListView { model: %1; clip: true\n"
                       "delegate: Text { required property int index\n"
                       "width: ListView.view.width; height: %2; text: \"Row \" + index } }")
            .arg(rowCount)
            .arg(rowHeight)
            .toUtf8(),
        QUrl());
    auto *reference = qobject_cast<QQuickItem *>(bare.create());
    if (!reference) {
        std::fprintf(stderr, "%s\n", qPrintable(bare.errorString()));
        return 1;
    }
    reference->setParentItem(c.window->contentItem());
    reference->setZ(10000);
    reference->setSize(list->size());
    reference->setPosition(list->mapToScene(QPointF(0, 0)));
    // Its rows laid out and on screen before the first measured frame.
    QSignalSpy swapped(c.window, &QQuickWindow::frameSwapped);
    if (!QQuickTest::qWaitForPolish(reference) || !swapped.wait(5000)) {
        std::fprintf(stderr, "the reference list was never drawn\n");
        return 1;
    }
    const std::vector<qint64> plain = scrollWhole(c.window, reference);
    delete reference;

    std::printf("locations view: %d servers measured, %d rows with every country open\n",
                int(delays.size()), rowCount);
    std::printf("first frame of the list: %lld ms after choosing the tab\n",
                static_cast<long long>(firstFrameMs));
    report("locations", locations);
    report("bare list", plain);

    // The ideal: six workers taking the servers in list order, each busy for its node's delay.
    std::vector<double> workers(6, 0);
    for (int delay : delays)
        *std::min_element(workers.begin(), workers.end()) += delay;
    const double ideal = *std::max_element(workers.begin(), workers.end());
    const double bound = std::accumulate(delays.begin(), delays.end(), 0.0) / 6;
    std::printf("ping run while scrolling: %.0f ms%s, ideal for 6 workers %.0f ms (sum / 6: %.0f "
                "ms), ratio %.3f\n",
                runMs, ended ? "" : " (not ended)", ideal, bound, runMs / ideal);

    // (b) alone: the same run with the window idle.
    c.server.admin("DELETE", QStringLiteral("/nodes"));
    QElapsedTimer idle;
    idle.start();
    browser->refreshPings();
    const bool idleEnded = runEnds(browser, 600000);
    const double idleMs = double(idle.elapsed());
    QJsonObject nodes;
    c.server.admin("GET", QStringLiteral("/nodes"), {}, &nodes);
    std::printf("ping run, window idle: %.0f ms%s, ratio %.3f; at most %d handshakes at once\n",
                idleMs, idleEnded ? "" : " (not ended)", idleMs / ideal,
                nodes.value(QStringLiteral("max_concurrent")).toInt());
    return 0;
}
