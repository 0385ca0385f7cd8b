#pragma once

#include <QString>

/// Process-wide user-agent values, filled once at start-up by init().
class UserAgent {
public:
    /// Sets the values from the build's version string.
    static void init();
    /// Same, from a given version string such as "0.1.32+01e2acc" (used by tests).
    static void initFrom(const QString &buildVersion);

    /// "korvan-windows/0.1.32"
    [[nodiscard]] static QString value();
    /// "windows"
    [[nodiscard]] static QString platform();
    /// "0.1.32"
    [[nodiscard]] static QString version();
    /// The full build version, "0.1.32+01e2acc".
    [[nodiscard]] static QString buildVersion();

    /// The part before the first "+", or "0.0.0" when that part is empty.
    [[nodiscard]] static QString shortVersion(const QString &buildVersion);
};
