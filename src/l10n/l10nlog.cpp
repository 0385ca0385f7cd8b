#include "l10nlog.h"

Q_LOGGING_CATEGORY(lcL10n, "korvan.l10n")
