#include "authgate.h"

#include "app/accountconfigbinder.h"

#include <QQmlEngine>

AuthGate::AuthGate(AccountProvider *account, TunnelProvider *tunnel, BinderFactory binderFactory,
                   ReporterFactory reporterFactory, QObject *parent)
    : QObject(parent), m_binderFactory(std::move(binderFactory)),
      m_reporterFactory(std::move(reporterFactory))
{
    Q_UNUSED(account);
    Q_UNUSED(tunnel);
}

AuthGate::~AuthGate() = default;

void AuthGate::setLockState(LockState lock)
{
    m_lock = std::move(lock);
    evaluate();
}

void AuthGate::evaluate() {}

AuthGate::Outcome AuthGate::compute() const
{
    return Loading;
}

void AuthGate::syncReporter(bool) {}

void AuthGate::syncBinder() {}

void AuthGate::setInstance(AuthGate *instance)
{
    s_instance = instance;
}

AuthGate *AuthGate::create(QQmlEngine *, QJSEngine *)
{
    Q_ASSERT(s_instance);
    QJSEngine::setObjectOwnership(s_instance.data(), QJSEngine::CppOwnership);
    return s_instance.data();
}
