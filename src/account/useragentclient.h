#pragma once

#include "httptypes.h"

#include <QList>
#include <QPointer>
#include <chrono>

class QNetworkAccessManager;

/// Stamps the user agent on every request and bounds the wait for status and headers; the
/// responses it gives bound their body reads (an event stream reads its reply itself).
class UserAgentClient : public HttpTransport {
public:
    static constexpr char timeoutMessage[] = "request timed out after 15s — check network / DNS";

    /// Uses the given network manager (kept by the caller) or one of its own.
    explicit UserAgentClient(QNetworkAccessManager *network = nullptr,
                             std::chrono::milliseconds headerLimit = std::chrono::seconds(15),
                             BodyLimits bodyLimits = {});
    ~UserAgentClient() override;

    QCoro::Task<HttpResponse> send(HttpRequest request) override;

    /// Aborts every open reply (their calls end with a Cancelled error, bodies and streams
    /// too) and refuses any later send: its owner is going.
    void cancelAll();

private:
    std::unique_ptr<QNetworkAccessManager> m_own;
    QPointer<QNetworkAccessManager> m_network;
    std::chrono::milliseconds m_headerLimit;
    BodyLimits m_bodyLimits;
    QList<QPointer<QNetworkReply>> m_open;
    bool m_cancelled = false;
};
