// The C boundary of the core: starting, stopping and steering the tunnel session. Every export
// catches everything: a caller gets a text, never an exception or a crash, whatever it passes.
#include "korvan_core.h"

#include "corelog.h"
#include "exportstate.h"
#include "faults.h"
#include "tunnelconfig.h"

using namespace kc;
using namespace kc::exports;
using nlohmann::json;

namespace {

std::string joined(const std::vector<std::string> &items)
{
    std::string out;
    for (const auto &item : items)
        out += (out.empty() ? "" : ", ") + item;
    return out.empty() ? "none" : out;
}

std::string startSession(const char *configJson, Session::Mode mode)
{
    const char *name = mode == Session::Mode::Proxy ? "proxy" : "system-wide";
    std::string error;
    const auto text = readArgument(configJson, "configuration", error);
    if (!text)
        return error;
    Faults faults = currentFaults();
    if (faults.startDelayMs && faults.startDelayUnlocked) {
        // Outside the lock: a stop called meanwhile runs at once and finds nothing to stop.
        core().phase = Phase::Connecting;
        sleepMs(faults.startDelayMs);
        faults.startDelayMs.reset();
    }
    std::lock_guard lifecycle(core().lifecycle);
    if (currentSession())
        return "a tunnel session is already running";
    if (faults.startDelayMs) {
        core().phase = Phase::Connecting;
        sleepMs(faults.startDelayMs);
    }
    if (faults.startError) {
        core().phase = Phase::Disconnected;
        coreLog(std::string("start (") + name + ") failed: " + *faults.startError);
        return *faults.startError;
    }
    const auto config = parseTunnelConfig(*text, error);
    if (!config) {
        core().phase = Phase::Disconnected;
        coreLog(std::string("start (") + name + ") rejected: " + error);
        return error;
    }
    core().phase = Phase::Connecting;
    std::shared_ptr<Session> session = Session::start(*config, mode, error);
    if (!session) {
        core().phase = Phase::Disconnected;
        coreLog(std::string("start (") + name + ") failed: " + error);
        return error;
    }
    {
        std::lock_guard lock(core().splitMutex);
        core().splitCidrs = config->splitTunnelCidrs;
        core().splitDomains = config->splitTunnelDomains;
    }
    {
        std::lock_guard lock(core().sessionMutex);
        core().session = session;
    }
    core().phase = Phase::Connected;
    const std::string server = joinHostPort(config->server.host, config->server.port);
    coreLog(std::string("started (") + name + "): server " + server + " transport=" +
            config->transport + ", SOCKS5 listening on " + session->listenAddress());
    if (mode == Session::Mode::SystemWide) {
        coreLog("system-wide mode runs as a local SOCKS5 proxy here: no system route, DNS or "
                "firewall setting is changed");
        if (config->systemKillSwitch)
            coreLog("system kill switch requested: no firewall rule is installed");
    }
    coreLog("split tunnel (" + config->splitTunnelMode + "): CIDRs: " +
            joined(config->splitTunnelCidrs) + "; domains: " + joined(config->splitTunnelDomains));
    return {};
}

} // namespace

