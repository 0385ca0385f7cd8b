#include "app/korvanapp.h"
