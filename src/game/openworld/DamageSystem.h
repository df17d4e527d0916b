#pragma once
#include "engine/core/List.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace hy {
class AudioSource;
class BoxCollider;
class Object;
class Rigidbody;
}  // namespace hy

/// A roadside prop that can be knocked down: a vehicle entering its trigger hands it to physics, the hit
/// plays its crash sounds (and a hydrant's water jet), and ten seconds later the prop is gone until the
/// level hub puts it back once the player is far away.
class DamageSystem : public hy::Component {
public:
    /// Added on the first hit.
    hy::Ref<hy::Rigidbody> rb;
    int rbMass = 60;
    /// The prop's visible parts.
    hy::Ref<hy::Object> Children;
    /// The trigger volume around the prop.
    hy::Ref<hy::Object> Trigger;
    bool isDamaged = false;
    hy::Vec3 OrgPos{0};
    hy::Quat OrgRot{1, 0, 0, 0};
    /// Solid colliders, off until the prop is hit.
    hy::List<hy::Ref<hy::BoxCollider>> EnableColliders;
    hy::List<hy::Ref<hy::AudioSource>> CrashSound;
    /// The hydrant's water effect, made on the first damage.
    hy::Ref<hy::Object> PS;
    /// Seconds from the damage to the prop disappearing.
    int DeactiveAfterTime = 10;

    /// Hands the prop to physics.
    void Hit();
    /// Puts the prop back as it stood and takes it off the hub's list of damaged props.
    void Reset();

    void onStart() override;
    void onEnable() override;
    void onCollisionEnter(const hy::Collision& c) override;

private:
    hy::Routine DeactivateLater();
    bool posed_ = false;
};

/// The trigger volume around a knock-down prop.
class DamageTrigger : public hy::Component {
public:
    /// The prop's object, carrying its DamageSystem.
    hy::Ref<hy::Object> Parent;
    hy::Ref<hy::BoxCollider> boxCollider;

    void onEnable() override;
    void onStart() override;
    void onTriggerEnter(hy::Collider& other) override;
    void onTriggerExit(hy::Collider& other) override;

private:
    void arm();
};

/// Marks a fire hydrant: knocking it down makes a water jet.
class fireHydrantPS : public hy::Component {
public:
    /// Template of the water effect.
    hy::Ref<hy::Object> FireHydrant;
};
