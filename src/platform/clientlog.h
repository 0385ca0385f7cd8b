#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

/// Prints the message and appends "{local ISO time} {message}" to the client log. Returns at
/// once: lines are written by a background writer, strictly in call order. The sink of the
/// message handler below; code logs through its layer's category (`qCInfo(lcTunnel)` ...).
void clientLog(const QString &message);

/// "{local app data}/korvan/korvan-client.log", or none when that folder cannot be determined.
[[nodiscard]] std::optional<QString> clientLogPath();

/// Waits until every line queued so far has been written (tests and shutdown).
void clientLogFlush();

/// Sends Qt's own messages (every category's, QML's warnings among them) to the client log as
/// "[{category}] {level}: {message}". Installed once at start-up.
void installClientLogMessageHandler();

/// The same, keeping the handler it replaces (a test's): that one still gets every message and
/// prints it, the client log gets the line. Returns the replaced handler, to put back.
QtMessageHandler installClientLogMessageHandlerBeside();

namespace ClientLogLimits {
/// A file larger than this is rotated to ".1" before the next line.
inline constexpr qint64 rotateThreshold = 2097152;
/// Past this size a file that could not be rotated is truncated instead of growing on.
inline constexpr qint64 truncateThreshold = 2 * rotateThreshold;
} // namespace ClientLogLimits
