#pragma once

#include "platform/qmlsingleton.h"

#include "tunnel/coreresult.h"
#include "tunnel/tunneloperation.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <optional>

class KorvanBridge;
class Preferences;
class QJSEngine;
class QQmlEngine;

/// Every stored tunnel setting and its setter. A setter shows the new value at once and stores
/// it; the ones the core applies to a running session are handed to it while connected.
class TunnelSettings : public QObject, public QmlSingleton<TunnelSettings> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(bool killSwitch READ killSwitch WRITE setKillSwitch NOTIFY killSwitchChanged)
    Q_PROPERTY(QString tlsFingerprintOverride READ tlsFingerprintOverride WRITE
                   setTlsFingerprintOverride NOTIFY tlsFingerprintOverrideChanged)
    Q_PROPERTY(bool disableIPv6 READ disableIPv6 WRITE setDisableIPv6 NOTIFY disableIPv6Changed)
    Q_PROPERTY(bool systemKillSwitch READ systemKillSwitch WRITE setSystemKillSwitch NOTIFY
                   systemKillSwitchChanged)
    Q_PROPERTY(QString dnsUpstream READ dnsUpstream WRITE setDnsUpstream NOTIFY dnsUpstreamChanged)
    Q_PROPERTY(bool autostart READ autostart WRITE setAutostart NOTIFY autostartChanged)
    Q_PROPERTY(bool autoConnect READ autoConnect WRITE setAutoConnect NOTIFY autoConnectChanged)
    Q_PROPERTY(bool desktopVpnEnabled READ desktopVpnEnabled WRITE setDesktopVpnEnabled NOTIFY
                   desktopVpnEnabledChanged)

public:
    /// The failure of a DNS entry that is not an IP address with an optional port.
    static constexpr const char *invalidDnsUpstream = "invalid_dns_upstream";

    /// `sessionConnected` tells whether a session is connected now (the core then takes the
    /// kill switch and DNS changes at once).
    TunnelSettings(KorvanBridge *bridge, Preferences *preferences,
                   std::function<bool()> sessionConnected, QObject *parent = nullptr);

    [[nodiscard]] bool killSwitch() const { return m_killSwitch; }
    [[nodiscard]] QString tlsFingerprintOverride() const { return m_tlsFingerprintOverride; }
    [[nodiscard]] bool disableIPv6() const { return m_disableIPv6; }
    [[nodiscard]] bool systemKillSwitch() const { return m_systemKillSwitch; }
    [[nodiscard]] QString dnsUpstream() const { return m_dnsUpstream; }
    [[nodiscard]] bool autostart() const { return m_autostart; }
    [[nodiscard]] bool autoConnect() const { return m_autoConnect; }
    [[nodiscard]] bool desktopVpnEnabled() const { return m_desktopVpnEnabled; }

    TunnelOperation setKillSwitch(bool on);
    Q_INVOKABLE QCoro::QmlTask setKillSwitchAsync(bool on)
    {
        return tunnelQmlCall(setKillSwitch(on));
    }
    TunnelOperation setTlsFingerprintOverride(const QString &text);
    Q_INVOKABLE QCoro::QmlTask setTlsFingerprintOverrideAsync(const QString &text)
    {
        return tunnelQmlCall(setTlsFingerprintOverride(text));
    }
    TunnelOperation setDisableIPv6(bool on);
    Q_INVOKABLE QCoro::QmlTask setDisableIPv6Async(bool on)
    {
        return tunnelQmlCall(setDisableIPv6(on));
    }
    TunnelOperation setSystemKillSwitch(bool on);
    Q_INVOKABLE QCoro::QmlTask setSystemKillSwitchAsync(bool on)
    {
        return tunnelQmlCall(setSystemKillSwitch(on));
    }
    /// Takes what the DNS entry holds: blank changes nothing, anything but an IP address with
    /// an optional port fails with `invalidDnsUpstream`, a running session's refusal fails with
    /// the core's text and leaves the earlier upstream in force.
    TunnelOperation setDnsUpstream(const QString &text);
    Q_INVOKABLE QCoro::QmlTask setDnsUpstreamAsync(const QString &text)
    {
        return tunnelQmlCall(setDnsUpstream(text));
    }
    /// Registers or removes the start at log-on; a refusal is undone, told by autostartRefused
    /// and fails the operation with the core's text.
    TunnelOperation setAutostart(bool on);
    Q_INVOKABLE QCoro::QmlTask setAutostartAsync(bool on)
    {
        return tunnelQmlCall(setAutostart(on));
    }
    TunnelOperation setAutoConnect(bool on);
    Q_INVOKABLE QCoro::QmlTask setAutoConnectAsync(bool on)
    {
        return tunnelQmlCall(setAutoConnect(on));
    }
    /// Synchronous; stored at once.
    void setDesktopVpnEnabled(bool on);

    /// Reads every stored value but the automatic connection, and asks the core whether the
    /// start at log-on is registered (soon after, without holding up loading).
    void loadValues();
    /// Reads the automatic connection (loading reads it last).
    void loadAutoConnect();
    /// Whether loadValues found a stored DNS upstream.
    [[nodiscard]] bool dnsStored() const { return m_dnsStored; }
    /// Takes an older version's per-configuration DNS upstream as the setting and stores it.
    void takeOverDnsUpstream(const QString &dns);
    [[nodiscard]] static QString defaultDnsUpstream();

Q_SIGNALS:
    void killSwitchChanged();
    void tlsFingerprintOverrideChanged();
    void disableIPv6Changed();
    void systemKillSwitchChanged();
    void dnsUpstreamChanged();
    void autostartChanged();
    void autoConnectChanged();
    void desktopVpnEnabledChanged();
    /// The start at log-on could not be changed: the core's text.
    void autostartRefused(const QString &error);

private:
    /// The core's refusal, none on success; raises (logged) when the core did not answer.
    static std::optional<QString> refusalOf(const CoreResult<> &result);
    QCoro::Task<void> setAutostartBody(bool on);
    void setAutostartValue(bool on);
    /// Takes the registration's answer unless the user changed the setting since `changes`.
    QCoro::Task<void> checkAutostart(quint64 changes);

    KorvanBridge *m_bridge;
    Preferences *m_preferences;
    std::function<bool()> m_sessionConnected;

    // the values before loading
    bool m_killSwitch = false;
    QString m_tlsFingerprintOverride;
    bool m_disableIPv6 = true;
    bool m_systemKillSwitch = false;
    QString m_dnsUpstream = defaultDnsUpstream();
    bool m_dnsStored = false;
    bool m_autostart = false;
    bool m_autoConnect = false;
    bool m_desktopVpnEnabled = false;
    quint64 m_autostartChanges = 0;
};
