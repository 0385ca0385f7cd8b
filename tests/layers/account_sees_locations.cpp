#include "locations/locationsmodel.h"
