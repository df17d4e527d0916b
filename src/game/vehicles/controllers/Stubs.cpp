// Operations of vehicle parts that the level flow calls before their own work lands.
#include "engine/core/Log.h"

using namespace hy;
