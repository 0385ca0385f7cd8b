#include "failoverhttpclient.h"

FailoverHttpClient::FailoverHttpClient(const QStringList &fronts, HttpTransport *inner,
                                       const QString &primary)
    : m_candidates(dedupe(QStringList{primary} + fronts)), m_inner(inner)
{}

QStringList FailoverHttpClient::dedupe(const QStringList &urls)
{
    QStringList out;
    for (const QString &u : urls) {
        const QString t = u.trimmed();
        if (!t.isEmpty() && !out.contains(t))
            out.append(t);
    }
    return out;
}

HttpRequest FailoverHttpClient::rebuild(const HttpRequest &request, int index) const
{
    HttpRequest copy = request;
    const QString text = request.url.toString();
    if (index != 0 && !m_candidates.isEmpty() && text.startsWith(m_candidates.first()))
        copy.url = QUrl(m_candidates.at(index) + text.mid(m_candidates.first().size()));
    return copy;
}

QCoro::Task<HttpResponse> FailoverHttpClient::send(HttpRequest request)
{
    if (m_candidates.size() < 2) {
        HttpResponse response = co_await m_inner->send(std::move(request));
        co_return response;
    }

    QList<int> order{m_preferred};
    for (int i = 0; i < m_candidates.size(); ++i)
        if (i != m_preferred)
            order.append(i);

    // Repeating a request the server may already have acted on could spend a one-time token
    // or create a second account: only requests that are safe to repeat move on after sending.
    const bool repeatable = request.method == "GET" || request.method == "PUT" ||
                            request.method == "DELETE" || request.method == "HEAD";
    HttpClientError last(QStringLiteral("no candidates"), request.url, HttpClientError::Kind::Other,
                         false);
    for (int index : std::as_const(order)) {
        try {
            HttpResponse response = co_await m_inner->send(rebuild(request, index));
            m_preferred = index;
            co_return response;
        } catch (const HttpClientError &error) {
            // A cancelled call ends here: its client is going away.
            if (error.kind() == HttpClientError::Kind::Cancelled ||
                (error.requestSent() && !repeatable))
                throw;
            last = error;
        }
    }
    throw last;
}
