#pragma once
#include "engine/scene/Component.h"

/// Marks a police car; enabled while its vehicle is driven.
class PoliceCarScript : public hy::Component {};
