#pragma once
#include "engine/core/List.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// The settings screen's tabs: one selected look, one normal look and one page per tab.
class SelectedSettings : public hy::Component {
public:
    hy::List<hy::Ref<hy::Object>> unselectedObjects, selectedObjects, panels;

    void SelectPanel(int value);
    void onEnable() override;
};
