#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include "platform/qmlsingleton.h"

#include <chrono>
#include <functional>
#include <optional>

class Preferences;
class QJSEngine;
class QQmlEngine;

/// The theme-mode choice (automatic, light, dark) kept in step with the system's light/dark
/// setting, which it reads every few seconds, and with the native title bar.
class ThemeProvider : public QObject, public QmlSingleton<ThemeProvider> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(ThemeMode mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(ThemeMode effectiveMode READ effectiveMode NOTIFY changed)
    Q_PROPERTY(bool dark READ isDark NOTIFY changed)
public:
    enum ThemeMode { System, Light, Dark };
    Q_ENUM(ThemeMode)

    /// Reads the system setting: true dark, false light, none unreadable.
    using BrightnessReader = std::function<QCoro::Task<std::optional<bool>>()>;
    /// Asks the native side for a dark (true) or light (false) title bar.
    using TitleBarSetter = std::function<void(bool dark)>;

    ThemeProvider(Preferences *preferences, BrightnessReader reader, TitleBarSetter titleBar,
                  std::chrono::milliseconds watchInterval = std::chrono::seconds(4),
                  QObject *parent = nullptr);

    [[nodiscard]] ThemeMode mode() const { return m_mode; }
    /// The mode with `System` replaced by the system reading once one exists.
    [[nodiscard]] ThemeMode effectiveMode() const;
    /// What the screens paint: dark for an effective `Dark`.
    [[nodiscard]] bool isDark() const { return effectiveMode() == Dark; }
    [[nodiscard]] std::optional<bool> systemDark() const { return m_systemDark; }

    Q_INVOKABLE void setMode(ThemeMode mode);

    /// One reading of the system setting (the watcher's tick).
    QCoro::Task<void> readSystem();

Q_SIGNALS:
    void changed();

private:
    void load();
    void syncTitleBar();

    Preferences *m_preferences;
    BrightnessReader m_reader;
    TitleBarSetter m_titleBar;
    ThemeMode m_mode = System;
    std::optional<bool> m_systemDark;
    /// The title bar was last asked to be dark.
    bool m_titleBarDark = false;
    QTimer m_watcher;
    bool m_reading = false;
};
