#pragma once

#include "locations/locationpinger.h"
#include "locations/locationsmodel.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class AccountProfile;
class KorvanBridge;
class Localization;
class Locations;
class LocationSwitcher;

/// What the locations view holds while it is shown: the country list's state, the rows, and
/// the ping run. Made by the view and gone with it, so leaving the view drops the
/// measurements and the open countries; the list itself stays cached in `Locations`.
class LocationsBrowser : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made for its view by KorvanApp.newLocationsBrowser")
    Q_PROPERTY(LocationsModel *model READ model CONSTANT)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(bool pinging READ pinging NOTIFY pingingChanged)
    /// The plan lets the user pick single servers.
    Q_PROPERTY(bool manualChoice READ manualChoice NOTIFY manualChoiceChanged)
    /// No location is stored: the automatic choice is in force.
    Q_PROPERTY(bool autoChosen READ autoChosen NOTIFY autoChosenChanged)

public:
    enum Status { Loading, Failed, Empty, Ready };
    Q_ENUM(Status)

    struct Holders {
        Locations *locations = nullptr;
        AccountProfile *profile = nullptr;
        KorvanBridge *bridge = nullptr;
        LocationSwitcher *switcher = nullptr;
        Localization *localization = nullptr;
        LocationPingerSettings pings;
    };

    explicit LocationsBrowser(Holders holders, QObject *parent = nullptr);

    [[nodiscard]] LocationsModel *model() { return &m_model; }
    [[nodiscard]] Status status() const { return m_status; }
    [[nodiscard]] bool pinging() const { return m_pinger.running(); }
    [[nodiscard]] bool manualChoice() const { return m_manual; }
    [[nodiscard]] bool autoChosen() const;
    [[nodiscard]] LocationPinger *pinger() { return &m_pinger; }

    /// Asks for the countries; `force` fetches them again (Retry).
    Q_INVOKABLE void load(bool force = false);
    Q_INVOKABLE void refreshPings();
    /// Applies a row's selection (empty: automatic); `label` names it in the notice.
    Q_INVOKABLE void choose(const QVariantMap &selection, const QString &label);
    Q_INVOKABLE void setFavorite(const QString &key, bool on);

    /// Whether a plan code allows choosing single servers.
    [[nodiscard]] static bool planAllowsManualChoice(const QString &plan);

Q_SIGNALS:
    void statusChanged();
    void pingingChanged();
    void manualChoiceChanged();
    void autoChosenChanged();
    /// A choice of this view is stored and waits for the next connect.
    void appliesOnConnect(const QString &label);

private:
    QCoro::Task<void> fetch(bool force);
    void setStatus(Status status);
    void showCountries();
    void readPlan();

    Holders m_holders;
    LocationsModel m_model;
    LocationPinger m_pinger;
    Status m_status = Loading;
    bool m_manual = false;
    quint64 m_loads = 0;
};
