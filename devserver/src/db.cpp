/*
 * Wraps one SQLite connection opened in serialised mode. query is the core: it takes a cached
 * prepared statement, binds the arguments, steps through every row and copies each column into a
 * DbRow variant by its stored type, then resets the statement for the next caller. one and run
 * build on query, and DbRow's accessors convert between the stored types on read. begin, commit
 * and rollback nest transactions through a depth counter and savepoints.
 */
#include "db.h"

#include <sqlite3.h>

#include <stdexcept>

namespace devserver {

bool DbRow::isNull(std::size_t i) const
{
    // at(i) throws out_of_range for a column past the row's end, here and in every other accessor.
    return std::holds_alternative<std::nullptr_t>(cols.at(i));
}

std::string DbRow::str(std::size_t i) const
{
    const auto &v = cols.at(i);
    if (auto s = std::get_if<std::string>(&v))
        return *s;
    if (auto n = std::get_if<std::int64_t>(&v))
        return std::to_string(*n);
    if (auto d = std::get_if<double>(&v))
        return std::to_string(*d);
    // NULL reads as the empty string.
    return {};
}

std::int64_t DbRow::i64(std::size_t i) const
{
    const auto &v = cols.at(i);
    if (auto n = std::get_if<std::int64_t>(&v))
        return *n;
    if (auto d = std::get_if<double>(&v))
        return std::int64_t(*d);
    // Text and NULL read as 0, and a double is truncated toward zero, so 2.9 reads as 2.
    return 0;
}

double DbRow::real(std::size_t i) const
{
    const auto &v = cols.at(i);
    if (auto d = std::get_if<double>(&v))
        return *d;
    if (auto n = std::get_if<std::int64_t>(&v))
        return double(*n);
    return 0;
}

namespace {
[[noreturn]] void fail(sqlite3 *db, const std::string &what)
{
    throw std::runtime_error(what + ": " + sqlite3_errmsg(db));
}
} // namespace

Db::Db(const std::string &path)
{
    if (sqlite3_open_v2(path.c_str(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // sqlite3_open_v2 can hand back a handle even when it fails, so the message is read from
        // that handle before it is closed.
        std::string msg = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        throw std::runtime_error("cannot open database " + path + ": " + msg);
    }
    // A lock held by another connection is waited on for up to 5 s before a busy error is
    // returned.
    sqlite3_busy_timeout(m_db, 5000);
    script("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
}

Db::~Db()
{
    // Cached statements are finalised before the connection closes, because SQLite keeps a
    // connection with unfinalised statements open.
    for (auto &[sql, st] : m_cache)
        sqlite3_finalize(st);
    sqlite3_close(m_db);
}

sqlite3_stmt *Db::prepared(const std::string &sql)
{
    // Statements are keyed by their exact SQL text, and every call with that text reuses the same
    // cached statement; query serialises those uses through m_mutex.
    auto it = m_cache.find(sql);
    if (it != m_cache.end())
        return it->second;
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.c_str(), int(sql.size()), &st, nullptr) != SQLITE_OK)
        fail(m_db, "prepare failed for " + sql);
    m_cache.emplace(sql, st);
    return st;
}

void Db::bindAll(sqlite3_stmt *st, std::initializer_list<DbArg> args)
{
    // Parameters are numbered from 1 in argument order, and SQLITE_TRANSIENT makes SQLite copy the
    // text before the call returns.
    int i = 1;
    for (const auto &a : args) {
        int rc = SQLITE_OK;
        if (auto s = std::get_if<std::string>(&a.v))
            rc = sqlite3_bind_text(st, i, s->data(), int(s->size()), SQLITE_TRANSIENT);
        else if (auto n = std::get_if<std::int64_t>(&a.v))
            rc = sqlite3_bind_int64(st, i, *n);
        else if (auto d = std::get_if<double>(&a.v))
            rc = sqlite3_bind_double(st, i, *d);
        else
            rc = sqlite3_bind_null(st, i);
        if (rc != SQLITE_OK)
            fail(m_db, "bind failed");
        ++i;
    }
}

std::vector<DbRow> Db::query(const std::string &sql, std::initializer_list<DbArg> args)
{
    std::lock_guard lock(m_mutex);
    sqlite3_stmt *st = prepared(sql);
    // Resets the statement and clears its bindings on every exit, including a throw from bind or
    // step, so the next use of the cached statement starts clean.
    struct Reset {
        sqlite3_stmt *st;
        ~Reset()
        {
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
        }
    } reset{st};
    bindAll(st, args);
    std::vector<DbRow> rows;
    for (;;) {
        int rc = sqlite3_step(st);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            fail(m_db, "step failed for " + sql);
        DbRow row;
        int n = sqlite3_column_count(st);
        row.cols.reserve(n);
        for (int c = 0; c < n; ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER:
                row.cols.emplace_back(std::int64_t(sqlite3_column_int64(st, c)));
                break;
            case SQLITE_FLOAT:
                row.cols.emplace_back(sqlite3_column_double(st, c));
                break;
            case SQLITE_NULL:
                row.cols.emplace_back(nullptr);
                break;
            // Text and every other type, blobs included, are copied with their byte count, so
            // embedded zero bytes survive.
            default: {
                auto p = reinterpret_cast<const char *>(sqlite3_column_text(st, c));
                row.cols.emplace_back(std::string(p ? p : "", sqlite3_column_bytes(st, c)));
            }
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

int Db::run(const std::string &sql, std::initializer_list<DbArg> args)
{
    std::lock_guard lock(m_mutex);
    query(sql, args);
    // sqlite3_changes reports the rows changed by the last completed insert, update or delete.
    return sqlite3_changes(m_db);
}

std::optional<DbRow> Db::one(const std::string &sql, std::initializer_list<DbArg> args)
{
    auto rows = query(sql, args);
    if (rows.empty())
        return std::nullopt;
    // Only the first row is kept, and any further rows are discarded.
    return std::move(rows.front());
}

void Db::script(const std::string &sql)
{
    std::lock_guard lock(m_mutex);
    char *err = nullptr;
    if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::string msg = err ? err : "unknown";
        sqlite3_free(err);
        throw std::runtime_error("sql script failed: " + msg);
    }
}

std::int64_t Db::lastInsertId()
{
    std::lock_guard lock(m_mutex);
    return sqlite3_last_insert_rowid(m_db);
}

void Db::begin()
{
    // The outer level opens BEGIN IMMEDIATE, which takes the write lock at once. Inner levels
    // stack savepoints of the same name, and RELEASE or ROLLBACK TO act on the innermost one of
    // that name.
    if (m_depth++ == 0)
        query("BEGIN IMMEDIATE");
    else
        query("SAVEPOINT nested");
}

void Db::commit()
{
    if (--m_depth == 0)
        query("COMMIT");
    else
        query("RELEASE nested");
}

void Db::rollback()
{
    // Runs through sqlite3_exec and ignores its result, so a rollback in an error path never
    // throws a second exception.
    if (--m_depth == 0)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    else
        sqlite3_exec(m_db, "ROLLBACK TO nested; RELEASE nested", nullptr, nullptr, nullptr);
}

} // namespace devserver
