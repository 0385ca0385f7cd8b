/*
 * Defines the logging category the speed test's messages are written under.
 */
#include "speedtestlog.h"

Q_LOGGING_CATEGORY(lcSpeedTest, "korvan.speedtest")
