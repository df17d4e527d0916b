#pragma once
#include "engine/scene/Component.h"

/// Switches the scenery when its (online) vehicle enters a scenery border trigger.
class EnvironmentEnableTrigger : public hy::Component {};
