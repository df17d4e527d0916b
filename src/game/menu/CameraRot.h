#pragma once
#include "engine/core/List.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

/// The menu's orbit camera. While `counter` is 0 it orbits its target after every frame (pointer drags
/// turn it while `clicked`; otherwise it slowly turns by itself); any other value suspends orbiting.
class CameraRot : public hy::Component {
public:
    static inline hy::Ref<CameraRot> instance;
    hy::Ref<hy::Object> target;
    int counter = 0;
    bool clicked = false;
    bool FreevehicleCamera = false;
    float distance = 9;
    float xSpeed = 120, ySpeed = 80;
    float yMinLimit = 2, yMaxLimit = 40;
    float idleTurnSpeed = 6;
    /// Fixed view points the garage moves the camera to.
    hy::List<hy::Ref<hy::Object>> Views;

    void Click1() { clicked = true; }
    void click2() { clicked = false; }
    /// An eased move to a view point over 1 s; a new move replaces the running one.
    void moveTo(const hy::Ref<hy::Object>& view);

    void onEnable() override;
    void onStart() override;
    void onLateUpdate() override;

private:
    float x_ = 35, y_ = 12;
    bool moving_ = false;
    float moveT_ = 0;
    hy::Vec3 fromP_{0}, toP_{0};
    hy::Quat fromR_{1, 0, 0, 0}, toR_{1, 0, 0, 0};
};
