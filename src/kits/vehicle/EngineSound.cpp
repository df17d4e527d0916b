#include "kits/vehicle/EngineSound.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "kits/vehicle/CarController.h"

namespace hy::vehicle {

void EngineSound::target(const EngineSoundProfile& p, float rpm01, float load, bool running, float& pitch,
                         float& volume) {
    rpm01 = clamp01(rpm01);
    load = clamp01(load);
    if (!running) {
        pitch = p.idlePitch;
        volume = 0;
        return;
    }
    pitch = p.idlePitch + (p.maxPitch - p.idlePitch) * rpm01 - p.offLoadPitchDrop * (1 - load);
    volume = std::min(1.f, p.idleVolume + p.loadVolume * (0.35f * rpm01 + 0.65f * load));
}

void EngineSound::onStart() {
    car_ = object().get<CarController>();
    if (!car_) car_ = object().getInParent<CarController>();
    if (car_ && car_->isTruck && profile.idlePitch == EngineSoundProfile::car().idlePitch) {
        profile = EngineSoundProfile::truck();
    }
}

void EngineSound::onUpdate() {
    if (!car_) return;
    const CarController& c = *car_;
    float span = std::max(1.f, c.maxEngineRPM - c.minEngineRPM);
    float tp = 1, tv = 0;
    target(profile, (c.engineRPM - c.minEngineRPM) / span, c.engineLoad, c.engineRunning, tp, tv);
    float k = clamp01(response * time::deltaTime());
    pitch_ += (tp - pitch_) * k;
    volume_ += (tv - volume_) * k;
    if (voice) {
        voice->setPlaying(c.engineRunning || volume_ > 0.01f);
        voice->setPitch(pitch_);
        voice->setVolume(volume_);
    }
}

}  // namespace hy::vehicle