extern "C" {

void KorvanFreeString(char *text)
{
    std::free(text);
}

char *KorvanStartTunnel(const char *configJson)
{
    return guarded([&] { return startSession(configJson, Session::Mode::Proxy); });
}

char *KorvanStartDesktopVPN(const char *configJson)
{
    return guarded([&] { return startSession(configJson, Session::Mode::SystemWide); });
}

char *KorvanStopTunnel(void)
{
    return guarded([]() -> std::string {
        std::lock_guard lifecycle(core().lifecycle);
        const Faults faults = currentFaults();
        const bool running = currentSession() != nullptr;
        if (running && faults.stopDelayMs) {
            core().phase = Phase::Disconnecting;
            sleepMs(faults.stopDelayMs);
        }
        if (faults.stopError) {
            core().phase = running ? Phase::Connected : Phase::Disconnected;
            coreLog("stop failed: " + *faults.stopError);
            return *faults.stopError;
        }
        std::shared_ptr<Session> session;
        {
            std::lock_guard lock(core().sessionMutex);
            session = std::move(core().session);
            core().session.reset();
        }
        if (!session)
            return {};
        core().phase = Phase::Disconnecting;
        const auto stats = session->stats();
        session->stop();
        core().phase = Phase::Disconnected;
        coreLog("stopped: " + std::to_string(stats["bytes_up"].get<uint64_t>()) + " bytes up, " +
                std::to_string(stats["bytes_down"].get<uint64_t>()) + " bytes down");
        return {};
    });
}

int KorvanIsRunning(void)
{
    return guardedInt([] {
        sleepMs(currentFaults().runningDelayMs);
        return currentSession() ? 1 : 0;
    });
}

char *KorvanGetStats(void)
{
    return guarded([]() -> std::string {
        const Faults faults = currentFaults();
        sleepMs(faults.statsDelayMs);
        if (faults.statsOverride)
            return *faults.statsOverride;
        const auto session = currentSession();
        return session ? session->stats().dump() : "{}";
    });
}

char *KorvanGetConnectionState(void)
{
    return guarded([]() -> std::string {
        const Faults faults = currentFaults();
        sleepMs(faults.stateDelayMs);
        if (faults.connectionStateOverride)
            return *faults.connectionStateOverride;
        return phaseWord(core().phase.load());
    });
}

char *KorvanGetListenAddr(void)
{
    return guarded([]() -> std::string {
        sleepMs(currentFaults().stateDelayMs);
        const auto session = currentSession();
        return session ? session->listenAddress() : "";
    });
}

char *KorvanSetKillSwitch(int enabled)
{
    return guarded([&]() -> std::string {
        const Faults faults = currentFaults();
        sleepMs(faults.killSwitchDelayMs);
        const auto session = currentSession();
        if (!session)
            return "no tunnel session is running";
        if (enabled && faults.killSwitchError) {
            session->setKillSwitch(true, false, *faults.killSwitchError);
            coreLog("kill switch could not be armed: " + *faults.killSwitchError);
            return *faults.killSwitchError;
        }
        session->setKillSwitch(enabled != 0, enabled != 0, "");
        coreLog(enabled ? "kill switch armed" : "kill switch off");
        return {};
    });
}

char *KorvanSetDNSUpstream(const char *upstream)
{
    return guarded([&]() -> std::string {
        const Faults faults = currentFaults();
        sleepMs(faults.dnsDelayMs);
        if (faults.dnsError)
            return *faults.dnsError;
        std::string error;
        const auto text = readArgument(upstream, "DNS upstream", error);
        if (!text)
            return error;
        if (!parseIpPort(*text, error))
            return "invalid DNS upstream: " + error;
        const auto session = currentSession();
        if (!session)
            return "no tunnel session is running";
        session->setDnsUpstream(*text);
        coreLog("DNS upstream set to " + *text);
        return {};
    });
}

char *KorvanUpdateSplitTunnel(const char *cidrsJson, const char *domainsJson)
{
    return guarded([&]() -> std::string {
        sleepMs(currentFaults().splitDelayMs);
        std::string error;
        const auto cidrText = readArgument(cidrsJson, "CIDR list", error);
        if (!cidrText)
            return error;
        const auto domainText = readArgument(domainsJson, "domain list", error);
        if (!domainText)
            return error;
        const json cidrDoc = json::parse(*cidrText, nullptr, false);
        const json domainDoc = json::parse(*domainText, nullptr, false);
        const auto cidrs = parseTextArray(cidrDoc, "excluded CIDRs", isValidCidr, error);
        if (!cidrs)
            return error;
        const auto domains = parseTextArray(domainDoc, "excluded domains", isValidDomain, error);
        if (!domains)
            return error;
        {
            std::lock_guard lock(core().splitMutex);
            core().splitCidrs = *cidrs;
            core().splitDomains = *domains;
        }
        coreLog("split tunnel exclusions: CIDRs: " + joined(*cidrs) +
                "; domains: " + joined(*domains));
        return {};
    });
}

} // extern "C"
