#pragma once

#include "account/records.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>

class KorvanBridge;

/// Durations and sizes of a ping run; tests shorten the limit.
struct LocationPingerSettings {
    int workers = 6;
    std::chrono::milliseconds limit{6000};
};

/// Measures every listed server's round trip through the core, a few at a time, and keeps the
/// results by server id (-1: failed or timed out). Made by the locations view, gone with it.
class LocationPinger : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)

public:
    /// Gives the countries to measure (the account's cached list, or a fetch).
    using CountriesSource = std::function<QCoro::Task<QList<LocationCountry>>()>;

    LocationPinger(KorvanBridge *bridge, CountriesSource countries,
                   LocationPingerSettings settings = {}, QObject *parent = nullptr);

    [[nodiscard]] bool running() const { return m_running; }
    /// The last measurement of a server, if any.
    [[nodiscard]] std::optional<int> result(const QString &serverId) const;
    [[nodiscard]] const QHash<QString, int> &results() const { return m_results; }

    /// Stores one measurement (-1: failed) and tells it.
    void record(const QString &serverId, int latencyMs);

    /// One run over every server with a host; a call while one is under way does nothing.
    QCoro::Task<void> run();
    Q_INVOKABLE void start();

Q_SIGNALS:
    void runningChanged();
    void resultChanged(const QString &serverId);

private:
    struct Target {
        QString id;
        QString host;
        QString sni;
    };
    struct Run;
    static QCoro::Task<void> work(QPointer<LocationPinger> self, std::shared_ptr<Run> run);
    void setRunning(bool on);

    QPointer<KorvanBridge> m_bridge;
    CountriesSource m_countries;
    LocationPingerSettings m_settings;
    QHash<QString, int> m_results;
    bool m_running = false;
};
