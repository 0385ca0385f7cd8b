#include "settings/setupwizard.h"
