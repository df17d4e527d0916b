#pragma once
#include <memory>

#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Collider;
}  // namespace hy

/// Puts loose items on the player truck's cargo slots when a loaded level starts.
class Load : public hy::Component {
public:
    /// Item i goes onto slot i of the player vehicle's trigger hub.
    hy::List<hy::Ref<hy::Object>> objects;
    hy::Routine Delay();
    void onStart() override { start(Delay()); }
};
