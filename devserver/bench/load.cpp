// Load generator for the dev server (loopback only, bounded in time): concurrent sign-ins,
// configuration fetches with ETag revalidation and policy writes, and open event streams.
// Prints figures and exits non-zero on any failed request or lost write.

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {

// Shared by every worker thread. The counters are atomic, while the latency vectors are appended
// to only under the mutex, once per thread after its loop ends.
struct Stats {
    std::mutex mutex;
    std::vector<double> signInMs, configMs;
    std::atomic<long> signIns{0}, configs{0}, notModified{0}, writes{0}, events{0}, failures{0};
    void fail(const std::string &what)
    {
        // The post-increment compares the old count, so only the first ten failures are printed,
        // while every failure is still counted toward the exit status.
        if (failures++ < 10)
            std::cerr << "load: failed: " << what << "\n";
    }
};

// These device fields are merged into both the register and the login bodies. The id is the
// worker's tag, so each account always signs in as the same device.
json deviceBody(const std::string &id)
{
    return {{"device_label", "Windows"},
            {"device_id", id},
            {"platform", "windows"},
            {"hw_id_kind", "cookie"}};
}

double msSince(Clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// Takes the vector by value and sorts the copy. The index is p times the size, capped at the last
// element: with 200 samples, p = 0.99 gives index 198, and p = 1.0 gives 200, capped to 199, which
// is the maximum.
double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size())))];
}

struct Account {
    std::string email, password = "load-test-1", access;
};

