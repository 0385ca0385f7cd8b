#pragma once
// Faults injected by the admin interface for the client's tests.

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

struct Fault {
    enum class Kind { Status, Delay, NotJson, Drop };
    std::int64_t id = 0;
    Kind kind = Kind::Status;
    std::string method; // empty: any method
    std::string path;   // exact path, or a prefix when it ends in "*"
    int remaining = 1;  // requests still to hit
    int status = 500;
    std::string body; // for Status: the body sent as is
    int delayMs = 0;  // for Delay: wait before the headers, then answer normally
};

class Faults {
public:
    std::int64_t add(Fault fault);
    void clear();
    /// Takes one hit of the first fault matching the request, if any.
    std::optional<Fault> take(const std::string &method, const std::string &path);
    [[nodiscard]] std::vector<Fault> list();

private:
    std::mutex m_mutex;
    std::vector<Fault> m_faults;
    std::int64_t m_nextId = 1;
};

} // namespace devserver
