#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>

/// Raised when the core library or one of its exports cannot be found.
class KorvanCoreError : public std::runtime_error {
public:
    enum Kind { NotLoaded, NoExport };
    KorvanCoreError(Kind kind, const QString &message)
        : std::runtime_error(message.toStdString()), m_kind(kind)
    {}
    [[nodiscard]] Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

/// Writes one diagnostics line of the core binding to standard output (not the client log).
void printCoreLine(const QString &line);

/// The thin binding to the native tunnel core: opens the library on first need, looks each
/// export up once, passes UTF-8 copies in and copies every returned text before freeing it.
/// Thread-safe: worker calls enter the core from several threads at once.
class KorvanFFI {
public:
    /// Finds the library by name: the system's search order, then the executable's folder
    /// (on Windows only the application and system folders).
    KorvanFFI();
    /// Opens exactly this file (tests; on Windows only its file name, beside the executable).
    explicit KorvanFFI(QString libraryPath);
    ~KorvanFFI();
    KorvanFFI(const KorvanFFI &) = delete;
    KorvanFFI &operator=(const KorvanFFI &) = delete;

    /// The binding of the process. Never destroyed: a worker may still be inside the core
    /// when the process exits.
    [[nodiscard]] static std::shared_ptr<KorvanFFI> shared();

    /// Opens the library now and prints whether that worked; true when it is open.
    bool init();
    /// What was opened, or the reason it could not be, once a load was attempted.
    [[nodiscard]] std::optional<QString> loadedLibrary();
    [[nodiscard]] std::optional<QString> loadError();

    // One wrapper per export. Each throws KorvanCoreError when the library or the export is
    // missing; text results are copies the caller owns.
    QString startTunnel(const QByteArray &configJson);
    QString startDesktopVpn(const QByteArray &configJson);
    QString stopTunnel();
    bool isRunning();
    QString getStats();
    QString getConnectionState();
    QString getListenAddr();
    QString setKillSwitch(bool enabled);
    QString setDnsUpstream(const QString &upstream);
    QString updateSplitTunnel(const QByteArray &cidrsJson, const QByteArray &domainsJson);
    QString testConnection(const QString &server, const QString &sni, const QString &fingerprint);
    QString testConnectionFull(const QString &server, const QString &sni,
                               const QString &fingerprint, const QString &transport,
                               const QString &psk);
    QString recoverNetworking();
    QString installAutostart(const QString &argument);
    QString uninstallAutostart();
    bool isAutostartInstalled();
    QString getPolicyStatus();
    QString setPolicyCategoryEnabled(const QString &code, bool enabled);
    QString setUserPolicyOverlay(bool policyDisabled, const QByteArray &overlayJson);

private:
    void *library();
    void *symbol(const char *name);
    template <typename... Args> QString callText(const char *name, Args... args);
    template <typename... Args> bool callFlag(const char *name, Args... args);

    const std::optional<QString> m_explicitPath;
    QMutex m_mutex;
    bool m_attempted = false;
    void *m_handle = nullptr;
    QString m_loaded;
    QString m_error;
    QHash<QByteArray, void *> m_symbols;
};
