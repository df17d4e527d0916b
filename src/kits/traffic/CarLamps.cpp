/*
 * Stores the state last passed to show and applies it to the lamp objects in onUpdate, while
 * setSpeed sets the pitch at once.
 */
#include "kits/traffic/CarLamps.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"

namespace hy::traffic {

namespace {
void showAll(const std::vector<Ref<Object>>& lamps, bool on) {
    for (auto& l : lamps)
        if (l) l->setActive(on);
}
}  // namespace

void CarLamps::show(bool braking, int turn) {
    braking_ = braking;
    turn_ = turn;
}

void CarLamps::onUpdate() {
    clock_ += time::deltaTime();
    // The clock runs on whether or not the car turns. With blinkSeconds 0.4 it wraps at 0.8 s: lit
    // at 0.3, dark at 0.5.
    const bool blink = std::fmod(clock_, 2 * blinkSeconds) < blinkSeconds;
    showAll(brakeLamps, braking_);
    showAll(indicatorsLeft, turn_ < 0 && blink);
    showAll(indicatorsRight, turn_ > 0 && blink);
}

void CarLamps::onDisable() {
    showAll(brakeLamps, false);
    showAll(indicatorsLeft, false);
    showAll(indicatorsRight, false);
}

void CarEngineSound::setSpeed(float metresPerSecond) {
    if (auto src = object().get<AudioSource>())
        src->pitch = std::min(maxPitch, idlePitch + pitchPerMetrePerSecond * std::max(0.f, metresPerSecond));
}

}  // namespace hy::traffic
