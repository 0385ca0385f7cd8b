#pragma once

#include "httptypes.h"
#include "platform/securestorage.h"

#include <QString>

#include <chrono>
#include <optional>

class QNetworkAccessManager;

/// Durations and build settings of the account objects; tests shorten them.
struct AccountSettings {
    /// None: the build's default API base URL.
    std::optional<QString> defaultApiBaseUrl;
    std::chrono::milliseconds refreshMargin = std::chrono::seconds(60);
    /// Two genuine rejections at least this far apart end the session.
    std::chrono::milliseconds rejectionWindow = std::chrono::seconds(90);
    std::chrono::milliseconds streamBackoffMin = std::chrono::seconds(1);
    std::chrono::milliseconds streamBackoffMax = std::chrono::seconds(30);
    /// The longest line of the configuration event stream; a longer one ends the connection as
    /// a protocol error, before more of it is read.
    qsizetype streamLineLimit = 64 * 1024;
    std::chrono::milliseconds logoutLimit = std::chrono::seconds(4);
    std::chrono::milliseconds headerLimit = std::chrono::seconds(15);
    /// Every answer's body once its headers are in (the event stream has its own idle rule):
    /// time and size, checked before anything is parsed.
    BodyLimits bodyLimits;
    /// Each wait on secure storage (session, data key); one that runs out counts as failed.
    std::chrono::milliseconds secureStorageLimit = BoundedSecureStorage::defaultLimit;
    /// The network manager of the account service; none: its own.
    QNetworkAccessManager *network = nullptr;
    /// The session file's folder; empty: the application-support folder.
    QString sessionFileDirectory;
};
