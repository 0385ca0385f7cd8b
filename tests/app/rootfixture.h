#pragma once

// The application root wired as in the application over a private dev server, preference
// file, secure storage and core fault file, with short durations; shared by the root's tests.
#include "account/account.h"
#include "account/devserverprocess.h"
#include "account/sessionstore.h"
#include "app/authgate.h"
#include "app/korvanapp.h"
#include "platform/preferences.h"
#include "support/awaittask.h"
#include "support/heldsecurestorage.h"
#include "support/testenvironment.h"
#include "tunnel/korvanffi.h"
#include "tunnel/tunnel.h"

#include <QJsonObject>
#include <QTest>

#include <chrono>
#include <memory>

inline const QString demoEmail = QStringLiteral("demo@korvan.test");
inline const QString demoPassword = QStringLiteral("korvan-demo-1");

bool awaitOp(const TunnelOperation &op, int timeoutMs = 5000);
/// The stand-in core, loaded once for the process.
std::shared_ptr<KorvanFFI> coreLibrary();
QByteArray clientLogText();
/// A server the core accepts without reaching it, listening on a port the core picks.
TunnelConfig userConfig();
bool hasManagedConfig(Tunnel *tunnel);

/// The application root over its own dev server, preference file, secure storage and core
/// fault file, with short durations; issued configurations listen on a port the core picks.
class RootFixture {
public:
    /// With `keyringHangs`, secure storage holds a session but answers nothing until
    /// `storage.release()` (or the fixture goes), and its limit is a moment.
    /// `ffi` replaces the stand-in core (a missing library, a copy without an export).
    explicit RootFixture(std::chrono::milliseconds stepLimit = std::chrono::seconds(2),
                         bool keyringHangs = false, std::shared_ptr<KorvanFFI> ffi = nullptr);
    ~RootFixture();

    [[nodiscard]] QString faultsPath() const;
    void setCoreFaults(const QJsonObject &faults) const;
    bool signIn();
    /// Connects a user-added configuration.
    bool connectUserConfig();
    [[nodiscard]] QByteArray newLog() const { return clientLogText().mid(m_logStart); }

    Account *account() const { return app->account(); }
    Tunnel *tunnel() const { return app->tunnel(); }
    AuthGate *gate() const { return app->gate(); }

    TestEnvironment m_env;
    qsizetype m_logStart = clientLogText().size();
    DevServerProcess server;
    Preferences prefs{m_env.preferencesFile()};
    HeldSecureStorage storage;
    std::unique_ptr<KorvanApp> app;
};
