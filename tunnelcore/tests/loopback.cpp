/*
 * Provides blocking socket helpers and three in-process loopback servers for tests. connectTcp,
 * sendAll, recvAll and recvUntilClose work on plain descriptors, and socksConnect chains them into
 * a SOCKS5 no-authentication greeting and CONNECT request. It returns the reply code and, on
 * success, the open socket. EchoServer, FloodServer and TestServer each bind a kernel-chosen port
 * and run an accept loop on their own thread. Each destructor ends that loop by shutting down and
 * closing the listener, so the blocked accept fails. TestServer can run TLS handshakes with a
 * generated self-signed certificate and records the requested server name under a mutex.
 */
#include "loopback.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <pthread.h>

namespace loopback {

namespace {

// Sets 20-second receive and send time-outs. A stalled peer then makes recv or send fail with an
// error, which sendAll and recvAll turn into false, instead of blocking a test forever.
void setTimeouts(int fd)
{
    timeval tv{20, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
}

} // namespace

int connectTcp(const std::string &host, uint16_t port)
{
    sockaddr_storage storage{};
    socklen_t length = 0;
    // A colon can only appear in an IPv6 literal here, so it picks the family. No name is
    // resolved: inet_pton returns 1 only for a literal, so a name such as "localhost" makes the
    // call return -1.
    if (host.find(':') != std::string::npos) {
        auto *a = reinterpret_cast<sockaddr_in6 *>(&storage);
        a->sin6_family = AF_INET6;
        a->sin6_port = htons(port);
        if (::inet_pton(AF_INET6, host.c_str(), &a->sin6_addr) != 1)
            return -1;
        length = sizeof *a;
    } else {
        auto *a = reinterpret_cast<sockaddr_in *>(&storage);
        a->sin_family = AF_INET;
        a->sin_port = htons(port);
        if (::inet_pton(AF_INET, host.c_str(), &a->sin_addr) != 1)
            return -1;
        length = sizeof *a;
    }
    // The family comes from the filled address, so the socket always matches the sockaddr passed
    // to connect.
    const int fd = ::socket(storage.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    setTimeouts(fd);
    // On a failed connect the descriptor is closed here, so the caller owns a descriptor only when
    // the result is non-negative.
    if (::connect(fd, reinterpret_cast<sockaddr *>(&storage), length) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool sendAll(int fd, const void *data, size_t n)
{
    const auto *p = static_cast<const uint8_t *>(data);
    while (n > 0) {
        // MSG_NOSIGNAL makes a write to a closed peer fail with an error instead of raising
        // SIGPIPE. A short write only advances the pointer, and the loop sends the rest.
        const ssize_t w = ::send(fd, p, n, MSG_NOSIGNAL);
        if (w <= 0)
            return false;
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

bool recvAll(int fd, void *data, size_t n)
{
    auto *p = static_cast<uint8_t *>(data);
    while (n > 0) {
        const ssize_t r = ::recv(fd, p, n, 0);
        // Zero means the peer closed before n bytes arrived, so a short stream fails just like an
        // error or a time-out.
        if (r <= 0)
            return false;
        p += r;
        n -= static_cast<size_t>(r);
    }
    return true;
}

int64_t recvUntilClose(int fd)
{
    // The 256 KiB buffer is overwritten on every read; only the count is kept.
    std::vector<uint8_t> buffer(256 * 1024);
    int64_t total = 0;
    for (;;) {
        const ssize_t r = ::recv(fd, buffer.data(), buffer.size(), 0);
        // An orderly close returns the total so far. Any error, including the time-out from
        // setTimeouts, returns -1 and drops the count.
        if (r == 0)
            return total;
        if (r < 0)
            return -1;
        total += r;
    }
}

void closeFd(int fd)
{
    if (fd >= 0)
        ::close(fd);
}

void splitHostPort(const std::string &text, std::string &host, uint16_t &port)
{
    // The last colon splits off the port, so bracketed IPv6 works. "[::1]:1080" gives "[::1]",
    // whose first and last characters are then dropped to leave "::1", with port 1080.
    const auto colon = text.rfind(':');
    host = text.substr(0, colon);
    if (!host.empty() && host.front() == '[')
        host = host.substr(1, host.size() - 2);
    port = static_cast<uint16_t>(std::stoi(text.substr(colon + 1)));
}

SocksReply socksConnect(const std::string &proxy, int addressType, const std::string &host,
                        uint16_t port)
{
    // The reply starts with code -1 and fd -1, and is returned unchanged on every failure before a
    // reply code is read.
    SocksReply reply;
    std::string proxyHost;
    uint16_t proxyPort = 0;
    splitHostPort(proxy, proxyHost, proxyPort);
    const int fd = connectTcp(proxyHost, proxyPort);
    if (fd < 0)
        return reply;
    // Version 5 offering one method, 0 (no authentication). The proxy must answer with version 5
    // and choose method 0.
    const uint8_t greeting[] = {5, 1, 0};
    uint8_t answer[2];
    if (!sendAll(fd, greeting, sizeof greeting) || !recvAll(fd, answer, 2) || answer[0] != 5 ||
        answer[1] != 0) {
        ::close(fd);
        return reply;
    }
    // Version 5, command 1 (CONNECT), a reserved zero byte, then the address type that selects the
    // DST.ADDR encoding below.
    std::vector<uint8_t> request = {5, 1, 0, static_cast<uint8_t>(addressType)};
    if (addressType == 1) {
        uint8_t a[4];
        ::inet_pton(AF_INET, host.c_str(), a);
        request.insert(request.end(), a, a + 4);
    } else if (addressType == 4) {
        uint8_t a[16];
        ::inet_pton(AF_INET6, host.c_str(), a);
        request.insert(request.end(), a, a + 16);
    } else {
        // Any other type sends a length byte followed by the name: "example.org" goes as 11 and
        // then its 11 characters.
        request.push_back(static_cast<uint8_t>(host.size()));
        request.insert(request.end(), host.begin(), host.end());
    }
    // The port goes in network order: 1080 becomes 0x04, 0x38.
    request.push_back(static_cast<uint8_t>(port >> 8));
    request.push_back(static_cast<uint8_t>(port & 0xFF));
    // The first 4 reply bytes are version, reply code, a reserved byte and the bound-address type.
    uint8_t head[4];
    if (!sendAll(fd, request.data(), request.size()) || !recvAll(fd, head, 4)) {
        ::close(fd);
        return reply;
    }
    // The rest of the reply is the bound address and port. That is 16 + 2 bytes when the type is
    // 4, otherwise 4 + 2, and tail is sized for the larger case.
    const size_t rest = head[3] == 4 ? 18 : 6;
    uint8_t tail[18];
    if (!recvAll(fd, tail, rest)) {
        ::close(fd);
        return reply;
    }
    // The code is recorded only after the whole reply is read. The socket is handed over for code
    // 0 and closed for any other code.
    reply.code = head[1];
    if (reply.code == 0)
        reply.fd = fd;
    else
        ::close(fd);
    return reply;
}

EchoServer::EchoServer(const std::string &bindAddress)
{
    // The family is chosen as in connectTcp. The port stays zero in the zeroed address, so bind
    // takes a free port, which getsockname reads back.
    const bool v6 = bindAddress.find(':') != std::string::npos;
    m_listener = ::socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_storage storage{};
    socklen_t length = 0;
    if (v6) {
        auto *a = reinterpret_cast<sockaddr_in6 *>(&storage);
        a->sin6_family = AF_INET6;
        ::inet_pton(AF_INET6, bindAddress.c_str(), &a->sin6_addr);
        length = sizeof *a;
    } else {
        auto *a = reinterpret_cast<sockaddr_in *>(&storage);
        a->sin_family = AF_INET;
        ::inet_pton(AF_INET, bindAddress.c_str(), &a->sin_addr);
        length = sizeof *a;
    }
    // On any failure the constructor returns with m_port 0 and no thread started, so port()
    // reports 0.
    if (::bind(m_listener, reinterpret_cast<sockaddr *>(&storage), length) != 0 ||
        ::listen(m_listener, 16) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&storage), &length) != 0)
        return;
    m_port = ntohs(v6 ? reinterpret_cast<sockaddr_in6 *>(&storage)->sin6_port
                      : reinterpret_cast<sockaddr_in *>(&storage)->sin_port);
    m_thread = std::thread([this] {
        for (;;) {
            const int fd = ::accept(m_listener, nullptr, nullptr);
            if (fd < 0)
                return;
            // Each connection gets its own worker thread, so several clients are echoed at once.
            // Only the accept thread grows the vector.
            m_workers.emplace_back([fd] {
                setTimeouts(fd);
                std::vector<uint8_t> buffer(64 * 1024);
                for (;;) {
                    const ssize_t r = ::recv(fd, buffer.data(), buffer.size(), 0);
                    // Every chunk read is written back in full before the next read. A close,
                    // error, time-out or failed send ends the worker and closes its socket.
                    if (r <= 0 || !sendAll(fd, buffer.data(), static_cast<size_t>(r)))
                        break;
                }
                ::close(fd);
            });
        }
    });
}

EchoServer::~EchoServer()
{
    ::shutdown(m_listener, SHUT_RDWR);
    ::close(m_listener);
    // The accept thread is joined before the workers are walked, so m_workers no longer changes
    // while it is iterated. Each worker ends once its peer closes or a 20-second time-out fires.
    if (m_thread.joinable())
        m_thread.join();
    for (auto &w : m_workers)
        w.join();
}

FloodServer::FloodServer()
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    if (::bind(m_listener, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 ||
        ::listen(m_listener, 4) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&a), &length) != 0)
        return;
    m_port = ntohs(a.sin_port);
    m_thread = std::thread([this] {
        // One 64 KiB block of 0xA5 bytes is sent again and again.
        std::vector<uint8_t> block(64 * 1024, 0xA5);
        for (;;) {
            const int fd = ::accept(m_listener, nullptr, nullptr);
            if (fd < 0)
                return;
            setTimeouts(fd);
            // Connections are served one at a time. The loop sends until the peer closes, or stops
            // reading for the 20-second send time-out, and only then accepts the next one.
            while (sendAll(fd, block.data(), block.size())) {
            }
            ::close(fd);
        }
    });
}

FloodServer::~FloodServer()
{
    ::shutdown(m_listener, SHUT_RDWR);
    ::close(m_listener);
    if (m_thread.joinable())
        m_thread.join();
}

TestServer::TestServer(bool tls) : m_tls(tls)
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    if (::bind(m_listener, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 ||
        ::listen(m_listener, 8) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&a), &length) != 0)
        return;
    m_port = ntohs(a.sin_port);
    // A key and certificate are generated per server: a P-256 key and serial 1. The certificate is
    // valid from now for 3600 seconds, with subject and issuer both CN=test, and is signed with
    // its own key using SHA-256.
    if (tls) {
        SSL_CTX *ctx = SSL_CTX_new(TLS_server_method());
        EVP_PKEY *key = EVP_EC_gen("P-256");
        X509 *cert = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), 0);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME *name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char *>("test"), -1, -1, 0);
        X509_set_issuer_name(cert, name);
        X509_sign(cert, key, EVP_sha256());
        // The context takes its own references to the certificate and key, so the local ones are
        // released right after.
        SSL_CTX_use_certificate(ctx, cert);
        SSL_CTX_use_PrivateKey(ctx, key);
        X509_free(cert);
        EVP_PKEY_free(key);
        // Recorded while the ClientHello is read, before the client can finish its handshake.
        SSL_CTX_set_tlsext_servername_callback(
            ctx, +[](SSL *ssl, int *, void *arg) {
                auto *self = static_cast<TestServer *>(arg);
                const char *sni = SSL_get_servername(ssl, TLSEXT_NAMETYPE_host_name);
                std::lock_guard lock(self->m_mutex);
                // A ClientHello without a server name records an empty string, replacing any
                // earlier name.
                self->m_serverName = sni ? sni : "";
                return SSL_TLSEXT_ERR_OK;
            });
        // The callback argument is set before the serving thread starts, so no handshake reaches
        // the callback without it.
        SSL_CTX_set_tlsext_servername_arg(ctx, this);
        m_ctx = ctx;
    }
    // m_ctx is set before the thread starts and stays null without tls.
    m_thread = std::thread([this] { serve(); });
}

