#pragma once

// Loads the built core with dlopen, as the client does, and wraps its exports so that every
// returned text is copied and released.
#include <dlfcn.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

class CoreApi {
public:
    static CoreApi &instance()
    {
        static CoreApi api;
        return api;
    }

    // nullopt for a NULL result.
    std::optional<std::string> take(char *text) const
    {
        if (!text)
            return std::nullopt;
        std::string copy(text);
        freeString(text);
        return copy;
    }
    std::string text(char *result) const { return take(result).value_or("<null>"); }

    void (*freeString)(char *) = nullptr;
    char *(*startTunnel)(const char *) = nullptr;
    char *(*startDesktopVpn)(const char *) = nullptr;
    char *(*stopTunnel)() = nullptr;
    int (*isRunning)() = nullptr;
    char *(*getStats)() = nullptr;
    char *(*getConnectionState)() = nullptr;
    char *(*getListenAddr)() = nullptr;
    char *(*setKillSwitch)(int) = nullptr;
    char *(*setDnsUpstream)(const char *) = nullptr;
    char *(*updateSplitTunnel)(const char *, const char *) = nullptr;
    char *(*testConnection)(const char *, const char *, const char *) = nullptr;
    char *(*testConnectionFull)(const char *, const char *, const char *, const char *,
                                const char *) = nullptr;
    char *(*recoverNetworking)() = nullptr;
    char *(*installAutostart)(const char *) = nullptr;
    char *(*uninstallAutostart)() = nullptr;
    int (*isAutostartInstalled)() = nullptr;
    char *(*getPolicyStatus)() = nullptr;
    char *(*setPolicyCategoryEnabled)(const char *, int) = nullptr;
    char *(*setUserPolicyOverlay)(int, const char *) = nullptr;

private:
    CoreApi()
    {
        m_handle = ::dlopen(KORVAN_CORE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!m_handle)
            throw std::runtime_error(::dlerror());
        bind(freeString, "KorvanFreeString");
        bind(startTunnel, "KorvanStartTunnel");
        bind(startDesktopVpn, "KorvanStartDesktopVPN");
        bind(stopTunnel, "KorvanStopTunnel");
        bind(isRunning, "KorvanIsRunning");
        bind(getStats, "KorvanGetStats");
        bind(getConnectionState, "KorvanGetConnectionState");
        bind(getListenAddr, "KorvanGetListenAddr");
        bind(setKillSwitch, "KorvanSetKillSwitch");
        bind(setDnsUpstream, "KorvanSetDNSUpstream");
        bind(updateSplitTunnel, "KorvanUpdateSplitTunnel");
        bind(testConnection, "KorvanTestConnection");
        bind(testConnectionFull, "KorvanTestConnectionFull");
        bind(recoverNetworking, "KorvanRecoverNetworking");
        bind(installAutostart, "KorvanInstallAutostart");
        bind(uninstallAutostart, "KorvanUninstallAutostart");
        bind(isAutostartInstalled, "KorvanIsAutostartInstalled");
        bind(getPolicyStatus, "KorvanGetPolicyStatus");
        bind(setPolicyCategoryEnabled, "KorvanSetPolicyCategoryEnabled");
        bind(setUserPolicyOverlay, "KorvanSetUserPolicyOverlay");
    }

    template <typename F> void bind(F &fn, const char *name)
    {
        void *p = ::dlsym(m_handle, name);
        if (!p)
            throw std::runtime_error(std::string("missing export ") + name);
        fn = reinterpret_cast<F>(p);
    }

    void *m_handle = nullptr;
};
