#pragma once

#include <QCoroTask>
#include <QDBusConnection>
#include <optional>

/// Reads whether the system asks applications for a dark appearance: true dark, false light,
/// none when the setting cannot be read (no setting, no service, any failure).
///
/// Windows: "AppsUseLightTheme" under the current user's Personalize key (0 is dark).
/// Elsewhere: the desktop portal's "org.freedesktop.appearance" "color-scheme"
/// (1 prefers dark, 2 prefers light, 0 no preference, which counts as unreadable).
QCoro::Task<std::optional<bool>>
readSystemDarkMode(QDBusConnection bus = QDBusConnection::sessionBus());
