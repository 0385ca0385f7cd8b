#pragma once

#include "tunnel/serverlist.h"
#include "tunnel/tunnelcontroller.h"
#include "tunnel/tunnelsettings.h"
#include "tunnel/tunnelstatistics.h"

#include <QObject>

class Clock;
class DataSealer;
class KorvanBridge;
class Preferences;

/// The tunnel's holders, created and wired once: the controller (the state machine), the
/// settings, the server list and the statistics of the tracked session. It loads them in their
/// order and hands each to QML as a singleton of its type.
class Tunnel : public QObject {
    Q_OBJECT
public:
    /// `sealer` seals the tunnel keys in the saved list; without one no key is stored at all.
    Tunnel(KorvanBridge *bridge, Preferences *preferences, DataSealer *sealer,
           TunnelOptions options, Clock *clock, QObject *parent = nullptr);
    ~Tunnel() override;

    [[nodiscard]] TunnelController *controller() const { return m_controller; }
    [[nodiscard]] TunnelSettings *settings() const { return m_settings; }
    [[nodiscard]] ServerList *servers() const { return m_servers; }
    [[nodiscard]] TunnelStatistics *statistics() const { return m_statistics; }

    /// Reads the settings and the saved list, then adopts a session the core runs; the
    /// application root starts it once.
    TunnelOperation loadConfig();
    /// Ends every subscription and timer.
    void dispose();
    /// Makes these the instances QML sees.
    void registerSingletons();

private:
    QCoro::Task<void> loadBody();

    Preferences *m_preferences;
    TunnelStatistics *m_statistics = nullptr;
    TunnelSettings *m_settings = nullptr;
    ServerList *m_servers = nullptr;
    TunnelController *m_controller = nullptr;
    QMetaObject::Connection m_resumeConnection;
};
