#include "korvanapp.h"

#include "app/authgate.h"
#include "platform/preferences.h"
#include "platform/securestorage.h"

#include <QQmlEngine>

KorvanApp::KorvanApp(Options options, QObject *parent)
    : QObject(parent), m_options(std::move(options))
{}

KorvanApp::~KorvanApp() = default;

QCoro::QmlTask KorvanApp::signOut()
{
    return runSignOut(false);
}

QCoro::QmlTask KorvanApp::signOutAndResetLock()
{
    return runSignOut(true);
}

QCoro::QmlTask KorvanApp::deleteAccount()
{
    return runAccountDeletion();
}

QCoro::Task<void> KorvanApp::runSignOut(bool)
{
    co_return;
}

QCoro::Task<QString> KorvanApp::runAccountDeletion()
{
    co_return QString();
}

void KorvanApp::setSigningOut(bool on)
{
    if (m_signingOut == on)
        return;
    m_signingOut = on;
    Q_EMIT signingOutChanged();
}

void KorvanApp::registerSingletons() {}

void KorvanApp::setInstance(KorvanApp *instance)
{
    s_instance = instance;
}

KorvanApp *KorvanApp::create(QQmlEngine *, QJSEngine *)
{
    Q_ASSERT(s_instance);
    QJSEngine::setObjectOwnership(s_instance.data(), QJSEngine::CppOwnership);
    return s_instance.data();
}
