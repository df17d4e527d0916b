#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class SpriteRenderer;
class Collider;
}  // namespace hy

/// A dirty road tile: the sweeper's cleaning collider ("Cleaner") passing over it turns it clean in 1.5 s and
/// raises the truck's dust. It can be cleaned again.
class CleaningStreetScript : public hy::Component {
public:
    hy::Ref<hy::SpriteRenderer> tile;
    hy::Color desiredColor{1, 1, 1, 0};
    /// Whether the sweeper has been over it.
    bool cleaned = false;
    void onStart() override;
    void onTriggerEnter(hy::Collider& other) override;
};
