#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"

namespace hy {
class Renderer;
class Material;
}  // namespace hy

/// Colours both forks green while one ray from this object meets a marked pallet side.
class forkcolor : public hy::Component {
public:
    float raycastLength = 1.8f;
    hy::Ref<hy::Renderer> fork1, fork2;
    std::shared_ptr<hy::Material> forkMat1, forkMat2;
    std::shared_ptr<hy::Material> BodyMat, greemMat;
    uint32_t layer = hy::physics::DefaultRaycastLayers;

    void onCreate() override;
    void onUpdate() override;
};
