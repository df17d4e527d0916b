#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Material;
}  // namespace hy

/// The short scene at an oil-tanker stop: a close-up camera, the tanker body showing its oil level and a
/// cylinder whose texture scrolls for five seconds while oil goes in (or out); then driving resumes and
/// the level moves on to its next destination. The stop switches its object on when the tanker arrives.
class FillingTanker : public hy::Component {
public:
    /// The last filling scene that started.
    static inline hy::Ref<FillingTanker> instance;
    /// The scroll is running.
    bool tempFill = false;
    /// The cylinder texture's offset along x.
    float xOffset = 0;
    /// Filling (the offset runs from 0 up to 0.5) or emptying (from 0.5 down to 0).
    bool loadingGas = false;
    /// Put into the tanker body's second material slot for the scene.
    std::shared_ptr<hy::Material> oilTankerMat;
    /// The oil-level cylinder's material, whose main texture offset scrolls.
    std::shared_ptr<hy::Material> CylinderTex;
    /// The tanker body's first material, saved when the scene starts and given back at its end.
    std::shared_ptr<hy::Material> originalOilMat;
    /// The object with the tanker body's renderer.
    hy::Ref<hy::Object> tanker;
    /// The close-up camera.
    hy::Ref<hy::Object> Camera;

    /// Ends the scene: the driving view returns and the level's next destination shows.
    void Disable();

    void onStart() override;
    void onEnable() override;
    void onUpdate() override;
};
