// The C boundary of the core. Every export catches everything: a caller gets a text, never an
// exception or a crash, whatever it passes.
#include "korvan_core.h"

#include "autostart.h"
#include "connectiontest.h"
#include "corelog.h"
#include "faults.h"
#include "policy.h"
#include "session.h"
#include "textutil.h"
#include "tunnelconfig.h"

#include <atomic>
#include <mutex>
#include <thread>

using namespace kc;
using nlohmann::json;

namespace {

// The phase is reported to callers as a word by KorvanGetConnectionState. Start and stop set it,
// and any thread may read it without a lock through the atomic.
enum class Phase { Disconnected, Connecting, Connected, Disconnecting };

// Process-wide state shared by every export. lifecycle is held through a whole start or stop,
// while sessionMutex guards only the session pointer, so readers such as KorvanIsRunning or
// KorvanGetStats never wait behind a slow start or stop.
struct CoreState {
    std::mutex lifecycle; // serialises start and stop
    std::mutex sessionMutex;
    std::shared_ptr<Session> session;
    std::atomic<Phase> phase{Phase::Disconnected};
    PolicyEngine policy;
    std::mutex splitMutex;
    // Copied from the configuration on a successful start and replaced by KorvanUpdateSplitTunnel,
    // always under splitMutex.
    std::vector<std::string> splitCidrs;
    std::vector<std::string> splitDomains;
};

CoreState &core()
{
    // Created on the first call into any export, with thread-safe initialisation of the
    // function-local static.
    static CoreState state;
    return state;
}

// Returns a shared_ptr copy, so a caller can keep using the session even if a stop clears
// core().session meanwhile. The session lives until the last copy is dropped.
std::shared_ptr<Session> currentSession()
{
    std::lock_guard lock(core().sessionMutex);
    return core().session;
}

const char *phaseWord(Phase phase)
{
    switch (phase) {
    case Phase::Connecting:
        return "connecting";
    case Phase::Connected:
        return "connected";
    case Phase::Disconnecting:
        return "disconnecting";
    case Phase::Disconnected:
        break;
    }
    return "disconnected";
}

// Converts the body's text to a C string through toCString, with empty text standing for success.
// Any exception becomes an "internal error" text instead of crossing the C boundary.
template <typename F> char *guarded(F &&body)
{
    try {
        return toCString(body());
    } catch (const std::exception &e) {
        return toCString(std::string("internal error: ") + e.what());
    } catch (...) {
        return toCString("internal error");
    }
}

// Integer exports answer 0 on any exception, which reads the same as "no".
template <typename F> int guardedInt(F &&body)
{
    try {
        return body();
    } catch (...) {
        return 0;
    }
}

// An absent, zero or negative delay does not sleep at all.
void sleepMs(const std::optional<int> &ms)
{
    if (ms && *ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(*ms));
}

std::string joined(const std::vector<std::string> &items)
{
    std::string out;
    for (const auto &item : items)
        out += (out.empty() ? "" : ", ") + item;
    return out.empty() ? "none" : out;
}

// Starts a session in the given mode and publishes it as the current one. The argument is read
// before any lock; the lifecycle lock then makes the already-running check and the publication
// atomic with respect to other starts and stops. The phase moves from Connecting to Connected, and
// every failure returns it to Disconnected. Returns empty text on success, else the error, which
// is also logged.
std::string startSession(const char *configJson, Session::Mode mode)
{
    const char *name = mode == Session::Mode::Proxy ? "proxy" : "system-wide";
    std::string error;
    const auto text = readArgument(configJson, "configuration", error);
    if (!text)
        return error;
    Faults faults = currentFaults();
    // With startDelayUnlocked the delay is slept before taking lifecycle, so other exports keep
    // running and see "connecting" during it.
    if (faults.startDelayMs && faults.startDelayUnlocked) {
        // Outside the lock: a stop called meanwhile runs at once and finds nothing to stop.
        core().phase = Phase::Connecting;
        sleepMs(faults.startDelayMs);
        // Cleared so the locked delay below is not slept a second time.
        faults.startDelayMs.reset();
    }
    std::lock_guard lifecycle(core().lifecycle);
    // Checked under lifecycle, so when two starts race only one can pass; the other returns this
    // text.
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
    // Session::start may take a while; pollers see "connecting" during it.
    std::shared_ptr<Session> session = Session::start(*config, mode, error);
    if (!session) {
        core().phase = Phase::Disconnected;
        coreLog(std::string("start (") + name + ") failed: " + error);
        return error;
    }
    {
        // The split lists are stored before the session is published, so anyone who finds the
        // session also finds its lists.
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

// On failure the reply is {"latency_ms": -1, "error": text}; on success it is {"latency_ms": n}.
json testResult(const ConnectionTestOutcome &outcome, const Faults &faults)
{
    if (!outcome.error.empty())
        return {{"latency_ms", -1}, {"error", outcome.error}};
    // A non-empty injected testError never arrives here as a success, because runConnectionTest
    // already turned it into a failure.
    json result = {{"latency_ms", outcome.latencyMs}};
    // A success carries no "error" unless a test asks for a null or empty one.
    if (faults.testErrorPresent)
        result["error"] = faults.testError ? json(*faults.testError) : json(nullptr);
    return result;
}

// One bound for a real test, covering resolution, connect and handshake together.
constexpr auto testLimit = std::chrono::seconds(5);

// Arguments are read in order and reading stops at the first that fails, so error holds the first
// bad argument's message. Only the full test reads transport and psk; the short test keeps them as
// empty strings so the presence check passes. Outcomes are decided in this order: a bad argument,
// an injected error, obfs without a key, an injected per-server latency, an injected global
// latency, and only then a real TLS test.
std::string runConnectionTest(const char *server, const char *sni, const char *fingerprint,
                              const char *transport, const char *psk, bool full)
{
    const Faults faults = currentFaults();
    ConnectionTestOutcome outcome;
    std::string error;
    const auto serverText = readArgument(server, "server", error);
    const auto sniText = serverText ? readArgument(sni, "SNI host name", error) : std::nullopt;
    const auto fingerprintText =
        sniText ? readArgument(fingerprint, "TLS fingerprint", error) : std::nullopt;
    std::optional<std::string> transportText = "";
    std::optional<std::string> pskText = "";
    if (full && fingerprintText) {
        transportText = readArgument(transport, "transport", error);
        pskText = transportText ? readArgument(psk, "pre-shared key", error) : std::nullopt;
    }
    if (!serverText || !sniText || !fingerprintText || !transportText || !pskText) {
        outcome.error = error;
    } else if (faults.testError && !faults.testError->empty()) {
        outcome.error = *faults.testError;
    } else if (*transportText == "obfs" && pskText->empty()) {
        outcome.error = "transport \"obfs\" needs a pre-shared key";
    } else if (const auto it = faults.testLatencyByServer.find(*serverText);
               it != faults.testLatencyByServer.end()) {
        outcome.latencyMs = it->second;
    } else if (faults.testLatencyMs) {
        outcome.latencyMs = *faults.testLatencyMs;
    } else {
        outcome = testTlsConnection(*serverText, *sniText, testLimit);
    }
    return testResult(outcome, faults).dump();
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

// Stop holds lifecycle for its whole run, so it waits for any locked start and never overlaps one.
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
            // An injected stop error leaves the session in place and restores the phase it had
            // before the delay.
            core().phase = running ? Phase::Connected : Phase::Disconnected;
            coreLog("stop failed: " + *faults.stopError);
            return *faults.stopError;
        }
        std::shared_ptr<Session> session;
        {
            std::lock_guard lock(core().sessionMutex);
            // The session is moved out under sessionMutex, so other exports stop seeing it before
            // the slow stop begins. Any call still holding a copy keeps it alive.
            session = std::move(core().session);
            core().session.reset();
        }
        // With nothing running, stop succeeds with empty text, so repeated stops are harmless.
        if (!session)
            return {};
        core().phase = Phase::Disconnecting;
        // Stats are read before stop, so the logged byte counts are the session's final totals.
        const auto stats = session->stats();
        session->stop();
        core().phase = Phase::Disconnected;
        coreLog("stopped: " + std::to_string(stats["bytes_up"].get<uint64_t>()) + " bytes up, " +
                std::to_string(stats["bytes_down"].get<uint64_t>()) + " bytes down");
        return {};
    });
}

