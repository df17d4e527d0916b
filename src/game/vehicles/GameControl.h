#pragma once
#include "engine/scene/Component.h"

/// The get-in and get-out commands of the HUD (the operations the hub binds so far).
class GameControl : public hy::Component {
public:
    void GetInVehicle();
    void GetOutVehicle();
    void GetInVehicleMP();
    void GetOutVehicleMP();
};
