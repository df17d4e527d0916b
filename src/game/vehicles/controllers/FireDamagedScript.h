#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// The fire and smoke of a vehicle: two fires, an explosion and the smoke of a badly damaged engine. The
/// effects are made from one template at the vehicle's anchors the first time they are needed.
class FireDamagedScript : public hy::Component {
public:
    hy::Ref<hy::Object> Fire, Fire2, FireExplosion, Smoke;
    hy::Ref<hy::Object> FirePos, Fire2Pos, FireExplosionPos, SmokePos;
    /// The template of the fires and the explosion.
    hy::Ref<hy::Object> FirePrefab;
    hy::Ref<hy::Object> Fire2Prefab, FireExplosionPrefab, SmokePrefab;

    /// Both fires burn.
    void StartFire();
    /// The explosion and the second fire; the smoke goes.
    void Explode();
    /// Everything off.
    void EndFire();

    void onStart() override;

private:
    void showOrCreate(hy::Ref<hy::Object>& effect, const hy::Ref<hy::Object>& anchor);
};
