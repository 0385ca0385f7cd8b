#include "locationslog.h"

Q_LOGGING_CATEGORY(lcLocations, "korvan.locations")
