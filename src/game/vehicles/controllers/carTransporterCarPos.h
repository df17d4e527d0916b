#pragma once
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// The car transporter's deck slots; each slot's first child is its marker.
class carTransporterCarPos : public hy::Component {
public:
    static inline hy::Ref<carTransporterCarPos> instance;
    hy::List<hy::Ref<hy::Object>> Carpos;
    void onEnable() override { instance = this; }
};
