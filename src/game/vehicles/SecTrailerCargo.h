#pragma once
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// On a second trailer: fills it with the level's cargo when enabled.
class SecTrailerCargo : public hy::Component {
public:
    hy::List<hy::Ref<hy::Object>> BoxPos;
    void onEnable() override;
};
