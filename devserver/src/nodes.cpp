/*
 * Runs loopback TLS servers, one per configured node, that each wait a per-node delay before
 * answering the handshake and then echo what they read. NodeCertificate::generate makes a
 * self-signed P-256 key and certificate as PEM text; the NodeListeners constructor loads that pair
 * into one SSL_CTX shared by every connection and opens a wake-up pipe. start binds the listeners
 * and launches one acceptor thread, which hands each client to its own detached thread running
 * serve; delays, counters and statistics are all read and written under m_mutex. stop has to run
 * before the context is freed: it wakes delayed threads and the poll loop, joins the acceptor,
 * closes the listeners and waits for every client thread to finish.
 */
#include "nodes.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>

namespace devserver {

namespace {

// Cap on client threads alive at once; acceptLoop closes any connection beyond it at once instead
// of leaving it queued.
constexpr int kMaxConnections = 128;

// Copies a memory BIO's whole contents into a string; the pointer BIO_get_mem_data returns points
// into the BIO, so the copy must be taken before the BIO is freed.
std::string bioText(BIO *bio)
{
    char *data = nullptr;
    long n = BIO_get_mem_data(bio, &data);
    return std::string(data, std::size_t(n));
}

// Turns the oldest error on OpenSSL's thread-local error queue into the exception text, prefixed
// by what.
[[noreturn]] void sslFail(const char *what)
{
    char buf[256];
    ERR_error_string_n(ERR_get_error(), buf, sizeof buf);
    throw std::runtime_error(std::string(what) + ": " + buf);
}

} // namespace

NodeCertificate NodeCertificate::generate()
{
    // The key and the certificate are owned by unique_ptrs, so the throws below free both.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    if (!key)
        sslFail("key generation failed");
    std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
    // The value 2 selects an X.509 v3 certificate, which the subject-alt-name extension below
    // needs.
    X509_set_version(cert.get(), 2);
    // The current Unix time is the serial number, so two certificates generated in the same second
    // share one.
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), long(std::time(nullptr)));
    // Valid from one hour ago until 10 * 365 * 86400 = 315360000 seconds (ten years) ahead; the
    // hour of back-dating tolerates a client clock that runs slightly behind.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 10L * 365 * 86400);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME *name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char *>("nodes.korvan.test"), -1, -1,
                               0);
    // Issuer equals subject: the certificate is self-signed, so a client has to trust it directly.
    X509_set_issuer_name(cert.get(), name);
    X509V3_CTX v3;
    X509V3_set_ctx_nodb(&v3);
    // Issuer and subject in the extension context both point at this certificate, as a self-signed
    // build requires.
    X509V3_set_ctx(&v3, cert.get(), cert.get(), nullptr, nullptr, 0);
    if (X509_EXTENSION *ext =
            X509V3_EXT_conf_nid(nullptr, &v3, NID_subject_alt_name,
                                "DNS:nodes.korvan.test,DNS:*.nodes.korvan.test,IP:127.0.0.1")) {
        X509_add_ext(cert.get(), ext, -1);
        X509_EXTENSION_free(ext);
    }
    // Signing comes after every field and extension is set, because any later change would not be
    // covered by the signature.
    if (!X509_sign(cert.get(), key.get(), EVP_sha256()))
        sslFail("certificate signing failed");
    NodeCertificate out;
    std::unique_ptr<BIO, decltype(&BIO_free)> certBio(BIO_new(BIO_s_mem()), BIO_free);
    std::unique_ptr<BIO, decltype(&BIO_free)> keyBio(BIO_new(BIO_s_mem()), BIO_free);
    PEM_write_bio_X509(certBio.get(), cert.get());
    // The private key is written unencrypted: no cipher and no passphrase callback.
    PEM_write_bio_PrivateKey(keyBio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    out.certPem = bioText(certBio.get());
    out.keyPem = bioText(keyBio.get());
    return out;
}

// Parses the PEM pair back into objects and installs them in the one server context; throws if
// either text does not parse or OpenSSL refuses the certificate or key.
NodeListeners::NodeListeners(const NodeCertificate &cert)
{
    m_ssl = SSL_CTX_new(TLS_server_method());
    if (!m_ssl)
        sslFail("SSL_CTX_new failed");
    std::unique_ptr<BIO, decltype(&BIO_free)> certBio(
        BIO_new_mem_buf(cert.certPem.data(), int(cert.certPem.size())), BIO_free);
    std::unique_ptr<BIO, decltype(&BIO_free)> keyBio(
        BIO_new_mem_buf(cert.keyPem.data(), int(cert.keyPem.size())), BIO_free);
    std::unique_ptr<X509, decltype(&X509_free)> x509(
        PEM_read_bio_X509(certBio.get(), nullptr, nullptr, nullptr), X509_free);
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(
        PEM_read_bio_PrivateKey(keyBio.get(), nullptr, nullptr, nullptr), EVP_PKEY_free);
    if (!x509 || !pkey || SSL_CTX_use_certificate(m_ssl, x509.get()) != 1 ||
        SSL_CTX_use_PrivateKey(m_ssl, pkey.get()) != 1)
        sslFail("node certificate is unusable");
    // The pipe lets stop interrupt the acceptor: its read end sits in acceptLoop's poll set beside
    // the listeners.
    if (pipe(m_wake) != 0)
        throw std::runtime_error("pipe failed");
}

