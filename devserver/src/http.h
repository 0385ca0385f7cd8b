#pragma once
// Request and answer helpers shared by the routes: JSON bodies, errors, authorisation.

#include "context.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>

namespace devserver {

using nlohmann::json;

/// Ends a request with a status and {"error": code, "message": text}.
struct HttpError : std::runtime_error {
    int status;
    std::string code;
    HttpError(int s, std::string c, const std::string &message = {})
        : std::runtime_error(message.empty() ? c : message), status(s), code(std::move(c))
    {}
};

/// A request body that must be a JSON object; typed readers answer 400 on a wrong type.
class Body {
public:
    explicit Body(const httplib::Request &req, bool allowEmpty = false);
    [[nodiscard]] const json &raw() const { return m_json; }
    /// Text member: absent or null gives `fallback`; any other type is a 400.
    [[nodiscard]] std::string text(const std::string &key, const std::string &fallback = {}) const;
    /// Text member that must be present.
    [[nodiscard]] std::string requireText(const std::string &key) const;
    [[nodiscard]] bool boolean(const std::string &key, bool fallback) const;
    [[nodiscard]] std::int64_t integer(const std::string &key, std::int64_t fallback) const;
    [[nodiscard]] bool has(const std::string &key) const;
    [[nodiscard]] const json *member(const std::string &key) const;

private:
    json m_json = json::object();
};

struct Principal {
    std::string accountId;
    std::string sessionId;
};

enum class TokenState { Missing, Unknown, Expired, Revoked, Valid };

/// Reads the Bearer token; `principal` is filled when the state is Valid.
TokenState checkAccess(Context &ctx, const httplib::Request &req, Principal &principal);
/// The signed-in account, or a 401 answer.
Principal requireUser(Context &ctx, const httplib::Request &req);

void sendJson(httplib::Response &res, int status, const json &body);
void sendEmpty(httplib::Response &res, int status = 204);
void sendError(httplib::Response &res, int status, const std::string &code,
               const std::string &message = {});

using Handler = std::function<void(const httplib::Request &, httplib::Response &)>;
/// Wraps a route: HttpError and any other exception become JSON error answers.
httplib::Server::Handler guarded(Handler fn);

/// Client address and user agent of a request.
std::string clientIp(const httplib::Request &req);
std::string userAgent(const httplib::Request &req);

} // namespace devserver
