#pragma once
#include "engine/scene/Component.h"

/// The bus job's doors and seats; enabled while its vehicle is driven.
class BusScript : public hy::Component {};
