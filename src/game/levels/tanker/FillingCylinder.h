#pragma once
#include "engine/scene/Component.h"

/// Marks the oil-level cylinder model of a filling scene.
class FillingCylinder : public hy::Component {};
