#include "signinmethodsclient.h"

#include "accountprofile.h"
#include "failurecodes.h"

#include <type_traits>

namespace {
[[noreturn]] void serverUrlMissing()
{
    throw std::logic_error("server_url_missing");
}
} // namespace

SignInMethodsClient::SignInMethodsClient(AccountSession *session, AccountProfile *profile,
                                         QObject *parent)
    : AccountClient(session, parent), m_profile(profile)
{}

template <typename T> QCoro::Task<T> SignInMethodsClient::changeThenReread(Call<T> call)
{
    if (!hasService())
        serverUrlMissing();
    QPointer<SignInMethodsClient> self(this);
    if constexpr (std::is_void_v<T>) {
        co_await authorized(call);
        if (self)
            co_await m_profile->refresh();
    } else {
        T value = co_await authorized(call);
        if (self)
            co_await m_profile->refresh();
        co_return value;
    }
}

QCoro::Task<void> SignInMethodsClient::attachEmail(QString email, QString password)
{
    return changeThenReread<void>([email, password](AccountService &s, QString token) {
        return s.attachEmail(token, email, password);
    });
}

QCoro::Task<void> SignInMethodsClient::detachEmail()
{
    return changeThenReread<void>(
        [](AccountService &s, QString token) { return s.detachEmail(token); });
}

QCoro::Task<QString> SignInMethodsClient::attachPassphrase()
{
    return changeThenReread<QString>(
        [](AccountService &s, QString token) { return s.attachPassphrase(token); });
}

QCoro::Task<void> SignInMethodsClient::detachPassphrase()
{
    return changeThenReread<void>(
        [](AccountService &s, QString token) { return s.detachPassphrase(token); });
}

QCoro::QmlTask SignInMethodsClient::attachEmailAsync(const QString &email, const QString &password)
{
    return accountQmlCall(attachEmail(email, password));
}

QCoro::QmlTask SignInMethodsClient::detachEmailAsync()
{
    return accountQmlCall(detachEmail());
}

QCoro::QmlTask SignInMethodsClient::attachPassphraseAsync()
{
    return accountQmlCall(attachPassphrase());
}

QCoro::QmlTask SignInMethodsClient::detachPassphraseAsync()
{
    return accountQmlCall(detachPassphrase());
}
