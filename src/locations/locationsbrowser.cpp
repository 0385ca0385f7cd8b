#include "locationsbrowser.h"

#include "account/accountprofile.h"
#include "account/locations.h"
#include "l10n/applocalizations.h"
#include "l10n/localization.h"
#include "locations/locationswitcher.h"
#include "platform/detach.h"

namespace {

LocationPinger::CountriesSource countriesOf(Locations *locations)
{
    QPointer<Locations> holder(locations);
    return [holder]() -> QCoro::Task<QList<LocationCountry>> {
        if (!holder)
            throw std::runtime_error("no locations");
        auto ensure = holder->ensure();
        co_return co_await std::move(ensure);
    };
}

} // namespace

LocationsBrowser::LocationsBrowser(Holders holders, QObject *parent)
    : QObject(parent), m_holders(holders),
      m_model([](const QString &code) { return AppLocalizations::countryDisplayName(code); }),
      m_pinger(holders.bridge, countriesOf(holders.locations), holders.pings)
{
    m_model.setPinger(&m_pinger);
    connect(&m_pinger, &LocationPinger::runningChanged, this, &LocationsBrowser::pingingChanged);
    if (Locations *locations = m_holders.locations) {
        m_model.setSelection(locations->selection());
        m_model.setFavorites(locations->favorites());
        connect(locations, &Locations::selectionChanged, this, [this] {
            m_model.setSelection(m_holders.locations->selection());
            Q_EMIT autoChosenChanged();
        });
        connect(locations, &Locations::favoritesChanged, this,
                [this] { m_model.setFavorites(m_holders.locations->favorites()); });
        connect(locations, &Locations::countriesChanged, this, [this] {
            if (m_holders.locations->hasCountries())
                showCountries();
        });
    }
    if (m_holders.profile)
        connect(m_holders.profile, &AccountProfile::meChanged, this, &LocationsBrowser::readPlan);
    readPlan();
    if (m_holders.localization)
        connect(m_holders.localization, &Localization::languageChanged, this,
                [this] { m_model.refreshNames(); });
    if (m_holders.switcher)
        connect(m_holders.switcher, &LocationSwitcher::appliesOnConnect, this,
                &LocationsBrowser::appliesOnConnect);
    load(false);
}

bool LocationsBrowser::planAllowsManualChoice(const QString &plan)
{
    return plan == QLatin1String("pro") || plan == QLatin1String("dedicated");
}

void LocationsBrowser::readPlan()
{
    const bool manual = m_holders.profile && m_holders.profile->me() &&
                        planAllowsManualChoice(m_holders.profile->me()->plan);
    m_model.setManualChoice(manual);
    if (manual != m_manual) {
        m_manual = manual;
        Q_EMIT manualChoiceChanged();
    }
}

bool LocationsBrowser::autoChosen() const
{
    return !m_holders.locations || m_holders.locations->selection() == LocationSelection{};
}

void LocationsBrowser::setStatus(Status status)
{
    if (status == m_status)
        return;
    m_status = status;
    Q_EMIT statusChanged();
}

void LocationsBrowser::showCountries()
{
    const QList<LocationCountry> &countries = *m_holders.locations->countries();
    m_model.setCountries(countries);
    setStatus(countries.isEmpty() ? Empty : Ready);
}

void LocationsBrowser::load(bool force)
{
    detach(fetch(force), QStringLiteral("[locations] list"));
}

QCoro::Task<void> LocationsBrowser::fetch(bool force)
{
    const quint64 load = ++m_loads;
    QPointer<LocationsBrowser> self(this);
    // A list fetched again shows the spinner alone, not the rows it may replace.
    if (force)
        m_model.setCountries({});
    setStatus(Loading);
    QPointer<Locations> locations(m_holders.locations);
    bool ok = false;
    if (locations) {
        try {
            auto ensure = locations->ensure(force);
            co_await std::move(ensure);
            ok = true;
        } catch (...) {
            ok = false;
        }
    }
    // Only the latest request speaks for the view.
    if (!self || load != m_loads)
        co_return;
    if (ok && locations && locations->hasCountries()) {
        // A fresh list has been shown already by its change signal; a cached one has not.
        if (m_status == Loading)
            showCountries();
    } else {
        m_model.setCountries({});
        setStatus(Failed);
    }
}

void LocationsBrowser::refreshPings()
{
    m_pinger.start();
}

void LocationsBrowser::choose(const QVariantMap &selection, const QString &label)
{
    if (m_holders.switcher)
        m_holders.switcher->apply(selection, label);
}

void LocationsBrowser::setFavorite(const QString &key, bool on)
{
    if (m_holders.locations)
        m_holders.locations->setFavorite(key, on);
}
