#pragma once
// What every route handler shares: options, database, clock, events, faults, node ports.

#include "db.h"
#include "events.h"
#include "faults.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace devserver {

class NodeListeners;

struct Options {
    int port = 8787;
    std::string dbPath;
    bool seedDemo = false;
    int seedServers = 0; // generated servers to add

    std::string adminToken;      // empty: admin interface off
    int accessTtl = 900;         // seconds
    int refreshTtl = 30 * 86400; // seconds
    int qrTtl = 120;             // seconds
    int qrStartLimit = 10;       // per client address and minute
    int qrApproveLimit = 10;     // per account and minute
    int handoffTtl = 300;        // default lifetime of minted hand-off tokens
    int keepAliveMs = 15000;     // comment line on idle event streams
    int threads = 256;           // open event streams each hold one
    std::size_t maxBody = 1 << 20;
    std::string googleTokensFile; // empty: Google sign-in answers 503
    bool nodes = true;            // run the TLS node listeners
    bool quiet = false;
    std::function<std::int64_t()> clock; // Unix seconds; the system clock when empty
};

struct GoogleIdentity {
    std::string subject;
    std::string email;
};

struct Context {
    Options options;
    std::unique_ptr<Db> db;
    ConfigEvents events;
    Faults faults;
    std::map<std::string, GoogleIdentity> googleTokens; // accepted id tokens
    bool googleEnabled = false;

    std::mutex portsMutex;
    std::map<std::string, int> nodePorts; // server id -> loopback TLS port
    NodeListeners *nodes = nullptr;       // while they run

    std::atomic<int> openStreams{0};

    std::mutex requestsMutex;
    std::map<std::string, std::int64_t> requestCounts; // "GET /api/v1/me/config" -> seen

    std::mutex rateMutex;
    std::map<std::string, std::vector<std::int64_t>> rateHits;

    [[nodiscard]] std::int64_t now() const;
    /// Records one hit for `key` and tells whether it stays within `limit` per `window` s.
    bool allow(const std::string &key, int limit, int window);
    [[nodiscard]] int nodePort(const std::string &serverId);
    /// Counts a request of the API (not of the admin interface), for the client's tests.
    void countRequest(const std::string &method, const std::string &path);
    /// Marks the account's configuration document as changed and wakes its streams.
    void bumpConfig(const std::string &accountId);
};

} // namespace devserver
