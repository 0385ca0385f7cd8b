#pragma once
// Devices, sessions and tokens: what every sign-in path ends in.

#include "http.h"

namespace devserver {

/// The sign-in device identity of a request body.
struct DeviceInfo {
    std::string deviceId, platform, hwIdKind, osVersion, appVersion, deviceModel, label;
    /// Key the device limit counts by; a request without an identifier gets a fresh one.
    std::string key;
    [[nodiscard]] json toJson() const;
    static DeviceInfo fromBody(const Body &body);
    static DeviceInfo fromJson(const json &j);
};

struct ClientInfo {
    std::string ip;
    std::string userAgent;
    static ClientInfo of(const httplib::Request &req)
    {
        return {clientIp(req), devserver::userAgent(req)};
    }
};

/// Registers the device on the account (403 "device_limit_reached" past the plan's limit) and
/// opens a session with a new token pair; answers the session JSON. Runs in one transaction.
json signIn(Context &ctx, const std::string &accountId, const DeviceInfo &device,
            const ClientInfo &client);
/// Rotates a refresh token; 401 on an unknown, used, expired or revoked one. Reuse of a used
/// token ends the whole session.
json refreshSession(Context &ctx, const std::string &refreshToken, const ClientInfo &client);
/// Ends the session of a refresh token; unknown tokens are ignored.
void logout(Context &ctx, const std::string &refreshToken);
/// Ends a session of the account; false when the account has no such live session.
bool revokeSession(Context &ctx, const std::string &accountId, const std::string &sessionId);

} // namespace devserver
