#pragma once
// Aids for testing and scene authoring. No scene a player reaches carries them; a test panel in scene data
// binds their operations to its buttons, toggles and sliders.
#include <memory>
#include <string>

#include "engine/core/List.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace hy {
namespace walker {
class CharacterMotor;
}
}  // namespace hy

/// The test panel's operations: swap the player's vehicle, switch effects, shaders and quality, and move the
/// player to an open-world spawn point.
class TestScript : public hy::Component {
public:
    hy::List<hy::Ref<hy::Object>> Cars;
    int selectedCar = 0;
    /// The pipeline's vehicle-body shader, and an alternative car-paint shader.
    hy::ShaderKind bodyShader = hy::ShaderKind::Lit, paintShader = hy::ShaderKind::Emissive;

    void NextCar();
    void Skid(bool on);
    void PS(bool on);
    void changeShader(int value);
    void enableDisableCharacter(bool on);
    void enableDisableCar(bool on);
    void setQuality(int level);
    void SpawnArea(int index);
    void LoadScene(const std::string& name);
    void ChangeRenderScale(float) {}

    void onCreate() override;
    void onEnable() override { selectedCar = 0; }
    /// Tells when its object's renderer comes into a camera's view and leaves it.
    void onUpdate() override;

private:
    bool seen_ = false;
};

/// Tab stops the player's vehicle rising or falling.
class TestScript2 : public hy::Component {
public:
    void onUpdate() override;
};

/// Shows the device's memory in megabytes in the text on its object.
class RAMTest : public hy::Component {
public:
    void onStart() override;
};

/// K slides an object from where it stands to `endPos` over `lerpTime` seconds, and grows its own scale
/// toward a beam's height or a wall's size.
class MoveAtSpecificPoint : public hy::Component {
public:
    hy::Ref<hy::Object> targetGo;
    hy::Vec3 startPos{0}, endPos{0};
    float lerpTime = 5;
    float currentlerpTime = 0;
    bool keyHitBool = false;
    bool scaleForBeam = true;
    float wallX = 1, wallY = 1, wallZ = 1;

    void onStart() override;
    void onUpdate() override;
};

/// Walks a third-person character on its own object to a point.
class MoveToTarget : public hy::Component {
public:
    float moveSpeed = 5, rotateSpeed = 5, stoppingDistance = 0.1f;
    bool isMoving = false;
    hy::Vec3 targetPosition{0};
    hy::Quat targetRotation{1, 0, 0, 0};
    hy::Ref<hy::walker::CharacterMotor> characterController;

    void MoveTo(hy::Vec3 position, hy::Quat rotation);
    void onStart() override;
    void onUpdate() override;
};
