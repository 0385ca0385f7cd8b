#include "tunnellog.h"

Q_LOGGING_CATEGORY(lcTunnel, "korvan.tunnel")

#include "platform/clientlog.h"

#include <QString>

void tunnelLog(const QString &line)
{
    clientLog(QStringLiteral("[tunnel_provider] ") + line);
}
