#pragma once
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class TextMesh;
}  // namespace hy

/// Turns its object to face a fixed target every frame.
class LookAt : public hy::Component {
public:
    hy::Ref<hy::Object> target;
    void onUpdate() override;
};

/// The police job's floating health label over the suspect: the suspect bar's red fill as a percentage,
/// turning red at a fifth, facing the driving camera.
class LookAtCamera : public hy::Component {
public:
    hy::Ref<hy::Object> target;
    hy::Ref<hy::TextMesh> health;
    void onEnable() override;
    void onLateUpdate() override;
};

/// Turns objects toward the player's vehicle after every frame.
class LookAtPlayerCar : public hy::Component {
public:
    hy::List<hy::Ref<hy::Object>> Objects;
    hy::Ref<hy::Object> lookAt;
    bool onlyYRotation = false;
    void LookAtCamera();
    void ActiveCamera();
    void onLateUpdate() override;
};

/// Turns objects toward whichever camera is in use, on foot or driving, ten times a second.
class LookAtTruckCamera : public hy::Component {
public:
    hy::List<hy::Ref<hy::Object>> Objects;
    hy::Ref<hy::Object> lookAt;
    hy::Ref<hy::Object> truckCamera, charCamera;
    bool onlyYRotation = false;
    void LookAtCamera();
    void ActiveCamera();
    void onEnable() override;
    void onDisable() override;
};

/// Turns each object to face `at` (only about the vertical axis when `onlyY`).
void turnToward(const hy::List<hy::Ref<hy::Object>>& objects, const hy::Object& at, bool onlyY);
