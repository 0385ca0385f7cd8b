#pragma once

#include <QLoggingCategory>

/// The application lock's messages; the client log's message handler takes them to the log file.
Q_DECLARE_LOGGING_CATEGORY(lcLock)
