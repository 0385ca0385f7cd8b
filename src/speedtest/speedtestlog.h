#pragma once

#include <QLoggingCategory>

/// The speed test's messages; the client log's message handler takes them to the log file.
Q_DECLARE_LOGGING_CATEGORY(lcSpeedTest)
