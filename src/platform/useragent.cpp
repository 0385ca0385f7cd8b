#include "useragent.h"

#include "buildsettings.h"
#include "hostplatform.h"

namespace {
struct Values {
    QString value;
    QString platform;
    QString version;
    QString build;
};
Values &values()
{
    static Values v;
    return v;
}
} // namespace

void UserAgent::init()
{
    initFrom(QString::fromUtf8(korvan::build::version));
}

void UserAgent::initFrom(const QString &buildVersion)
{
    Values &v = values();
    v.build = buildVersion;
    v.platform = HostPlatform::tag();
    v.version = shortVersion(buildVersion);
    v.value = QStringLiteral("korvan-") + v.platform + QLatin1Char('/') + v.version;
}

QString UserAgent::shortVersion(const QString &buildVersion)
{
    const QString head = buildVersion.section(QLatin1Char('+'), 0, 0);
    return head.isEmpty() ? QStringLiteral("0.0.0") : head;
}

QString UserAgent::value()
{
    return values().value;
}

QString UserAgent::platform()
{
    return values().platform;
}

QString UserAgent::version()
{
    return values().version;
}

QString UserAgent::buildVersion()
{
    return values().build;
}
