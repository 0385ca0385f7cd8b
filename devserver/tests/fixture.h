#pragma once
// A dev server on a free loopback port with a manual clock, and a small JSON client for it.

#include "devserver.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <memory>
#include <string>

namespace devserver::test {

using nlohmann::json;

struct Answer {
    int status = 0; // 0: no answer (transport failure)
    std::string body;
    httplib::Headers headers;
    [[nodiscard]] json data() const { return json::parse(body, nullptr, false); }
    [[nodiscard]] std::string header(const std::string &k) const;
};

/// Identity fields of a sign-in body.
json device(const std::string &id);

class ServerTest : public ::testing::Test {
public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

protected:
    static inline std::unique_ptr<DevServer> server;
    static inline std::atomic<std::int64_t> clock{1'800'000'000};
    static inline const std::string kAdmin = "test-admin-token";

    static int port() { return server->port(); }
    static Context &ctx() { return server->context(); }
    static void advance(std::int64_t seconds) { clock += seconds; }

    /// Sends a request; `body` is sent as is unless it is null.
    static Answer call(const std::string &method, const std::string &path,
                       const json &body = nullptr, const std::string &token = {},
                       httplib::Headers extra = {});
    static Answer raw(const std::string &method, const std::string &path, const std::string &body,
                      const std::string &token = {});
    static Answer admin(const std::string &method, const std::string &path,
                        const json &body = nullptr);

    /// A new e-mail account (registered through the API) and its session.
    struct Account {
        std::string email, password, access, refresh, id;
    };
    static Account newAccount(const std::string &deviceId = "dev-main");
    static std::string uniqueEmail();
    static json login(const std::string &email, const std::string &password,
                      const std::string &deviceId, int *status = nullptr);
};

} // namespace devserver::test
