/*
 * Test cases register themselves through WT_TEST during static initialization, and WT_MAIN's
 * runAll then runs them in registration order. Three function-local statics are shared by every
 * case: the case list, the failure list and the row label. runAll clears the failures and the
 * label before each case. WT_CHECK and WT_EQ append to the failures through fail, and a case
 * passes only if nothing was appended. The show overloads turn compared values into text for
 * failure messages.
 */
#pragma once

// A minimal test runner for the cross-compiled Windows tests: each case prints "ok - name" or
// "not ok - name: ..." and the executable exits non-zero when any case failed.
// scripts/check-windows counts these lines.

#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace wintest {

struct Case {
    const char *name;
    void (*run)();
};

inline std::vector<Case> &cases()
{
    // A function-local static is built on first use, so Registrar objects can append to it from
    // static initializers in whatever order those run.
    static std::vector<Case> all;
    return all;
}

inline std::vector<std::string> &failures()
{
    static std::vector<std::string> current;
    return current;
}

/// The table row being checked, prefixed to failure messages.
inline std::string &row()
{
    static std::string label;
    return label;
}

struct Registrar {
    // WT_TEST constructs one of these at namespace scope, so registration happens before main.
    Registrar(const char *name, void (*run)()) { cases().push_back({name, run}); }
};

inline void fail(const std::string &what, const char *file, int line)
{
    // Example: with row "dark" and what "check failed: x", the entry reads "[dark] check failed: x
    // (file.cpp:12)".
    std::string message = row().empty() ? what : "[" + row() + "] " + what;
    failures().push_back(message + " (" + file + ":" + std::to_string(line) + ")");
}

inline int runAll()
{
    int failed = 0;
    for (const Case &c : cases()) {
        failures().clear();
        row().clear();
        // Catching here lets a throwing case be reported as failed while the remaining cases still
        // run.
        try {
            c.run();
        } catch (const std::exception &e) {
            failures().push_back(std::string("exception: ") + e.what());
        } catch (...) {
            failures().push_back("unknown exception");
        }
        if (failures().empty()) {
            std::printf("ok - %s\n", c.name);
        } else {
            ++failed;
            std::printf("not ok - %s\n", c.name);
            for (const auto &f : failures())
                std::printf("    %s\n", f.c_str());
        }
        // Flushing after each case keeps the printed lines even if a later case crashes the
        // process.
        std::fflush(stdout);
    }
    // The exit status reports only whether any case failed, not how many failed.
    return failed == 0 ? 0 : 1;
}

inline std::string narrow(const std::wstring &w)
{
    std::string out;
    for (wchar_t c : w)
        out += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
    return out;
}

} // namespace wintest

#define WT_CONCAT2(a, b) a##b
// The extra level makes the arguments expand before ## pastes them.
#define WT_CONCAT(a, b) WT_CONCAT2(a, b)

// Expands to a declaration, a static Registrar named registrar_<name>, and the start of the
// function definition, so the test body follows the macro directly.
#define WT_TEST(name)                                                                              \
    static void name();                                                                            \
    static const wintest::Registrar WT_CONCAT(registrar_, name)(#name, name);                      \
    static void name()

// The do-while(0) makes the macro a single statement, so it can be the unbraced body of an if.
#define WT_CHECK(cond)                                                                             \
    do {                                                                                           \
        if (!(cond))                                                                               \
            wintest::fail("check failed: " #cond, __FILE__, __LINE__);                             \
    } while (0)

// Fails with both sides shown; a and b must be printable with wintest::show.
#define WT_EQ(a, b)                                                                                \
    do {                                                                                           \
        const auto &wt_a = (a);                                                                    \
        const auto &wt_b = (b);                                                                    \
        if (!(wt_a == wt_b))                                                                       \
            wintest::fail(std::string(#a " == " #b ": ") + wintest::show(wt_a) + " vs " +          \
                              wintest::show(wt_b),                                                 \
                          __FILE__, __LINE__);                                                     \
    } while (0)

// argc and argv are cast to void to silence unused-parameter warnings.
#define WT_MAIN                                                                                    \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        (void)argc;                                                                                \
        (void)argv;                                                                                \
        return wintest::runAll();                                                                  \
    }

namespace wintest {

inline std::string show(const std::string &s)
{
    return "\"" + s + "\"";
}
inline std::string show(const char *s)
{
    return show(std::string(s));
}
inline std::string show(const std::wstring &s)
{
    return "L\"" + narrow(s) + "\"";
}
inline std::string show(const wchar_t *s)
{
    return show(std::wstring(s));
}
// Being a non-template overload, this wins over the arithmetic template, so bool prints as
// true/false rather than 1/0.
inline std::string show(bool b)
{
    return b ? "true" : "false";
}
template <typename T>
requires std::is_arithmetic_v<T> std::string show(T v)
{
    return std::to_string(v);
}
// Elements are printed through show, so a vector of wide strings prints as {L"a", L"b"}.
template <typename T> std::string show(const std::vector<T> &v)
{
    std::string out = "{";
    for (size_t i = 0; i < v.size(); ++i)
        out += (i ? ", " : "") + show(v[i]);
    return out + "}";
}
template <typename T> std::string show(const std::optional<T> &v)
{
    // An empty optional prints the same as std::nullopt, so a failed WT_EQ(x, std::nullopt) shows
    // "(absent)" on both sides' terms.
    return v ? show(*v) : std::string("(absent)");
}
inline std::string show(std::nullopt_t)
{
    return "(absent)";
}

} // namespace wintest
