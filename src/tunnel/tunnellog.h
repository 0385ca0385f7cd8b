#pragma once

#include <QLoggingCategory>

/// The tunnel layer's messages; the client log's message handler takes them to the log file.
Q_DECLARE_LOGGING_CATEGORY(lcTunnel)

class QString;

/// "[tunnel_provider] {line}" to the client log: the tunnel's own log lines.
void tunnelLog(const QString &line);
