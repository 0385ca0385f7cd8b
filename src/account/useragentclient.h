#pragma once

#include "httptypes.h"

#include <QPointer>
#include <chrono>

class QNetworkAccessManager;

/// Stamps the user agent on every request and bounds the wait for status and headers (not
/// the body, so a long event stream stays open).
class UserAgentClient : public HttpTransport {
public:
    static constexpr char timeoutMessage[] = "request timed out after 15s — check network / DNS";

    /// Uses the given network manager (kept by the caller) or one of its own.
    explicit UserAgentClient(QNetworkAccessManager *network = nullptr,
                             std::chrono::milliseconds headerLimit = std::chrono::seconds(15));
    ~UserAgentClient() override;

    QCoro::Task<HttpResponse> send(HttpRequest request) override;

private:
    std::unique_ptr<QNetworkAccessManager> m_own;
    QPointer<QNetworkAccessManager> m_network;
    std::chrono::milliseconds m_headerLimit;
};
