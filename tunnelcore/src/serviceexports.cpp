// The C boundary of the core: connection tests, network recovery, autostart and policy. Every
// export catches everything: a caller gets a text, never an exception or a crash, whatever it
// passes.
#include "korvan_core.h"

#include "autostart.h"
#include "connectiontest.h"
#include "corelog.h"
#include "exportstate.h"
#include "faults.h"

using namespace kc;
using namespace kc::exports;
using nlohmann::json;

namespace {

json testResult(const ConnectionTestOutcome &outcome, const Faults &faults)
{
    if (!outcome.error.empty())
        return {{"latency_ms", -1}, {"error", outcome.error}};
    json result = {{"latency_ms", outcome.latencyMs}};
    // A success carries no "error" unless a test asks for a null or empty one.
    if (faults.testErrorPresent)
        result["error"] = faults.testError ? json(*faults.testError) : json(nullptr);
    return result;
}

constexpr auto testLimit = std::chrono::seconds(5);

std::string runConnectionTest(const char *server, const char *sni, const char *fingerprint,
                              const char *transport, const char *psk, bool full)
{
    const Faults faults = currentFaults();
    sleepMs(faults.testDelayMs);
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
        sleepMs(faults.autostartDelayMs);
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
        sleepMs(faults.autostartDelayMs);
        if (faults.autostartError)
            return *faults.autostartError;
        const std::string error = uninstallAutostart();
        coreLog(error.empty() ? "autostart removed" : "autostart removal failed: " + error);
        return error;
    });
}

int KorvanIsAutostartInstalled(void)
{
    return guardedInt([] {
        sleepMs(currentFaults().autostartDelayMs);
        return isAutostartInstalled() ? 1 : 0;
    });
}

char *KorvanGetPolicyStatus(void)
{
    return guarded([] {
        sleepMs(currentFaults().policyDelayMs);
        return core().policy.statusJson();
    });
}

char *KorvanSetPolicyCategoryEnabled(const char *code, int enabled)
{
    return guarded([&]() -> std::string {
        sleepMs(currentFaults().policyDelayMs);
        std::string error;
        const auto text = readArgument(code, "category code", error);
        if (!text)
            return error;
        error = core().policy.setCategoryEnabled(*text, enabled != 0);
        if (error.empty())
            coreLog("policy category " + *text + (enabled ? " enabled" : " disabled"));
        return error;
    });
}

char *KorvanSetUserPolicyOverlay(int disabled, const char *overlayJson)
{
    return guarded([&]() -> std::string {
        sleepMs(currentFaults().policyDelayMs);
        std::string error;
        const auto text = readArgument(overlayJson, "policy overlay", error);
        if (!text)
            return error;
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
