/*
 * Reads fault settings from a JSON file named by KORVAN_CORE_FAULTS and turns them into the Faults
 * value that the exports consult on each call. currentFaults rereads the file every time, so edits
 * take effect without a restart. A missing variable, an unreadable file, malformed JSON or a
 * non-object document all yield default Faults. The key readers skip a key whose type or range is
 * wrong, leaving only that setting unset instead of rejecting the whole document.
 */
#include "faults.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace kc {

namespace {

// Only a JSON string counts; a number or null under the key leaves the setting unset.
std::optional<std::string> textKey(const nlohmann::json &doc, const char *key)
{
    const auto it = doc.find(key);
    if (it == doc.end() || !it->is_string())
        return std::nullopt;
    return it->get<std::string>();
}

// Accepts integers from 0 to 600000. Values such as 600001, -1 or 1.5 give nullopt.
std::optional<int> intValue(const nlohmann::json &value)
{
    if (!value.is_number_integer())
        return std::nullopt;
    const auto number = value.get<int64_t>();
    if (number < 0 || number > 600000)
        return std::nullopt;
    return static_cast<int>(number);
}

std::optional<int> intKey(const nlohmann::json &doc, const char *key)
{
    const auto it = doc.find(key);
    return it == doc.end() ? std::nullopt : intValue(*it);
}

// Accepts any non-negative 64-bit integer with no upper bound. Negatives and non-integers give
// nullopt.
std::optional<int64_t> bigKey(const nlohmann::json &doc, const char *key)
{
    const auto it = doc.find(key);
    if (it == doc.end() || !it->is_number_integer())
        return std::nullopt;
    const auto number = it->get<int64_t>();
    return number < 0 ? std::nullopt : std::optional(number);
}

// True only for a JSON true; a missing key, false or a non-boolean all give false.
bool flagKey(const nlohmann::json &doc, const char *key)
{
    const auto it = doc.find(key);
    return it != doc.end() && it->is_boolean() && it->get<bool>();
}

} // namespace

Faults parseFaults(const std::string &text)
{
    Faults faults;
    // With exceptions disabled, malformed text becomes a discarded value, which is not an object,
    // so the defaults are returned.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object())
        return faults;
    faults.startDelayMs = intKey(doc, "start_delay_ms");
    // Left at its default unless the value is a boolean.
    if (const auto it = doc.find("start_delay_unlocked"); it != doc.end() && it->is_boolean())
        faults.startDelayUnlocked = it->get<bool>();
    faults.startError = textKey(doc, "start_error");
    faults.stopDelayMs = intKey(doc, "stop_delay_ms");
    faults.stopError = textKey(doc, "stop_error");
    faults.killSwitchError = textKey(doc, "kill_switch_error");
    faults.killSwitchDelayMs = intKey(doc, "kill_switch_delay_ms");
    faults.statsOverride = textKey(doc, "stats_override");
    faults.connectionStateOverride = textKey(doc, "connection_state_override");
    faults.testLatencyMs = intKey(doc, "test_latency_ms");
    // Each entry is checked on its own: {"a:1": 20, "b:1": -5} keeps only "a:1".
    if (const auto it = doc.find("test_latency_by_server"); it != doc.end() && it->is_object()) {
        for (const auto &[server, value] : it->items())
            if (const auto ms = intValue(value))
                faults.testLatencyByServer[server] = *ms;
    }
    // Three cases: absent sets neither field; null sets only testErrorPresent; a string sets both.
    // Any other type is treated as absent.
    if (const auto it = doc.find("test_error"); it != doc.end()) {
        if (it->is_null()) {
            faults.testErrorPresent = true;
        } else if (it->is_string()) {
            faults.testErrorPresent = true;
            faults.testError = it->get<std::string>();
        }
    }
    faults.recoverError = textKey(doc, "recover_error");
    faults.recoverDelayMs = intKey(doc, "recover_delay_ms");
    faults.statsDelayMs = intKey(doc, "stats_delay_ms");
    faults.runningDelayMs = intKey(doc, "running_delay_ms");
    faults.dnsError = textKey(doc, "dns_error");
    faults.autostartError = textKey(doc, "autostart_error");
    faults.testDelayMs = intKey(doc, "test_delay_ms");
    faults.dnsDelayMs = intKey(doc, "dns_delay_ms");
    faults.autostartDelayMs = intKey(doc, "autostart_delay_ms");
    faults.stateDelayMs = intKey(doc, "state_delay_ms");
    faults.splitDelayMs = intKey(doc, "split_delay_ms");
    faults.policyDelayMs = intKey(doc, "policy_delay_ms");
    faults.socksRefuseGreeting = flagKey(doc, "socks_refuse_greeting");
    faults.socksConnectReply = intKey(doc, "socks_connect_reply");
    // A reply code must fit in one byte, so values above 255 are dropped; intValue has already
    // removed negatives.
    if (faults.socksConnectReply && *faults.socksConnectReply > 255)
        faults.socksConnectReply.reset();
    faults.socksBoundAddress = textKey(doc, "socks_bound_address");
    faults.echoBurst = intKey(doc, "measure_echo_burst");
    faults.echoCloseAfter = intKey(doc, "measure_echo_close_after");
    faults.echoSilent = flagKey(doc, "measure_echo_silent");
    faults.downloadStallAfter = bigKey(doc, "measure_download_stall_after");
    faults.uploadNoCount = flagKey(doc, "measure_upload_no_count");
    faults.uploadCount = bigKey(doc, "measure_upload_count");
    faults.downloadBitsPerSecond = bigKey(doc, "measure_download_bps");
    faults.uploadBitsPerSecond = bigKey(doc, "measure_upload_bps");
    // Comparing the optional with 0 is true only when it holds zero, so a zero rate becomes unset
    // rather than a rate of zero.
    if (faults.downloadBitsPerSecond == 0)
        faults.downloadBitsPerSecond.reset();
    if (faults.uploadBitsPerSecond == 0)
        faults.uploadBitsPerSecond.reset();
    return faults;
}

Faults currentFaults()
{
    const char *path = std::getenv("KORVAN_CORE_FAULTS");
    // An empty variable counts as unset.
    if (!path || !*path)
        return {};
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::ostringstream content;
    // The whole file is read into memory before parsing.
    content << in.rdbuf();
    return parseFaults(content.str());
}

} // namespace kc
