#pragma once
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Transform;
}  // namespace hy

/// The car-transport job area of a car-transport level (the fields the level flow uses so far).
class carTransportArea : public hy::Component {
public:
    static inline hy::Ref<carTransportArea> instance;
    /// Cars put on the deck so far, and cars still to take off it.
    int loadedcars = 0;
    int unloadedcars = 0;
    /// Loading (on) or unloading (off).
    bool loading = true;
    /// Where each unloaded car is to stand; each shows a marker until its car arrives.
    hy::List<hy::Ref<hy::Object>> UnloadPositions;
    /// Hands the player to the next car to load, or back to the transporter after the last.
    void EnableNextCartoLoad();
    /// Hands the player to the next car to unload, or wins after the last.
    void EnableNextCartoUnLoad();
    /// Parks the transporter and starts the loading sequence.
    hy::Routine Delay();
    void onEnable() override { instance = this; }
};
