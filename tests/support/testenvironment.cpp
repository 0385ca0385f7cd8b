#include "testenvironment.h"

#include "platform/clientlog.h"

#include <QDir>
#include <QtGlobal>

namespace {
int s_environments = 0;
QtMessageHandler s_testHandler = nullptr;
} // namespace

TestEnvironment::TestEnvironment()
{
    // The layers log through their categories: the lines reach this environment's log file as
    // in the application, and the test's output as before.
    if (s_environments++ == 0)
        s_testHandler = installClientLogMessageHandlerBeside();
    const QString base = m_dir.path();
    for (const char *sub : {"localappdata", "home", "data", "config", "cache", "runtime"})
        QDir(base).mkpath(QString::fromLatin1(sub));
    QFile::setPermissions(base + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    setVariable("LOCALAPPDATA", (base + QStringLiteral("/localappdata")).toLocal8Bit());
    setVariable("HOME", (base + QStringLiteral("/home")).toLocal8Bit());
    setVariable("XDG_DATA_HOME", (base + QStringLiteral("/data")).toLocal8Bit());
    setVariable("XDG_CONFIG_HOME", (base + QStringLiteral("/config")).toLocal8Bit());
    setVariable("XDG_CACHE_HOME", (base + QStringLiteral("/cache")).toLocal8Bit());
    setVariable("XDG_RUNTIME_DIR", (base + QStringLiteral("/runtime")).toLocal8Bit());
}

TestEnvironment::~TestEnvironment()
{
    // Lines still queued would otherwise recreate the log's folder once the directory is gone.
    clientLogFlush();
    if (--s_environments == 0)
        qInstallMessageHandler(s_testHandler);
    for (auto it = m_saved.begin(); it != m_saved.end(); ++it) {
        if (it.value())
            qputenv(it.key().constData(), *it.value());
        else
            qunsetenv(it.key().constData());
    }
}

QString TestEnvironment::localAppData() const
{
    return m_dir.path() + QStringLiteral("/localappdata");
}

QString TestEnvironment::preferencesFile() const
{
    return m_dir.path() + QStringLiteral("/config/korvan-test.json");
}

void TestEnvironment::setVariable(const char *name, std::optional<QByteArray> value)
{
    if (!m_saved.contains(name)) {
        m_saved.insert(name, qEnvironmentVariableIsSet(name)
                                 ? std::optional<QByteArray>(qgetenv(name))
                                 : std::nullopt);
    }
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}
