#pragma once
#include "engine/scene/Component.h"

/// The police chase against the player's vehicle; added on getting in, removed on getting out.
class PoliceChaseScript : public hy::Component {};
