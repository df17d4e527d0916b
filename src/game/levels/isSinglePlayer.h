#pragma once
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// Switches objects off that exist only in single-player play outside drag races.
class isSinglePlayer : public hy::Component {
public:
    hy::List<hy::Ref<hy::Object>> allowedObjects;
    void onEnable() override;
};
