#include "l10n/catalogue/catalogue.h"

// The speed test.
// Not formatted: a wrapped //% line would cut its text short.
// clang-format off
namespace Messages::Catalogue {

const QList<const char *> &speedTestIds()
{
    static const QList<const char *> ids = {
        //% "Speed test"
        QT_TRID_NOOP("speedTest"),
        //% "Clear history"
        QT_TRID_NOOP("speedTestClearHistory"),
        //% "Measure throughput through the active tunnel"
        QT_TRID_NOOP("speedTestDesc"),
        //% "Done"
        QT_TRID_NOOP("speedTestDone"),
        //% "Download"
        QT_TRID_NOOP("speedTestDownload"),
        //% "History"
        QT_TRID_NOOP("speedTestHistory"),
        //% "Ready"
        QT_TRID_NOOP("speedTestIdle"),
        //% "Jitter"
        QT_TRID_NOOP("speedTestJitter"),
        //% "Latency"
        QT_TRID_NOOP("speedTestLatency"),
        //% "Leaderboard"
        QT_TRID_NOOP("speedTestLeaderboard"),
        //: Unit of the latency and jitter figures in a speed-test result line ("Latency: 42ms" and
        //: "Jitter: 3.1ms", three spaces apart): the figure comes right before it, the next item or
        //: the end of the line after it. The unit alone, without a leading space.
        //% "ms"
        QT_TRID_NOOP("speedTestMs"),
        //% "No tests yet — run one above to see it here."
        QT_TRID_NOOP("speedTestNoHistory"),
        //% "No server selected"
        QT_TRID_NOOP("speedTestNoServer"),
        //% "Connect to a server to run a speed test"
        QT_TRID_NOOP("speedTestNotConnected"),
        //% "Measuring download…"
        QT_TRID_NOOP("speedTestPhaseDownload"),
        //% "Measuring latency…"
        QT_TRID_NOOP("speedTestPhaseLatency"),
        //% "Measuring upload…"
        QT_TRID_NOOP("speedTestPhaseUpload"),
        //% "Run"
        QT_TRID_NOOP("speedTestRun"),
        //% "All servers"
        QT_TRID_NOOP("speedTestRunAll"),
        //% "Start"
        QT_TRID_NOOP("speedTestStart"),
        //% "Stop"
        QT_TRID_NOOP("speedTestStop"),
        //% "Mbps"
        QT_TRID_NOOP("speedTestUnit"),
        //% "Upload"
        QT_TRID_NOOP("speedTestUpload"),
    };
    return ids;
}

} // namespace Messages::Catalogue
// clang-format on