// Reports whether a session is published, not the phase: during a start this stays 0 until the
// session is stored.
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
        // The override text is returned as is, without being parsed.
        if (faults.statsOverride)
            return *faults.statsOverride;
        const auto session = currentSession();
        // "{}" when no session is running.
        return session ? session->stats().dump() : "{}";
    });
}

char *KorvanGetConnectionState(void)
{
    return guarded([]() -> std::string {
        const Faults faults = currentFaults();
        if (faults.connectionStateOverride)
            return *faults.connectionStateOverride;
        return phaseWord(core().phase.load());
    });
}

char *KorvanGetListenAddr(void)
{
    return guarded([]() -> std::string {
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
        // Only arming fails under an injected error; disarming always proceeds. In the failure
        // case the session still receives the request together with the error text.
        if (enabled && faults.killSwitchError) {
            session->setKillSwitch(true, false, *faults.killSwitchError);
            coreLog("kill switch could not be armed: " + *faults.killSwitchError);
            return *faults.killSwitchError;
        }
        // Any nonzero value arms.
        session->setKillSwitch(enabled != 0, enabled != 0, "");
        coreLog(enabled ? "kill switch armed" : "kill switch off");
        return {};
    });
}

char *KorvanSetDNSUpstream(const char *upstream)
{
    return guarded([&]() -> std::string {
        const Faults faults = currentFaults();
        // The injected DNS error comes before any argument check.
        if (faults.dnsError)
            return *faults.dnsError;
        std::string error;
        const auto text = readArgument(upstream, "DNS upstream", error);
        if (!text)
            return error;
        // Validated before the session lookup, so a malformed value is reported even when nothing
        // is running.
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
        std::string error;
        const auto cidrText = readArgument(cidrsJson, "CIDR list", error);
        if (!cidrText)
            return error;
        const auto domainText = readArgument(domainsJson, "domain list", error);
        if (!domainText)
            return error;
        // With exceptions disabled, malformed JSON yields a discarded value instead of throwing,
        // and parseTextArray's checks then reject it.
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

char *KorvanTestConnection(const char *server, const char *sni, const char *fingerprint)
{
    return guarded(
        [&] { return runConnectionTest(server, sni, fingerprint, nullptr, nullptr, false); });
}

char *KorvanTestConnectionFull(const char *server, const char *sni, const char *fingerprint,
                               const char *transport, const char *psk)
{
    return guarded(
        [&] { return runConnectionTest(server, sni, fingerprint, transport, psk, true); });
}

char *KorvanRecoverNetworking(void)
{
    return guarded([]() -> std::string {
        const Faults faults = currentFaults();
        sleepMs(faults.recoverDelayMs);
        if (faults.recoverError) {
            coreLog("recover networking failed: " + *faults.recoverError);
            return *faults.recoverError;
        }
        // Nothing else is done on success.
        coreLog("recover networking: nothing to undo (no route, DNS or firewall setting is ever "
                "changed)");
        return {};
    });
}

char *KorvanInstallAutostart(const char *arguments)
{
    return guarded([&]() -> std::string {
        std::string error;
        if (!readArgument(arguments, "autostart arguments", error))
            return error;
        const Faults faults = currentFaults();
        // The injected error stops the install before currentExecutable or any file is touched,
        // and it is not logged.
        if (faults.autostartError)
            return *faults.autostartError;
        error = installAutostart(currentExecutable());
        coreLog(error.empty() ? "autostart installed" : "autostart install failed: " + error);
        return error;
    });
}

char *KorvanUninstallAutostart(void)
{
    return guarded([]() -> std::string {
        const Faults faults = currentFaults();
        if (faults.autostartError)
            return *faults.autostartError;
        const std::string error = uninstallAutostart();
        coreLog(error.empty() ? "autostart removed" : "autostart removal failed: " + error);
        return error;
    });
}

int KorvanIsAutostartInstalled(void)
{
    // An exception counts as not installed.
    return guardedInt([] { return isAutostartInstalled() ? 1 : 0; });
}

char *KorvanGetPolicyStatus(void)
{
    return guarded([] { return core().policy.statusJson(); });
}

char *KorvanSetPolicyCategoryEnabled(const char *code, int enabled)
{
    return guarded([&]() -> std::string {
        std::string error;
        const auto text = readArgument(code, "category code", error);
        if (!text)
            return error;
        // An empty result means the engine accepted the change; only accepted changes are logged.
        error = core().policy.setCategoryEnabled(*text, enabled != 0);
        if (error.empty())
            coreLog("policy category " + *text + (enabled ? " enabled" : " disabled"));
        return error;
    });
}

char *KorvanSetUserPolicyOverlay(int disabled, const char *overlayJson)
{
    return guarded([&]() -> std::string {
        std::string error;
        const auto text = readArgument(overlayJson, "policy overlay", error);
        if (!text)
            return error;
        // overlaySize is read after the call, so the log shows the size of the overlay just
        // accepted.
        error = core().policy.setUserOverlay(disabled != 0, *text);
        if (error.empty())
            coreLog("policy overlay: " + std::to_string(core().policy.overlaySize()) +
                    " items, policy " + (disabled ? "disabled" : "enabled"));
        else
            coreLog("policy overlay rejected: " + error);
        return error;
    });
}

} // extern "C"
