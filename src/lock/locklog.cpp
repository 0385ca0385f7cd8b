#include "locklog.h"

Q_LOGGING_CATEGORY(lcLock, "korvan.lock")
