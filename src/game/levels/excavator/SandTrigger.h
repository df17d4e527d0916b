#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Collider;
}  // namespace hy

/// The sand job's load volume: a bucket tipped out over it pours, the load's surface rises one step per
/// load, and the HUD's gauge follows the surface.
class SandTrigger : public hy::Component {
public:
    static inline hy::Ref<SandTrigger> instance;
    /// The visible sand surface of the load.
    hy::Ref<hy::Object> LoadMaterial;
    /// Where the surface rises to.
    hy::Ref<hy::Object> tempLoadObject;
    /// The surface's local height at which the gauge reads 100 %.
    float lastPosition = 0;
    float sandLoadSpeed = 1.3f;  ///< local units per second
    bool StartLoading = false;
    /// The rise per load, in local units.
    float incrementby = 0.2f;

    /// Sets the target one step above the surface.
    void NextHeight();
    /// The volume's collider: its box collider, else its mesh collider.
    hy::Ref<hy::Collider> collider() const;

    void onCreate() override { instance = this; }
    void onEnable() override;
    void onUpdate() override;
    void onTriggerStay(hy::Collider& other) override;
    void onTriggerExit(hy::Collider& other) override;
};
