#pragma once
#include "engine/scene/Component.h"

/// The taxi job's seats and doors; enabled while its vehicle is driven.
class TaxiScript : public hy::Component {};
