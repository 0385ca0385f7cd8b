// korvan-devserver: the stand-in account API service on 127.0.0.1.

#include "devserver.h"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

#include <unistd.h>

namespace {

// Printed for --help and after an unknown option or a missing value.
const char *const kUsage = R"(Usage: korvan-devserver [options]
  --port N             port on 127.0.0.1 (default 8787; 0 picks a free one)
  --db PATH            SQLite database (default: the user's data folder)
  --seed-demo          seed plans, locations, servers, announcements and demo accounts
  --seed-servers N     add N generated servers (many countries, loopback nodes)
  --admin-token TEXT   enable the admin interface under /api/admin with this token
  --access-ttl SECONDS lifetime of access tokens (default 900)
  --google-tokens FILE accepted Google id tokens: {"token": {"sub": ..., "email": ...}}
  --keepalive-ms N     interval of keep-alive comments on event streams (default 15000)
  --help               this text
)";

// Written only by the signal handlers and read by the wait loop, so it uses the async-signal-safe
// type.
volatile std::sig_atomic_t g_stop = 0;

int number(const std::string &flag, const char *value, int min, int max)
{
    char *end = nullptr;
    long v = std::strtol(value, &end, 10);
    // Empty text, trailing characters and values out of range are all rejected. "80x" and "" fail;
    // "0" passes for --port.
    if (!*value || *end || v < min || v > max) {
        std::cerr << "korvan-devserver: " << flag << " needs a number from " << min << " to " << max
                  << "\n";
        // Exit code 2 marks a usage error, as for unknown options.
        std::exit(2);
    }
    return int(v);
}

} // namespace

int main(int argc, char **argv)
{
    devserver::Options options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> const char * {
            if (i + 1 >= argc) {
                std::cerr << "korvan-devserver: " << arg << " needs a value\n" << kUsage;
                std::exit(2);
            }
            // Consumes the next argument, so the loop skips it.
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (arg == "--port") {
            options.port = number(arg, value(), 0, 65535);
        } else if (arg == "--db") {
            options.dbPath = value();
        } else if (arg == "--seed-demo") {
            options.seedDemo = true;
        } else if (arg == "--seed-servers") {
            options.seedServers = number(arg, value(), 0, 5000);
        } else if (arg == "--admin-token") {
            options.adminToken = value();
        } else if (arg == "--access-ttl") {
            // The maximum is 30 days in seconds (2592000).
            options.accessTtl = number(arg, value(), 1, 86400 * 30);
        } else if (arg == "--google-tokens") {
            options.googleTokensFile = value();
        } else if (arg == "--keepalive-ms") {
            options.keepAliveMs = number(arg, value(), 10, 3600000);
        } else {
            std::cerr << "korvan-devserver: unknown option " << arg << "\n" << kUsage;
            return 2;
        }
    }

    std::signal(SIGINT, [](int) { g_stop = 1; });
    std::signal(SIGTERM, [](int) { g_stop = 1; });
    // With SIGPIPE ignored, writing to a closed socket fails with an error instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);

    devserver::DevServer server(options);
    try {
        int port = server.start();
        // Demo credentials are printed before the listening line.
        for (const auto &line : server.demoLines())
            std::cout << line << "\n";
        std::cout << "listening on http://127.0.0.1:" << port << "/api" << std::endl;
    } catch (const std::exception &e) {
        std::cerr << "korvan-devserver: " << e.what() << std::endl;
        return 1;
    }
    // pause returns after any handled signal; the loop checks the flag again and goes back to
    // sleep for other signals.
    while (!g_stop)
        pause();
    server.stop();
    return 0;
}
