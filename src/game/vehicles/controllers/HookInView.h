#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// On a crane truck's fixed work camera: backs the camera away along its line of sight, from where it was
/// placed, as far as it takes to keep the crane's hook inside the picture (`margin` of the view from its
/// edges), and comes back in as the hook does. Backing away keeps in the picture whatever was in it, so the
/// load at the kerb and the body stay in view while the boom is raised and run out high over them.
class HookInView : public hy::Component {
public:
    /// The hook to keep in view; the mobile crane's own hook while this is empty.
    hy::Ref<hy::Object> hook;
    float margin = 0.08f;
    float follow = 4;  ///< how fast the camera follows, per second

protected:
    void onEnable() override;
    void onLateUpdate() override;

private:
    /// How far back the camera must stand for the hook to show, seen from its placed position.
    float needed();
    void place(float t);
    bool placed_ = false;
    hy::Vec3 rest_{0};
    float back_ = 0;
};
