// The connection test against loopback servers: a TLS server that records the server name it
// was asked for, a closed port, and a server that never answers the handshake.
#include "connectiontest.h"
#include "loopback.h"

#include <gtest/gtest.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>

using namespace kc;
using namespace std::chrono_literals;

namespace {

// Listens on 127.0.0.1; with tls, completes handshakes with a throw-away self-signed key.
class TestServer {
public:
    explicit TestServer(bool tls) : m_tls(tls)
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof a;
        ::bind(m_listener, reinterpret_cast<sockaddr *>(&a), sizeof a);
        ::listen(m_listener, 8);
        ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&a), &length);
        m_port = ntohs(a.sin_port);
        if (tls)
            makeContext();
        m_thread = std::thread([this] { serve(); });
    }
    ~TestServer()
    {
        ::shutdown(m_listener, SHUT_RDWR);
        ::close(m_listener);
        m_thread.join();
        SSL_CTX_free(m_ctx);
    }
    std::string address() const { return "127.0.0.1:" + std::to_string(m_port); }
    std::string lastServerName()
    {
        std::lock_guard lock(m_mutex);
        return m_serverName;
    }

private:
    void makeContext()
    {
        m_ctx = SSL_CTX_new(TLS_server_method());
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
        SSL_CTX_use_certificate(m_ctx, cert);
        SSL_CTX_use_PrivateKey(m_ctx, key);
        X509_free(cert);
        EVP_PKEY_free(key);
    }

    void serve()
    {
        for (;;) {
            const int fd = ::accept(m_listener, nullptr, nullptr);
            if (fd < 0)
                return;
            if (!m_tls) {
                // Accepts and stays silent until the client gives up.
                char byte;
                while (::recv(fd, &byte, 1, 0) > 0) {
                }
                ::close(fd);
                continue;
            }
            SSL *ssl = SSL_new(m_ctx);
            SSL_set_fd(ssl, fd);
            if (SSL_accept(ssl) == 1) {
                const char *sni = SSL_get_servername(ssl, TLSEXT_NAMETYPE_host_name);
                std::lock_guard lock(m_mutex);
                m_serverName = sni ? sni : "";
            }
            SSL_free(ssl);
            ::close(fd);
        }
    }

    bool m_tls;
    int m_listener = -1;
    uint16_t m_port = 0;
    SSL_CTX *m_ctx = nullptr;
    std::thread m_thread;
    std::mutex m_mutex;
    std::string m_serverName;
};

} // namespace

TEST(ConnectionTest, HandshakeWithTheGivenServerName)
{
    TestServer server(true);
    const auto outcome = testTlsConnection(server.address(), "edge.cdn.example", 5s);
    EXPECT_EQ(outcome.error, "");
    EXPECT_GE(outcome.latencyMs, 0);
    EXPECT_EQ(server.lastServerName(), "edge.cdn.example");
}

TEST(ConnectionTest, FailuresCarryAnErrorAndNoLatency)
{
    TestServer silent(false);
    uint16_t closedPort = 0;
    {
        loopback::EchoServer temporary("127.0.0.1");
        closedPort = temporary.port();
    }
    struct Case {
        std::string server;
        const char *expected;
    };
    const std::vector<Case> cases = {
        {"127.0.0.1:" + std::to_string(closedPort), "connect failed"},
        {silent.address(), "TLS handshake timed out"},
        {"127.0.0.1", "invalid server address"},
    };
    for (const auto &tc : cases) {
        SCOPED_TRACE(tc.server);
        const auto outcome = testTlsConnection(tc.server, "sni.example", 300ms);
        EXPECT_EQ(outcome.latencyMs, -1);
        EXPECT_NE(outcome.error.find(tc.expected), std::string::npos) << outcome.error;
    }
}
