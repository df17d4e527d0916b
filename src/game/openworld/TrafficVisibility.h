#pragma once
#include "kits/traffic/Visibility.h"

/// On a traffic car: the traffic kit's visibility component, whose player mark keeps the car out of the
/// kit's recycling.
using TrafficVisibility = hy::traffic::Visibility;
