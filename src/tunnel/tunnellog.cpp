#include "tunnellog.h"

Q_LOGGING_CATEGORY(lcTunnel, "korvan.tunnel")

#include <QString>

void tunnelLog(const QString &line)
{
    qCInfo(lcTunnel).noquote() << QStringLiteral("[tunnel_provider] ") + line;
}
