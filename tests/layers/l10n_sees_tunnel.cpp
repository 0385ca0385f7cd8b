#include "tunnel/tunnelstate.h"
