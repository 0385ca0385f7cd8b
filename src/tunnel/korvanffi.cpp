#include "korvanffi.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QStringList>

#include <cstdint>
#include <cstdio>

#ifdef Q_OS_WIN
#include "platform/win/libraryloader.h"
#include <QFileInfo>
#else
#include <dlfcn.h>
#endif

namespace {

#ifdef Q_OS_WIN
const QString libraryFileName = QStringLiteral("korvan.dll");
#else
const QString libraryFileName = QStringLiteral("libkorvan.so");
#endif

struct Opened {
    void *handle = nullptr;
    QString name;
    QString error;
};

#ifdef Q_OS_WIN
// Only the application and system folders: the current directory and PATH could hold a
// planted korvan.dll.
Opened openLibrary(const std::optional<QString> &explicitPath)
{
    // The loader takes a bare file name and opens it beside the executable.
    const QString name = explicitPath ? QFileInfo(*explicitPath).fileName() : libraryFileName;
    std::string error;
    void *handle = korvan::win::loadLibraryFromAppDir(name.toStdWString(), &error);
    return {handle, name, QString::fromStdString(error)};
}

void *findSymbol(void *handle, const char *name)
{
    return korvan::win::findSymbol(handle, name);
}
#else
Opened openOne(const QString &path)
{
    void *handle = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    const char *error = handle ? nullptr : dlerror();
    return {handle, path, error ? QString::fromLocal8Bit(error) : QString()};
}

Opened openLibrary(const std::optional<QString> &explicitPath)
{
    if (explicitPath)
        return openOne(*explicitPath);
    // The bare name goes through the loader's search order; then the executable's folder.
    QStringList errors;
    QStringList candidates{libraryFileName};
    if (QCoreApplication::instance())
        candidates.append(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                          libraryFileName);
    for (const QString &candidate : candidates) {
        Opened opened = openOne(candidate);
        if (opened.handle)
            return opened;
        errors.append(opened.error);
    }
    return {nullptr, QString(), errors.join(QStringLiteral("; "))};
}

void *findSymbol(void *handle, const char *name)
{
    return dlsym(handle, name);
}
#endif

// A private NUL-terminated copy for the duration of one call, freed on every path.
class Utf8Arg {
public:
    explicit Utf8Arg(const QString &text) : m_bytes(text.toUtf8()) {}
    explicit Utf8Arg(const QByteArray &bytes) : m_bytes(bytes.constData(), bytes.size()) {}
    [[nodiscard]] char *get() { return m_bytes.data(); }

private:
    QByteArray m_bytes;
};

std::int32_t flag(bool value)
{
    return value ? 1 : 0;
}

} // namespace

void printCoreLine(const QString &line)
{
    // One write, so that lines from worker threads never interleave.
    const QByteArray text = line.toUtf8() + '\n';
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);
    std::fflush(stdout);
}

KorvanFFI::KorvanFFI() = default;

KorvanFFI::KorvanFFI(QString libraryPath) : m_explicitPath(std::move(libraryPath)) {}

// The library stays loaded: core threads may still run code from it.
KorvanFFI::~KorvanFFI() = default;

std::shared_ptr<KorvanFFI> KorvanFFI::shared()
{
    static const auto *instance = new std::shared_ptr<KorvanFFI>(std::make_shared<KorvanFFI>());
    return *instance;
}

bool KorvanFFI::init()
{
    const bool loaded = library() != nullptr;
    QMutexLocker lock(&m_mutex);
    printCoreLine(loaded ? QStringLiteral("[korvan-ffi] dylib loaded: %1").arg(m_loaded)
                         : QStringLiteral("[korvan-ffi] dylib load FAILED: %1").arg(m_error));
    return loaded;
}

std::optional<QString> KorvanFFI::loadedLibrary()
{
    QMutexLocker lock(&m_mutex);
    return m_handle ? std::optional(m_loaded) : std::nullopt;
}

std::optional<QString> KorvanFFI::loadError()
{
    QMutexLocker lock(&m_mutex);
    return m_attempted && !m_handle ? std::optional(m_error) : std::nullopt;
}

void *KorvanFFI::library()
{
    QMutexLocker lock(&m_mutex);
    // One attempt per process: a missing library stays missing, and every call says so.
    if (!m_attempted) {
        m_attempted = true;
        const Opened opened = openLibrary(m_explicitPath);
        m_handle = opened.handle;
        m_loaded = opened.name;
        m_error = opened.error.isEmpty() ? QStringLiteral("unknown error") : opened.error;
    }
    return m_handle;
}

