#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QTemporaryDir>
#include <optional>

/// Points every per-user folder of the process (LOCALAPPDATA, HOME, the XDG folders and the
/// runtime folder) into a fresh temporary directory, and restores the environment afterwards.
class TestEnvironment {
public:
    TestEnvironment();
    ~TestEnvironment();
    TestEnvironment(const TestEnvironment &) = delete;
    TestEnvironment &operator=(const TestEnvironment &) = delete;

    [[nodiscard]] QString root() const { return m_dir.path(); }
    [[nodiscard]] QString localAppData() const;
    /// A preference file private to this environment.
    [[nodiscard]] QString preferencesFile() const;

    /// Sets or (with nullopt) removes a variable; restored at destruction.
    void setVariable(const char *name, std::optional<QByteArray> value);

private:
    QTemporaryDir m_dir;
    QHash<QByteArray, std::optional<QByteArray>> m_saved;
};
