#pragma once
#include "game/vehicles/controllers/sets/ControlSetBase.h"

/// The ambulance's door and stretcher buttons: each press plays one move of the ambulance's doors and
/// stretcher, a release freezes it. The ambulance's animation shows the next button as each move ends.
class AssignAmbulanceControls : public ControlSetBase {
public:
    static inline hy::Ref<AssignAmbulanceControls> instance;
    hy::Ref<hy::EventTrigger> Doorsopen, Doorsclose, StretcherOpen, StretcherClose;

    void onEnable() override;
    void onStart() override;
    void onDisable() override;

private:
    void OnDoorOpenDown(const hy::PointerEvent*);
    void OnDoorCloseDown(const hy::PointerEvent*);
    void OnStretcherOpenDown(const hy::PointerEvent*);
    void OnStretcherCloseDown(const hy::PointerEvent*);
    void stopOperating(const hy::PointerEvent*);
};
