#include "app/authgate.h"
