// Bulk loopback transfer rates: direct, through the core's SOCKS5 relay, through another SOCKS5
// proxy, and the core's measurement download. Prints one "name value" pair per line.
// Usage: korvan_socks_bench <path to libkorvan.so> [other proxy host:port] [MiB per run] [runs]
#include "korvan_core.h"

#include <arpa/inet.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
// 1 MiB is the size of each send block, of the sink's receive buffer and of the measurement read
// buffer.
constexpr size_t bufferSize = 1 << 20;

// Appends strerror(errno), so the message is meaningful only right after a failed system call. It
// ends the process with status 1.
[[noreturn]] void die(const std::string &what)
{
    std::fprintf(stderr, "socksbench: %s: %s\n", what.c_str(), std::strerror(errno));
    std::exit(1);
}

bool readAll(int fd, void *data, size_t n)
{
    auto *p = static_cast<uint8_t *>(data);
    while (n > 0) {
        // recv may return fewer bytes than asked, so the loop continues until n bytes have
        // arrived. Both 0 (peer closed) and an error end it with false.
        const ssize_t r = ::recv(fd, p, n, 0);
        if (r <= 0)
            return false;
        p += r;
        n -= static_cast<size_t>(r);
    }
    return true;
}

bool writeAll(int fd, const void *data, size_t n)
{
    const auto *p = static_cast<const uint8_t *>(data);
    while (n > 0) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE
        // that would end the benchmark.
        const ssize_t w = ::send(fd, p, n, MSG_NOSIGNAL);
        if (w <= 0)
            return false;
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

// host must be a dotted IPv4 address, since it is parsed with inet_pton for AF_INET.
int connectTo(const std::string &host, uint16_t port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    ::inet_pton(AF_INET, host.c_str(), &a.sin_addr);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0)
        die("connect " + host + ":" + std::to_string(port));
    return fd;
}

// A SOCKS5 CONNECT to an IPv4 target through the proxy at proxyHost:proxyPort.
int socksConnect(const std::string &proxy, const std::string &host, uint16_t port)
{
    const auto colon = proxy.rfind(':');
    const int fd = connectTo(proxy.substr(0, colon),
                             static_cast<uint16_t>(std::stoi(proxy.substr(colon + 1))));
    // Version 5, one method offered, method 0 (no authentication). The two-byte reply must pick
    // method 0.
    const uint8_t greeting[] = {5, 1, 0};
    uint8_t answer[10];
    if (!writeAll(fd, greeting, 3) || !readAll(fd, answer, 2) || answer[1] != 0)
        die("SOCKS5 greeting to " + proxy);
    // Version 5, command 1 (CONNECT), a reserved zero and address type 1 (IPv4), followed by four
    // address bytes and the port in network order: ten bytes in all.
    uint8_t request[10] = {5, 1, 0, 1};
    ::inet_pton(AF_INET, host.c_str(), request + 4);
    request[8] = static_cast<uint8_t>(port >> 8);
    request[9] = static_cast<uint8_t>(port);
    // The reply is read as exactly ten bytes, the size of a reply carrying an IPv4 bound address.
    // Byte 1 is the status, where 0 means success.
    if (!writeAll(fd, request, 10) || !readAll(fd, answer, 10) || answer[1] != 0)
        die("SOCKS5 CONNECT through " + proxy);
    return fd;
}

// Accepts one connection at a time: reads the announced length (8 bytes), then that many bytes,
// and answers the count. No half-close is needed, which not every proxy passes on.
class Sink {
public:
    Sink()
    {
        // Binding to port 0 lets the system pick a free loopback port; getsockname then reads back
        // which port was chosen.
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (::bind(m_listener, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 ||
            ::listen(m_listener, 8) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&a), &len) != 0)
            die("sink listen");
        port = ntohs(a.sin_port);
        // The thread starts only after port is set, and serve runs until the listener is shut
        // down.
        m_thread = std::thread([this] { serve(); });
    }
    ~Sink()
    {
        ::shutdown(m_listener, SHUT_RDWR);
        ::close(m_listener);
        // serve returns only once the shutdown above makes its blocked accept fail; without that
        // shutdown, join would wait forever.
        m_thread.join();
    }
    uint16_t port = 0;

private:
    void serve()
    {
        std::vector<uint8_t> buffer(bufferSize);
        for (;;) {
            const int fd = ::accept(m_listener, nullptr, nullptr);
            if (fd < 0)
                return;
            uint64_t expected = 0;
            uint64_t total = 0;
            // The length is read in host byte order, which matches transfer, since both ends run
            // in the same process.
            if (readAll(fd, &expected, sizeof expected)) {
                // If the peer closes early, total stays below expected and that short count is
                // sent back. transfer treats a short count as a failure.
                while (total < expected) {
                    const size_t want =
                        static_cast<size_t>(std::min<uint64_t>(buffer.size(), expected - total));
                    const ssize_t r = ::recv(fd, buffer.data(), want, 0);
                    if (r <= 0)
                        break;
                    total += static_cast<uint64_t>(r);
                }
            }
            writeAll(fd, &total, sizeof total);
            ::close(fd);
        }
    }
    int m_listener = -1;
    std::thread m_thread;
};

