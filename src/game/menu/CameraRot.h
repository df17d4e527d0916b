#pragma once
#include "engine/core/List.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace hy {
class Camera;
}

/// The main-menu and garage camera. While `counter` is 0 it orbits `targetObject` after every frame: drags
/// turn it while `clicked`, and when left alone it slowly starts turning by itself; looking from low down
/// narrows the field of view. Any other `counter` value leaves the camera where tweens or other code put it.
class CameraRot : public hy::Component {
public:
    static inline hy::Ref<CameraRot> instance;
    hy::Ref<hy::Object> targetObject;
    /// Subtracted from the orbit position; restored from the default copy every frame of free orbit.
    hy::Vec3 targetOffsetPosition{0}, DefaulttargetOffsetPosition{0};
    float xSpeed = 200, ySpeed = 200;
    int yMinLimit = -80, yMaxLimit = 80;
    float zoomDampening = 5;
    /// Seconds-like idle threshold (0.02 a frame) before idle turning; 0 or below turns it off.
    float rotateOnOff = 1;
    /// Idle turn in degrees a frame at full speed.
    float RotationSpeed = 0;
    float xDeg = 0, yDeg = 0;
    float currentDistance = 0;
    hy::Quat currentRotation{1, 0, 0, 0}, desiredRotation{1, 0, 0, 0}, rotation{1, 0, 0, 0};
    hy::Vec3 position{0};
    float idleTimer = 0, idleSmooth = 0;
    bool clicked = false;
    hy::Ref<hy::Camera> ThisCamera;
    float yFocusDeg = 0;
    /// 0 free orbit; anything else pauses it.
    int counter = 0;
    /// The view points of the vehicle on display.
    hy::List<hy::Ref<hy::Object>> Views;
    int FOV = 40;
    bool FreevehicleCamera = true;

    void Click1() { clicked = true; }
    void click2() { clicked = false; }
    void CameraView(int value) { counter = value; }
    /// Swings the camera to view point `value`.
    void MoveCamera(int value);
    /// Position and rotation tweened to the point's in 1 s, easing out with a little overshoot.
    void MoveCameraTween(const hy::Ref<hy::Object>& point);
    void DeactiveLoadPanel();
    static float ClampAngle(float angle, float min, float max);

    void onEnable() override;
    void onStart() override;
    void onLateUpdate() override;

private:
    void initialise();
};

/// Circles a target at a constant speed, looking at it.
class CameraOrbit : public hy::Component {
public:
    hy::Ref<hy::Object> target;
    float orbitSpeed = 10;  ///< degrees a second
    hy::Vec3 offset{0};
    bool isOrbiting = true;

    void onStart() override;
    void onLateUpdate() override;
};

/// Turns a camera about a target by horizontal drags; the turn of each frame grows with the distance from
/// where the drag began.
class CameraRotation : public hy::Component {
public:
    hy::Ref<hy::Object> target;
    float rotationSpeed = 5;
    float dragSpeed = 0.01f;
    hy::Vec2 dragOrigin{0};
    bool isDragging = false;

    void onUpdate() override;
};
