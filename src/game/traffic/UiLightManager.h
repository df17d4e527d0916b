#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// Shows its `lightObj` while it is enabled (on an object that is active exactly while its approach shows
/// one colour).
class UiLightManager : public hy::Component {
public:
    hy::Ref<hy::Object> lightObj;

    void onEnable() override;
    void onDisable() override;
};
