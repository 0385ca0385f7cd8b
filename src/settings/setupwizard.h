#pragma once

#include "platform/qmlsingleton.h"
#include "tunnel/tunneloperation.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

class Preferences;
class TunnelSettings;

/// The setup assistant's page and its five answers, each absent until chosen. Nothing is
/// applied until finish(), which runs the setters in order and records completion.
class SetupWizard : public QObject, public QmlSingleton<SetupWizard> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int page READ page NOTIFY pageChanged)
    Q_PROPERTY(bool canGoNext READ canGoNext NOTIFY canGoNextChanged)
    Q_PROPERTY(bool finishing READ finishing NOTIFY finishingChanged)
    Q_PROPERTY(QVariant restrictiveRegion READ restrictiveRegion NOTIFY restrictiveRegionChanged)
    Q_PROPERTY(QVariant publicWifi READ publicWifi NOTIFY publicWifiChanged)
    Q_PROPERTY(QVariant autostart READ autostart NOTIFY autostartChanged)
    Q_PROPERTY(QVariant dnsUpstream READ dnsUpstream NOTIFY dnsUpstreamChanged)
    Q_PROPERTY(QVariant autoConnect READ autoConnect NOTIFY autoConnectChanged)
    Q_PROPERTY(bool anyAnswer READ anyAnswer NOTIFY anyAnswerChanged)
    Q_PROPERTY(int questionPages READ questionPageCount CONSTANT)
    Q_PROPERTY(int donePage READ donePageIndex CONSTANT)
public:
    static constexpr int questionPages = 5;
    static constexpr int donePage = 5;

    SetupWizard(TunnelSettings *settings, Preferences *preferences, QObject *parent = nullptr);

    [[nodiscard]] static int questionPageCount() { return questionPages; }
    [[nodiscard]] static int donePageIndex() { return donePage; }
    [[nodiscard]] int page() const { return m_page; }
    /// Next is offered only on a page that has its answer.
    [[nodiscard]] bool canGoNext() const;
    [[nodiscard]] bool finishing() const { return m_finishing; }
    // Each answer: undefined in QML until chosen.
    [[nodiscard]] QVariant restrictiveRegion() const { return toVariant(m_region); }
    [[nodiscard]] QVariant publicWifi() const { return toVariant(m_wifi); }
    [[nodiscard]] QVariant autostart() const { return toVariant(m_autostart); }
    [[nodiscard]] QVariant dnsUpstream() const;
    [[nodiscard]] QVariant autoConnect() const { return toVariant(m_autoConnect); }
    [[nodiscard]] bool anyAnswer() const;

    /// A fresh run: page 0, no answers.
    Q_INVOKABLE void reset();
    Q_INVOKABLE void setRestrictiveRegion(bool on);
    Q_INVOKABLE void setPublicWifi(bool on);
    Q_INVOKABLE void setAutostart(bool on);
    Q_INVOKABLE void setDnsUpstream(const QString &upstream);
    Q_INVOKABLE void setAutoConnect(bool on);
    Q_INVOKABLE void next();
    /// Forward without answering; an earlier answer stays.
    Q_INVOKABLE void skip();
    Q_INVOKABLE void back();

    /// Applies the answers and records completion. A setter that fails does not stop the
    /// others; its text ends the operation (and `finished`). A second call while one runs
    /// joins it.
    TunnelOperation finish();
    Q_INVOKABLE QCoro::QmlTask finishAsync() { return tunnelQmlCall(finish()); }

    [[nodiscard]] static bool seen(const Preferences &preferences);

Q_SIGNALS:
    void pageChanged();
    void canGoNextChanged();
    void restrictiveRegionChanged();
    void publicWifiChanged();
    void autostartChanged();
    void dnsUpstreamChanged();
    void autoConnectChanged();
    void anyAnswerChanged();
    void finishingChanged();
    /// `error` is empty when every answer was applied.
    void finished(const QString &error);

private:
    static QVariant toVariant(const std::optional<bool> &v)
    {
        return v ? QVariant(*v) : QVariant();
    }
    QCoro::Task<void> finishBody();
    void setPage(int page);
    /// The derived properties as they were before a change, to tell the ones it moved.
    struct Derived {
        bool canGoNext;
        bool anyAnswer;
    };
    [[nodiscard]] Derived derived() const { return {canGoNext(), anyAnswer()}; }
    void notifyDerived(Derived before);

    QPointer<TunnelSettings> m_settings;
    Preferences *m_preferences;
    int m_page = 0;
    std::optional<bool> m_region;
    std::optional<bool> m_wifi;
    std::optional<bool> m_autostart;
    std::optional<QString> m_dns;
    std::optional<bool> m_autoConnect;
    bool m_finishing = false;
    std::optional<TunnelOperation> m_running;
};
