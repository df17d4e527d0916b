#include "kits/walker/CharacterMotor.h"

#include "engine/scene/Object.h"

// Placeholder bodies until the motor is wired to the physics.
namespace hy::walker {

void CharacterMotor::onCreate() {}
void CharacterMotor::onEnable() {}
void CharacterMotor::onFixedUpdate() {}
void CharacterMotor::onUpdate() {}

}  // namespace hy::walker
