#include "account/locations.h"