// stop must come before SSL_CTX_free because client threads still use the context; stop returns at
// once if it already ran.
NodeListeners::~NodeListeners()
{
    stop();
    SSL_CTX_free(m_ssl);
    for (int fd : m_wake)
        if (fd >= 0)
            close(fd);
}

// Binds every node, first on its remembered port and otherwise on a kernel-chosen one, records its
// delay and starts the acceptor; returns node id to the port actually bound. Run it once:
// m_acceptor is assigned here, and assigning to a std::thread that is still joinable terminates
// the process.
std::map<std::string, int> NodeListeners::start(const std::vector<Node> &nodes)
{
    // A listening socket on 127.0.0.1:port, or -1.
    const auto listenOn = [](int port, int &bound) {
        // SOCK_CLOEXEC keeps the socket out of any child process.
        int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return -1;
        int one = 1;
        // SO_REUSEADDR lets a restarted server bind a port still in TIME_WAIT, which is what lets
        // a node get its previous port back.
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        // Bound to the loopback address only, never to outside interfaces.
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 asks the kernel for any free port; getsockname below reads back the one it chose,
        // e.g. 0 requested, 41235 bound.
        addr.sin_port = htons(std::uint16_t(port));
        socklen_t len = sizeof addr;
        if (bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 ||
            listen(fd, 64) != 0 ||
            getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len) != 0) {
            close(fd);
            return -1;
        }
        // bound is written only on success; callers ignore it when -1 is returned.
        bound = ntohs(addr.sin_port);
        return fd;
    };
    std::map<std::string, int> ports;
    // Order matters: acceptLoop maps poll slot i to m_listeners[i - 1], so this vector must not
    // change once the acceptor runs.
    const auto add = [&](const Node &node, int fd, int bound) {
        m_listeners.push_back({fd, node.id});
        m_delays[node.id] = node.delayMs;
        ports[node.id] = bound;
    };
    // The ports they had first: a free port handed to a new node could be one of them.
    std::vector<const Node *> rest;
    // First pass: a node with a remembered port tries it; a node without one, or whose port is
    // taken, waits for the second pass.
    for (const auto &node : nodes) {
        int bound = 0;
        const int fd = node.port > 0 ? listenOn(node.port, bound) : -1;
        if (fd >= 0)
            add(node, fd, bound);
        else
            rest.push_back(&node);
    }
    // Second pass: kernel-chosen ports are taken only after every remembered port is held. If one
    // fails the method throws, leaving the listeners opened so far in m_listeners for stop to
    // close.
    for (const Node *node : rest) {
        int bound = 0;
        const int fd = listenOn(0, bound);
        if (fd < 0)
            throw std::runtime_error("cannot open a node listener on 127.0.0.1");
        add(*node, fd, bound);
    }
    // The acceptor starts only once m_listeners is complete, since it reads that vector without
    // the mutex.
    m_acceptor = std::thread([this] { acceptLoop(); });
    return ports;
}

void NodeListeners::stop()
{
    // exchange lets only the first caller, explicit or the destructor, do the shutdown; later
    // calls return at once.
    if (m_stopping.exchange(true))
        return;
    {
        std::lock_guard lock(m_mutex); // no delay can miss the wake-up between test and wait
    }
    m_stopped.notify_all();
    // The byte makes the pipe readable, so acceptLoop's poll returns now instead of at its
    // one-second timeout.
    if (m_wake[1] >= 0) {
        char c = 1;
        (void)!write(m_wake[1], &c, 1);
    }
    if (m_acceptor.joinable())
        m_acceptor.join();
    // Listeners are closed only after the join, so the acceptor never polls a closed descriptor.
    for (auto &l : m_listeners)
        close(l.fd);
    m_listeners.clear();
    std::unique_lock lock(m_mutex);
    // Waits until every detached client thread has dropped m_active to 0: silent holders notice
    // m_stopping within one 50 ms poll, echo loops once a 2 s socket timeout expires.
    m_idle.wait(lock, [this] { return m_active == 0; });
}

