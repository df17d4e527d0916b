#pragma once
#include "game/vehicles/controllers/sets/ControlSetBase.h"

/// The dumper's drop button: tips the body.
class AssignDumperTruckDropControls : public ControlSetBase {
public:
    /// Starts the tipping body's drop animation.
    void DropStuff();
    void onStart() override { hidePanelMapIcon(); }
};
