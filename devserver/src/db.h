#pragma once
// A thin SQLite layer: one connection in WAL mode, every statement prepared once and bound.

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace devserver {

using DbValue = std::variant<std::nullptr_t, std::int64_t, double, std::string>;

/// One result row; columns are read by index.
struct DbRow {
    std::vector<DbValue> cols;
    [[nodiscard]] bool isNull(std::size_t i) const;
    [[nodiscard]] std::string str(std::size_t i) const;
    [[nodiscard]] std::int64_t i64(std::size_t i) const;
    [[nodiscard]] double real(std::size_t i) const;
};

/// Argument of a statement; builds from texts, integers, reals and null.
struct DbArg {
    DbValue v;
    DbArg(std::nullptr_t) : v(nullptr) {}
    DbArg(const std::string &s) : v(s) {}
    DbArg(std::string_view s) : v(std::string(s)) {}
    DbArg(const char *s) : v(std::string(s)) {}
    DbArg(int i) : v(std::int64_t(i)) {}
    DbArg(long i) : v(std::int64_t(i)) {}
    DbArg(long long i) : v(std::int64_t(i)) {}
    DbArg(unsigned i) : v(std::int64_t(i)) {}
    DbArg(bool b) : v(std::int64_t(b ? 1 : 0)) {}
    DbArg(double d) : v(d) {}
    DbArg(const std::optional<std::string> &s) : v(nullptr)
    {
        if (s)
            v = *s;
    }
};

class Db {
public:
    explicit Db(const std::string &path);
    ~Db();
    Db(const Db &) = delete;
    Db &operator=(const Db &) = delete;

    /// Runs a statement; returns the number of changed rows.
    int run(const std::string &sql, std::initializer_list<DbArg> args = {});
    std::vector<DbRow> query(const std::string &sql, std::initializer_list<DbArg> args = {});
    std::optional<DbRow> one(const std::string &sql, std::initializer_list<DbArg> args = {});
    /// Executes fixed SQL text without parameters (schema only).
    void script(const std::string &sql);
    [[nodiscard]] std::int64_t lastInsertId();

    /// Runs fn inside BEGIN IMMEDIATE ... COMMIT (rolled back when fn throws), holding the lock.
    template <class F> auto transaction(F &&fn)
    {
        std::lock_guard lock(m_mutex);
        begin();
        try {
            if constexpr (std::is_void_v<decltype(fn())>) {
                fn();
                commit();
            } else {
                auto result = fn();
                commit();
                return result;
            }
        } catch (...) {
            rollback();
            throw;
        }
    }

private:
    sqlite3_stmt *prepared(const std::string &sql);
    void bindAll(sqlite3_stmt *st, std::initializer_list<DbArg> args);
    void begin();
    void commit();
    void rollback();

    sqlite3 *m_db = nullptr;
    std::recursive_mutex m_mutex;
    std::unordered_map<std::string, sqlite3_stmt *> m_cache;
    int m_depth = 0;
};

} // namespace devserver