// Sends bytes on fd and waits for the sink's count; returns GB/s (10^9 bytes).
double transfer(int fd, uint64_t bytes)
{
    // Built once and reused by every run.
    static std::vector<uint8_t> block(bufferSize, 0x5A);
    // Timing starts before the length is sent and stops after the count arrives, so the full round
    // trip through any proxy is included.
    const auto start = Clock::now();
    if (!writeAll(fd, &bytes, sizeof bytes))
        die("send");
    for (uint64_t sent = 0; sent < bytes;) {
        const size_t n = static_cast<size_t>(std::min<uint64_t>(block.size(), bytes - sent));
        if (!writeAll(fd, block.data(), n))
            die("send");
        sent += n;
    }
    uint64_t received = 0;
    if (!readAll(fd, &received, sizeof received) || received != bytes)
        die("sink count");
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    ::close(fd);
    // Example: 2147483648 bytes in 1.5 s gives 2147483648 / 1.5 / 1e9 ≈ 1.432 GB/s.
    return static_cast<double>(bytes) / seconds / 1e9;
}

// Each run opens a fresh connection, because transfer closes the previous one. The fastest rate is
// kept.
template <typename Open> double best(int runs, uint64_t bytes, Open open)
{
    double top = 0;
    for (int i = 0; i < runs; ++i)
        top = std::max(top, transfer(open(), bytes));
    return top;
}

// The core's measurement download for the given seconds; returns GB/s.
double measurementDownload(const std::string &proxy, int seconds)
{
    const int fd = socksConnect(proxy, "198.18.0.1", 1);
    // seconds travels in a single byte, so it must lie between 0 and 255.
    const uint8_t header[4] = {1, static_cast<uint8_t>(seconds), 0, 0};
    if (!writeAll(fd, header, 4))
        die("measurement header");
    std::vector<uint8_t> buffer(bufferSize);
    uint64_t total = 0;
    const auto start = Clock::now();
    // Reads until the core closes the connection or an error occurs. The elapsed time includes the
    // wait for the first byte.
    for (;;) {
        const ssize_t r = ::recv(fd, buffer.data(), buffer.size(), 0);
        if (r <= 0)
            break;
        total += static_cast<uint64_t>(r);
    }
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    ::close(fd);
    return static_cast<double>(total) / elapsed / 1e9;
}

// Ends the process with status 1 when the library lacks the named export.
template <typename T> T symbol(void *lib, const char *name)
{
    void *p = ::dlsym(lib, name);
    if (!p) {
        std::fprintf(stderr, "socksbench: missing export %s\n", name);
        std::exit(1);
    }
    return reinterpret_cast<T>(p);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <libkorvan.so> [proxy host:port] [MiB] [runs]\n", argv[0]);
        return 2;
    }
    const std::string otherProxy = argc > 2 ? argv[2] : "";
    // The size argument is in MiB and is shifted into bytes, so the default of 2048 gives
    // 2147483648 bytes per run.
    const uint64_t bytes = (argc > 3 ? std::stoull(argv[3]) : 2048) << 20;
    const int runs = argc > 4 ? std::atoi(argv[4]) : 3;

    void *lib = ::dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        std::fprintf(stderr, "socksbench: %s\n", ::dlerror());
        return 1;
    }
    // Symbols are looked up by their plain names, which works because the header declares them
    // extern "C".
    auto start = symbol<char *(*)(const char *)>(lib, "KorvanStartTunnel");
    auto stop = symbol<char *(*)()>(lib, "KorvanStopTunnel");
    auto listenAddr = symbol<char *(*)()>(lib, "KorvanGetListenAddr");
    auto release = symbol<void (*)(char *)>(lib, "KorvanFreeString");

    // Listen port 0 lets the core choose its relay port, which is read back through
    // KorvanGetListenAddr below. The result is an error text: an empty string means the tunnel
    // started, and null is also treated as a failure.
    char *error = start(R"({"server":"127.0.0.1:9","user_id":"bench","listen":"127.0.0.1:0"})");
    if (!error || *error) {
        std::fprintf(stderr, "socksbench: core start failed: %s\n", error ? error : "(null)");
        return 1;
    }
    release(error);
    char *addr = listenAddr();
    // The address is copied before release, since the returned buffer belongs to the core.
    const std::string coreProxy = addr;
    release(addr);

    // The sink lives until the end of main, so every run below reaches the same port.
    Sink sink;
    const double direct = best(runs, bytes, [&] { return connectTo("127.0.0.1", sink.port); });
    const double core =
        best(runs, bytes, [&] { return socksConnect(coreProxy, "127.0.0.1", sink.port); });
    std::printf("direct_GBps %.3f\n", direct);
    std::printf("core_relay_GBps %.3f\n", core);
    // A ratio below 1 is the fraction of direct loopback speed that the relay keeps.
    std::printf("core_relay_vs_direct %.3f\n", core / direct);
    if (!otherProxy.empty()) {
        const double other =
            best(runs, bytes, [&] { return socksConnect(otherProxy, "127.0.0.1", sink.port); });
        std::printf("microsocks_GBps %.3f\n", other);
        std::printf("core_relay_vs_microsocks %.3f\n", core / other);
    }
    std::printf("measurement_download_GBps %.3f\n", measurementDownload(coreProxy, 3));
    // The stop result is released without being read.
    release(stop());
    return 0;
}
