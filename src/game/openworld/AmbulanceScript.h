#pragma once
#include "engine/scene/Component.h"

/// The ambulance job's patient place; enabled while its vehicle is driven.
class AmbulanceScript : public hy::Component {};
