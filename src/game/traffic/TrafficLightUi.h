#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}
class UiLightManager;

/// A zone that shows on the HUD the light its approach shows when the player's vehicle enters it.
class TrafficLightUi : public hy::Component {
public:
    hy::Ref<hy::Object> Nullobj;
    hy::Ref<UiLightManager> UiRedTrig, UiYellowTrig, UiGreenTrig;

    void onStart() override;
    void onTriggerEnter(hy::Collider& other) override;
    void onTriggerExit(hy::Collider& other) override;

private:
    void clear();
};
