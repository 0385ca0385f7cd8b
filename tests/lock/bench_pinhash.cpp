// The PIN's argon2id cost on this machine: the median time of a derivation and of a verify at
// the client's cost, and with --costs the same for the costs around it.
#include "lock/pin.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

// Takes the vector by value, so the caller's samples stay unsorted. For an even count it returns
// the upper of the two middle values: sorted [1, 2, 3, 4] gives index 2, which is 3. The vector is
// never empty here, because runs is at least 1 and a failure returns before median is called.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// Each run times one derivation and then one verify of its result, converting nanoseconds to
// milliseconds. The first failure prints a line for this label and ends the measurement with no
// summary.
void measure(QTextStream &out, const QString &label, Pin::Cost cost, int runs)
{
    std::vector<double> derive;
    std::vector<double> verify;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        const std::optional<QString> stored = Pin::derive(QStringLiteral("482916"), cost);
        derive.push_back(double(t.nsecsElapsed()) / 1e6);
        if (!stored) {
            out << label << " derivation failed\n";
            return;
        }
        // The timer is restarted so that the verify time leaves out the derivation.
        t.restart();
        const bool ok = Pin::verify(*stored, QStringLiteral("482916"));
        verify.push_back(double(t.nsecsElapsed()) / 1e6);
        if (!ok) {
            out << label << " verify failed\n";
            return;
        }
    }
    // Memory is shown in MiB by integer division: 67108864 bytes prints 64.
    out << label << " ops=" << cost.ops << " mem_mib=" << cost.memoryBytes / (1024 * 1024)
        << " derive_median_ms=" << QString::number(median(derive), 'f', 1)
        << " verify_median_ms=" << QString::number(median(verify), 'f', 1) << "\n";
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // removeAll drops every "--costs" wherever it appears, so the run count can come before or
    // after it.
    const bool costs = args.removeAll(QStringLiteral("--costs")) > 0;
    // A count that is not a number converts to 0 and is raised to 1. With no count given, there
    // are 9 runs.
    const int runs = args.isEmpty() ? 9 : std::max(1, args.first().toInt());
    QTextStream out(stdout);
    measure(out, QStringLiteral("client"), Pin::defaultCost(), runs);
    if (costs) {
        // Nine candidates are measured, ops 2 to 4 each at 32, 64 and 128 MiB, all with the same
        // run count.
        for (unsigned long long ops : {2ULL, 3ULL, 4ULL})
            for (std::size_t mib : {32, 64, 128})
                measure(out, QStringLiteral("candidate"), Pin::Cost{ops, mib * 1024 * 1024}, runs);
    }
    out.flush();
    return 0;
}
