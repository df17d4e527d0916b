#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// A job trigger's floating icon: hands its icon to the job selector, which keeps it turned to the player.
class TrackPlayer : public hy::Component {
public:
    hy::Ref<hy::Object> Cube, Icon;
    void onStart() override;
};
