#pragma once
#include "engine/core/List.h"
#include "engine/scene/Component.h"

/// The open-world phone's vehicle list: the video button of each vehicle, by vehicle number. The parent
/// of each entry holds, as its second child, the button that replaces it once the video has paid.
class CarsUIActivation : public hy::Component {
public:
    static inline hy::Ref<CarsUIActivation> instance;
    hy::List<hy::Ref<hy::Object>> rewardBtns;
    void onEnable() override { instance = this; }
};
