#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>

/// The platform's local authentication (Windows Hello): whether the device offers it, which
/// biometrics it checks, and a prompt with a reason text. Every call answers; a platform error
/// reads as "no" (false, empty, `Unavailable`), never as an exception.
class LocalAuthentication {
public:
    /// What a biometric check uses. `Strong` stands for a check the platform does not name
    /// (Windows Hello says only that a verifier is available).
    enum class BiometricKind { Fingerprint, Face, Iris, Strong };
    enum class Outcome { Verified, Cancelled, Failed, Unavailable };

    virtual ~LocalAuthentication() = default;

    /// The device can authenticate its user locally at all.
    virtual QCoro::Task<bool> isDeviceSupported() = 0;
    /// A biometric check can be asked for now.
    virtual QCoro::Task<bool> canCheckBiometrics() = 0;
    /// The biometrics enrolled and usable now.
    virtual QCoro::Task<QList<BiometricKind>> availableBiometrics() = 0;
    /// Asks the user, showing `reason`; the platform's own window takes focus meanwhile.
    virtual QCoro::Task<Outcome> authenticate(QString reason) = 0;

    /// This platform's facility. Linux has none to rely on (polkit needs a system-wide action
    /// and an agent, and asks for the login password): it answers unavailable to everything.
    [[nodiscard]] static std::unique_ptr<LocalAuthentication> system();

    [[nodiscard]] static QString outcomeText(Outcome outcome);
};

/// The facility of a system without local authentication: unavailable to every call.
class UnavailableLocalAuthentication final : public LocalAuthentication {
public:
    QCoro::Task<bool> isDeviceSupported() override;
    QCoro::Task<bool> canCheckBiometrics() override;
    QCoro::Task<QList<BiometricKind>> availableBiometrics() override;
    QCoro::Task<Outcome> authenticate(QString reason) override;
};
