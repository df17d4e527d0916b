#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

namespace hy::traffic {

/// A traffic car's lamps as the traffic system drives them: brake lamps shown while it brakes or stands,
/// indicators blinking before and through a turn.
class CarLamps : public Component {
public:
    std::vector<Ref<Object>> brakeLamps;
    std::vector<Ref<Object>> indicatorsLeft;
    std::vector<Ref<Object>> indicatorsRight;
    float blinkSeconds = 0.4f;  ///< half a blink period

    /// What the car is doing; -1 turning left, 0 straight, 1 right.
    void show(bool braking, int turn);

    void onDisable() override;

private:
    void onUpdate() override;
    bool braking_ = false;
    int turn_ = 0;
    float clock_ = 0;
};

/// A traffic car's engine sound as the traffic system drives it: the pitch of its audio source follows
/// the car's speed.
class CarEngineSound : public Component {
public:
    float idlePitch = 0.8f;
    float pitchPerMetrePerSecond = 0.05f;
    float maxPitch = 1.8f;

    void setSpeed(float metresPerSecond);
};

}  // namespace hy::traffic