bool registerAccount(int port, Account &a, const std::string &tag, Stats &stats)
{
    httplib::Client cli("127.0.0.1", port);
    // The tag keeps the workers of one run apart, and the process id makes the addresses differ
    // between runs against the same database.
    a.email = tag + "-" + std::to_string(::getpid()) + "@load.korvan.test";
    json body = {
        {"email", a.email}, {"password", a.password}, {"language", "en"}, {"referral_code", ""}};
    body.update(deviceBody(tag));
    auto r = cli.Post("/api/v1/auth/register", body.dump(), "application/json");
    // Any answer but 201 counts as a failure, and the caller sees it through stats.failures.
    if (!r || r->status != 201) {
        stats.fail("register " + tag + ": " + (r ? std::to_string(r->status) : "no answer"));
        return false;
    }
    a.access = json::parse(r->body)["access_token"];
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    int port = 0, seconds = 20, signInWorkers = 8, fetchers = 8, streams = 32;
    // Options come in flag-value pairs. An unknown flag is skipped along with its value, a
    // trailing flag without a value is ignored, and atoi turns a non-number into 0, which each
    // clamp raises to its lower bound.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        int v = std::atoi(argv[i + 1]);
        if (a == "--port")
            port = v;
        else if (a == "--seconds")
            seconds = std::clamp(v, 1, 600);
        else if (a == "--signins")
            signInWorkers = std::clamp(v, 0, 256);
        else if (a == "--fetchers")
            fetchers = std::clamp(v, 1, 256);
        else if (a == "--streams")
            streams = std::clamp(v, 0, 1024);
    }
    if (port <= 0) {
        std::cerr << "usage: korvan-devserver-load --port N [--seconds S] [--signins N] "
                     "[--fetchers N] [--streams N]\n";
        return 2;
    }
    Stats stats;
    std::vector<Account> signInAccounts(signInWorkers), fetchAccounts(fetchers);
    // Accounts are registered one after another before the deadline is set, so registration does
    // not shorten the measured window. Any registration failure ends the run with status 1 before
    // the load starts.
    for (int i = 0; i < signInWorkers; ++i)
        registerAccount(port, signInAccounts[i], "signin" + std::to_string(i), stats);
    for (int i = 0; i < fetchers; ++i)
        registerAccount(port, fetchAccounts[i], "fetch" + std::to_string(i), stats);
    if (stats.failures)
        return 1;

    auto deadline = Clock::now() + std::chrono::seconds(seconds);
    std::vector<std::thread> threads;
    // Holds one slot per fetcher, written only by that fetcher's thread and read after all threads
    // are joined; -1 means no write succeeded.
    std::vector<long> lastWritten(fetchers, -1);

    for (int s = 0; s < streams; ++s) {
        threads.emplace_back([&, s] {
            // Streams are spread round-robin over the fetchers' accounts, so they watch the
            // accounts whose policies the fetchers write. fetchers is clamped to at least 1, so
            // the modulo is always defined.
            const auto &acc = fetchAccounts[s % fetchers];
            httplib::Client cli("127.0.0.1", port);
            cli.set_read_timeout(5, 0);
            std::string pending;
            auto r = cli.Get(
                "/api/v1/me/config/stream",
                {{"Authorization", "Bearer " + acc.access}, {"Accept", "text/event-stream"}},
                [&](const httplib::Response &res) {
                    if (res.status != 200)
                        stats.fail("stream status " + std::to_string(res.status));
                    return res.status == 200;
                },
                [&](const char *data, size_t n) {
                    // Chunks may split or join lines, so bytes gather in pending and only complete
                    // lines are examined. A line starting with "event:" counts as one event, and a
                    // partial tail stays for the next chunk.
                    pending.append(data, n);
                    for (auto p = pending.find('\n'); p != std::string::npos;
                         p = pending.find('\n')) {
                        if (pending.compare(0, 6, "event:") == 0)
                            ++stats.events;
                        pending.erase(0, p + 1);
                    }
                    // Returning false stops the transfer, which is how each stream closes at the
                    // deadline.
                    return Clock::now() < deadline;
                });
            // Ended by our own receiver at the deadline: httplib reports that as canceled.
            if (!r && r.error() != httplib::Error::Canceled)
                stats.fail("stream ended early: " + httplib::to_string(r.error()));
        });
    }
    for (int w = 0; w < signInWorkers; ++w) {
        threads.emplace_back([&, w] {
            httplib::Client cli("127.0.0.1", port);
            cli.set_read_timeout(15, 0); // the client's own limit for an answer's headers
            const auto &acc = signInAccounts[w];
            json body = {{"email", acc.email}, {"password", acc.password}, {"language", "en"}};
            body.update(deviceBody("signin" + std::to_string(w)));
            std::vector<double> times;
            while (Clock::now() < deadline) {
                auto t = Clock::now();
                auto r = cli.Post("/api/v1/auth/login", body.dump(), "application/json");
                // The time is recorded before the status is checked, so failed and slow attempts
                // count in the latency figures too.
                times.push_back(msSince(t));
                if (!r || r->status != 200) {
                    stats.fail("login: " +
                               (r ? std::to_string(r->status) : httplib::to_string(r.error())) +
                               " after " + std::to_string(int(times.back())) + " ms");
                    // There is no pause after a failure, so the loop retries at once until the
                    // deadline.
                    continue;
                }
                ++stats.signIns;
                // End the session again so the account's session list stays small.
                auto refresh = json::parse(r->body)["refresh_token"].get<std::string>();
                cli.Post("/api/v1/auth/logout", json{{"refresh_token", refresh}}.dump(),
                         "application/json");
            }
            std::lock_guard l(stats.mutex);
            stats.signInMs.insert(stats.signInMs.end(), times.begin(), times.end());
        });
    }
    for (int f = 0; f < fetchers; ++f) {
        threads.emplace_back([&, f] {
            httplib::Client cli("127.0.0.1", port);
            cli.set_read_timeout(15, 0);
            const auto &acc = fetchAccounts[f];
            httplib::Headers auth = {{"Authorization", "Bearer " + acc.access}};
            std::string etag;
            std::vector<double> times;
            for (long i = 0; Clock::now() < deadline; ++i) {
                // Every tenth iteration (i = 9, 19, 29, ...) writes the policy instead of
                // fetching. The overlay value carries i, as in "w19.load.test", so the final check
                // can tell which write the server kept.
                if (i % 10 == 9) {
                    json overlay = {{{"type", "domain_suffix"},
                                     {"value", "w" + std::to_string(i) + ".load.test"},
                                     {"action", "bypass"}}};
                    auto r = cli.Put(
                        "/api/v1/me/policy", auth,
                        json{{"override_profile", ""}, {"disabled", false}, {"overlay", overlay}}
                            .dump(),
                        "application/json");
                    if (!r || r->status != 204)
                        stats.fail("policy write: " + (r ? std::to_string(r->status) + " " + r->body
                                                         : httplib::to_string(r.error())));
                    else {
                        ++stats.writes;
                        lastWritten[f] = i;
                    }
                    // A write iteration takes no latency sample.
                    continue;
                }
                auto headers = auth;
                // Once a tag is known the request is conditional, so an unchanged document can
                // come back as 304.
                if (!etag.empty())
                    headers.emplace("If-None-Match", etag);
                auto t = Clock::now();
                auto r = cli.Get("/api/v1/me/config", headers);
                times.push_back(msSince(t));
                if (!r || (r->status != 200 && r->status != 304)) {
                    stats.fail("config: " +
                               (r ? std::to_string(r->status) : httplib::to_string(r.error())));
                    continue;
                }
                ++stats.configs;
                if (r->status == 304)
                    ++stats.notModified;
                // The tag is taken from every 200 or 304 answer. If an answer carries no ETag the
                // tag becomes empty, and the next fetch is unconditional.
                etag = r->get_header_value("ETag");
            }
            std::lock_guard l(stats.mutex);
            stats.configMs.insert(stats.configMs.end(), times.begin(), times.end());
        });
    }
    for (auto &t : threads)
        t.join();

    // Every account's last write must be what the server holds now.
    long lost = 0;
    // Sends one request per fetcher with at least one successful write. A missing answer, a
    // non-200 status or a first overlay entry other than the last written value counts as one lost
    // write.
    for (int f = 0; f < fetchers; ++f) {
        if (lastWritten[f] < 0)
            continue;
        httplib::Client cli("127.0.0.1", port);
        auto r =
            cli.Get("/api/v1/me/policy", {{"Authorization", "Bearer " + fetchAccounts[f].access}});
        auto want = "w" + std::to_string(lastWritten[f]) + ".load.test";
        if (!r || r->status != 200 || json::parse(r->body)["overlay"][0]["value"] != want)
            ++lost;
    }
    if (streams > 0 && stats.events == 0)
        stats.fail("no event reached any stream");

    std::printf("load_seconds %d\n", seconds);
    std::printf("load_concurrency signin=%d config=%d streams=%d\n", signInWorkers, fetchers,
                streams);
    // Rates divide by the configured seconds, not by the measured elapsed time; percentile 1.0
    // gives the maximum.
    std::printf("signin_total %ld (%.1f/s) p50_ms %.1f p99_ms %.1f max_ms %.1f\n",
                stats.signIns.load(), double(stats.signIns) / seconds,
                percentile(stats.signInMs, 0.5), percentile(stats.signInMs, 0.99),
                percentile(stats.signInMs, 1.0));
    std::printf("config_total %ld (%.1f/s, %ld not modified) p50_ms %.2f p99_ms %.2f\n",
                stats.configs.load(), double(stats.configs) / seconds, stats.notModified.load(),
                percentile(stats.configMs, 0.5), percentile(stats.configMs, 0.99));
    std::printf("policy_writes %ld lost_writes %ld\n", stats.writes.load(), lost);
    std::printf("stream_events %ld\n", stats.events.load());
    std::printf("failed_requests %ld\n", stats.failures.load());
    return stats.failures == 0 && lost == 0 ? 0 : 1;
}
