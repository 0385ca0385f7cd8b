#pragma once

#include "httptypes.h"

#include <QStringList>

/// Sends each request to the first API base URL that answers, starting with the one that
/// answered last. Only transport failures move on; any HTTP status is an answer.
class FailoverHttpClient : public HttpTransport {
public:
    FailoverHttpClient(const QStringList &fronts, HttpTransport *inner, const QString &primary);

    QCoro::Task<HttpResponse> send(HttpRequest request) override;

    [[nodiscard]] const QStringList &candidates() const { return m_candidates; }
    [[nodiscard]] int preferredIndex() const { return m_preferred; }

    /// Trimmed, non-empty, first occurrence kept.
    [[nodiscard]] static QStringList dedupe(const QStringList &urls);
    /// The request with its URL moved from the first candidate to the given one.
    [[nodiscard]] HttpRequest rebuild(const HttpRequest &request, int index) const;

private:
    QStringList m_candidates;
    HttpTransport *m_inner;
    int m_preferred = 0;
};