void *KorvanFFI::symbol(const char *name)
{
    void *handle = library();
    QMutexLocker lock(&m_mutex);
    if (!handle)
        throw KorvanCoreError(KorvanCoreError::NotLoaded,
                              QStringLiteral("tunnel core library not loaded: %1").arg(m_error));
    const QByteArray key(name);
    auto it = m_symbols.constFind(key);
    if (it != m_symbols.constEnd())
        return it.value();
    void *entry = findSymbol(handle, name);
    if (!entry)
        throw KorvanCoreError(
            KorvanCoreError::NoExport,
            QStringLiteral("tunnel core export not found: %1").arg(QLatin1String(name)));
    m_symbols.insert(key, entry);
    return entry;
}

template <typename... Args> QString KorvanFFI::callText(const char *name, Args... args)
{
    using FreeFn = void (*)(char *);
    using Fn = char *(*)(Args...);
    // Looked up before the call so that a result can always be handed back.
    const auto freeString = reinterpret_cast<FreeFn>(symbol("KorvanFreeString"));
    const auto fn = reinterpret_cast<Fn>(symbol(name));
    char *raw = fn(args...);
    // Freed on every path, also when copying it throws.
    const std::unique_ptr<char, FreeFn> owned(raw, freeString);
    return raw ? QString::fromUtf8(raw) : QString();
}

template <typename... Args> bool KorvanFFI::callFlag(const char *name, Args... args)
{
    using Fn = std::int32_t (*)(Args...);
    const auto fn = reinterpret_cast<Fn>(symbol(name));
    return fn(args...) != 0;
}

QString KorvanFFI::startTunnel(const QByteArray &configJson)
{
    Utf8Arg config(configJson);
    return callText("KorvanStartTunnel", config.get());
}

QString KorvanFFI::startDesktopVpn(const QByteArray &configJson)
{
    Utf8Arg config(configJson);
    return callText("KorvanStartDesktopVPN", config.get());
}

QString KorvanFFI::stopTunnel()
{
    return callText("KorvanStopTunnel");
}

bool KorvanFFI::isRunning()
{
    return callFlag("KorvanIsRunning");
}

QString KorvanFFI::getStats()
{
    return callText("KorvanGetStats");
}

QString KorvanFFI::getConnectionState()
{
    return callText("KorvanGetConnectionState");
}

QString KorvanFFI::getListenAddr()
{
    return callText("KorvanGetListenAddr");
}

QString KorvanFFI::setKillSwitch(bool enabled)
{
    return callText("KorvanSetKillSwitch", flag(enabled));
}

QString KorvanFFI::setDnsUpstream(const QString &upstream)
{
    Utf8Arg arg(upstream);
    return callText("KorvanSetDNSUpstream", arg.get());
}

QString KorvanFFI::updateSplitTunnel(const QByteArray &cidrsJson, const QByteArray &domainsJson)
{
    Utf8Arg cidrs(cidrsJson);
    Utf8Arg domains(domainsJson);
    return callText("KorvanUpdateSplitTunnel", cidrs.get(), domains.get());
}

QString KorvanFFI::testConnection(const QString &server, const QString &sni,
                                  const QString &fingerprint)
{
    Utf8Arg a(server), b(sni), c(fingerprint);
    return callText("KorvanTestConnection", a.get(), b.get(), c.get());
}

QString KorvanFFI::testConnectionFull(const QString &server, const QString &sni,
                                      const QString &fingerprint, const QString &transport,
                                      const QString &psk)
{
    Utf8Arg a(server), b(sni), c(fingerprint), d(transport), e(psk);
    return callText("KorvanTestConnectionFull", a.get(), b.get(), c.get(), d.get(), e.get());
}

QString KorvanFFI::recoverNetworking()
{
    return callText("KorvanRecoverNetworking");
}

QString KorvanFFI::installAutostart(const QString &argument)
{
    Utf8Arg arg(argument);
    return callText("KorvanInstallAutostart", arg.get());
}

QString KorvanFFI::uninstallAutostart()
{
    return callText("KorvanUninstallAutostart");
}

bool KorvanFFI::isAutostartInstalled()
{
    return callFlag("KorvanIsAutostartInstalled");
}

QString KorvanFFI::getPolicyStatus()
{
    return callText("KorvanGetPolicyStatus");
}

QString KorvanFFI::setPolicyCategoryEnabled(const QString &code, bool enabled)
{
    Utf8Arg arg(code);
    return callText("KorvanSetPolicyCategoryEnabled", arg.get(), flag(enabled));
}

QString KorvanFFI::setUserPolicyOverlay(bool policyDisabled, const QByteArray &overlayJson)
{
    Utf8Arg overlay(overlayJson);
    return callText("KorvanSetUserPolicyOverlay", flag(policyDisabled), overlay.get());
}