// Polls the wake pipe in slot 0 and each listener after it; slot i > 0 belongs to m_listeners[i -
// 1].
void NodeListeners::acceptLoop()
{
    std::vector<pollfd> fds;
    fds.push_back({m_wake[0], POLLIN, 0});
    for (auto &l : m_listeners)
        fds.push_back({l.fd, POLLIN, 0});
    while (!m_stopping) {
        // A timeout or poll error only sends the loop back to check m_stopping.
        if (poll(fds.data(), fds.size(), 1000) <= 0)
            continue;
        // Any event on the wake pipe ends the loop, even when clients are waiting on the listeners
        // too.
        if (fds[0].revents)
            break;
        for (std::size_t i = 1; i < fds.size(); ++i) {
            if (!(fds[i].revents & POLLIN))
                continue;
            int client = accept4(fds[i].fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            std::lock_guard lock(m_mutex);
            // At the cap the connection is accepted and closed at once, so the client sees it
            // closed instead of waiting in the backlog.
            if (m_active >= kMaxConnections) {
                close(client);
                continue;
            }
            ++m_active;
            // The delay is read at accept time, so setDelay changes only later connections.
            const std::string &id = m_listeners[i - 1].id;
            const int delay = m_delays[id];
            // handshakes counts every accepted connection, silent ones included; m_handshaking
            // counts clients still waiting for the server's hello, and maxConcurrent keeps its
            // peak.
            ++m_stats.handshakes[id];
            ++m_handshaking;
            m_stats.maxConcurrent = std::max(m_stats.maxConcurrent, m_handshaking);
            // Detached: stop follows these threads only through m_active and m_idle, and because
            // they capture this, stop has to see m_active reach 0 before the object is destroyed.
            std::thread([this, client, delay] {
                serve(client, delay);
                std::lock_guard done(m_mutex);
                --m_active;
                m_idle.notify_all();
            }).detach();
        }
    }
}

// Returns false for an id that start was not given; the new delay applies from the next accepted
// connection.
bool NodeListeners::setDelay(const std::string &id, int delayMs)
{
    std::lock_guard lock(m_mutex);
    auto it = m_delays.find(id);
    if (it == m_delays.end())
        return false;
    it->second = delayMs;
    return true;
}

NodeListeners::Stats NodeListeners::stats()
{
    std::lock_guard lock(m_mutex);
    return m_stats;
}

void NodeListeners::resetStats()
{
    std::lock_guard lock(m_mutex);
    m_stats = Stats();
    // The peak restarts at the number of handshakes already in flight, not at zero, so clients
    // waiting right now still count.
    m_stats.maxConcurrent = m_handshaking;
}

// Each accepted connection calls this once, after the delay in serve or at the end of
// holdSilently, to undo acceptLoop's increment.
void NodeListeners::handshakeEnds()
{
    std::lock_guard lock(m_mutex);
    --m_handshaking;
}

void NodeListeners::holdSilently(int fd)
{
    // Reads and drops what arrives (the client's hello) until the client gives up.
    char buf[4096];
    // The 50 ms polls bound how long stop waits for a silent connection to go.
    while (!m_stopping) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0)
            continue;
        // recv returning 0 (the client closed) or an error ends the hold.
        if (recv(fd, buf, sizeof buf, 0) <= 0)
            break;
    }
    handshakeEnds();
    close(fd);
}

void NodeListeners::serve(int fd, int delayMs)
{
    // A negative delay makes a silent node.
    if (delayMs < 0)
        return holdSilently(fd);
    // Two-second timeouts keep SSL_accept and SSL_read from blocking forever, so the echo loop
    // gets to recheck m_stopping.
    timeval tv{2, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    // The simulated distance: the server's hello leaves after the node's delay. One timed wait,
    // not a run of short sleeps: on a busy machine each wake-up would add its own lateness.
    {
        std::unique_lock lock(m_mutex);
        // The predicate ends the wait early only when stop has set m_stopping and notified; e.g. a
        // 300 ms delay waits 300 ms unless stop comes first, and 0 does not wait.
        m_stopped.wait_for(lock, std::chrono::milliseconds(delayMs),
                           [this] { return m_stopping.load(); });
    }
    // Under way only while the client waits for the answer: the client finishes its side, and
    // may start its next handshake, before this thread gets round to its last flight.
    handshakeEnds();
    SSL *ssl = SSL_new(m_ssl);
    SSL_set_fd(ssl, fd);
    // After stop the handshake is skipped and the socket simply closed.
    const bool accepted = !m_stopping && SSL_accept(ssl) == 1;
    if (accepted) {
        char buf[4096];
        // Each connection is echoed for at most 30 seconds.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!m_stopping && std::chrono::steady_clock::now() < deadline) {
            int n = SSL_read(ssl, buf, sizeof buf);
            if (n > 0) {
                if (SSL_write(ssl, buf, n) <= 0)
                    break;
                continue;
            }
            int err = SSL_get_error(ssl, n);
            // An expired SO_RCVTIMEO reaches here as SSL_ERROR_SYSCALL with EAGAIN or EWOULDBLOCK;
            // only that case loops back to check the stop flag and the deadline, while a clean
            // close or any other error ends the session.
            bool timedOut = err == SSL_ERROR_SYSCALL && (errno == EAGAIN || errno == EWOULDBLOCK);
            if (!timedOut)
                break;
        }
        // close_notify is sent only on a connection whose handshake succeeded.
        SSL_shutdown(ssl);
    }
    SSL_free(ssl);
    close(fd);
}

} // namespace devserver
