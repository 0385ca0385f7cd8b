#include "wintest.h"
WT_MAIN
