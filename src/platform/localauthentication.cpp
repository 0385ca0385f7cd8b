/*
 * Supplies the local-authentication facility and a text form of each outcome. The factory here
 * always returns the unavailable facility, whose methods answer at once with false, an empty list
 * or Unavailable.
 */
#include "localauthentication.h"

std::unique_ptr<LocalAuthentication> LocalAuthentication::system()
{
    // In the shown code every platform gets the unavailable facility from this factory.
    return std::make_unique<UnavailableLocalAuthentication>();
}

QString LocalAuthentication::outcomeText(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Verified:
        return QStringLiteral("verified");
    case Outcome::Cancelled:
        return QStringLiteral("cancelled");
    case Outcome::Failed:
        return QStringLiteral("failed");
    case Outcome::Unavailable:
        break;
    }
    // Reached for Unavailable and for any value outside the enum.
    return QStringLiteral("unavailable");
}

QCoro::Task<bool> UnavailableLocalAuthentication::isDeviceSupported()
{
    co_return false;
}

QCoro::Task<bool> UnavailableLocalAuthentication::canCheckBiometrics()
{
    co_return false;
}

QCoro::Task<QList<LocalAuthentication::BiometricKind>>
UnavailableLocalAuthentication::availableBiometrics()
{
    co_return QList<BiometricKind>{};
}

QCoro::Task<LocalAuthentication::Outcome> UnavailableLocalAuthentication::authenticate(QString)
{
    co_return Outcome::Unavailable;
}
