/*
 * Exposes the build's compiled-in API base URL and version, each decoded from UTF-8.
 */
#include "buildinfo.h"

#include "buildsettings.h"

QString BuildInfo::defaultApiBaseUrl()
{
    return QString::fromUtf8(korvan::build::defaultApiBaseUrl);
}

QString BuildInfo::version()
{
    return QString::fromUtf8(korvan::build::version);
}
