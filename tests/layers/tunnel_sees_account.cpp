#include "account/session.h"