TestServer::~TestServer()
{
    ::shutdown(m_listener, SHUT_RDWR);
    ::close(m_listener);
    // The join comes before SSL_CTX_free so serve no longer uses the context. In plain mode the
    // pointer is null, which SSL_CTX_free ignores.
    if (m_thread.joinable())
        m_thread.join();
    SSL_CTX_free(static_cast<SSL_CTX *>(m_ctx));
}

std::string TestServer::lastServerName()
{
    // The lock pairs with the server-name callback, which writes m_serverName on the serving
    // thread.
    std::lock_guard lock(m_mutex);
    return m_serverName;
}

void TestServer::serve()
{
    // OpenSSL writes with plain send(): a client that leaves right after its handshake must not
    // end this process with SIGPIPE.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    // pthread_sigmask affects only the calling thread, which is why it runs at the start of serve
    // on the server's own thread.
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    for (;;) {
        const int fd = ::accept(m_listener, nullptr, nullptr);
        if (fd < 0)
            return;
        // Plain mode reads and discards until the client closes. No time-out is set, so the client
        // sees a connection that never answers.
        if (!m_tls) {
            char byte;
            while (::recv(fd, &byte, 1, 0) > 0) {
            }
            ::close(fd);
            continue;
        }
        setTimeouts(fd);
        SSL *ssl = SSL_new(static_cast<SSL_CTX *>(m_ctx));
        SSL_set_fd(ssl, fd);
        // The handshake result is not checked. The socket is closed after one attempt whether it
        // succeeded, failed or timed out, and no application data is exchanged.
        SSL_accept(ssl);
        SSL_free(ssl);
        ::close(fd);
    }
}

} // namespace loopback
