#pragma once
#include "engine/scene/Component.h"

/// The fire and smoke effects of a vehicle (the operations others reach so far).
class FireDamagedScript : public hy::Component {
public:
    void StartFire();
    void EndFire();
};
