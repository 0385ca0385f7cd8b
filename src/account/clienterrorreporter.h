#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>

class AccountSession;
class UserAgentClient;

/// Posts tunnel start failures to the API; never fails its caller.
class ClientErrorReporter {
public:
    ClientErrorReporter(AccountSession *account, std::shared_ptr<UserAgentClient> client,
                        std::chrono::milliseconds limit = std::chrono::seconds(5));

    /// Nothing without an API base URL and a session; any failure is logged and swallowed.
    QCoro::Task<void> report(QString message, std::optional<QString> serverAddr = std::nullopt,
                             std::optional<QString> sni = std::nullopt);

private:
    QPointer<AccountSession> m_account;
    std::shared_ptr<UserAgentClient> m_client;
    std::chrono::milliseconds m_limit;
};
