/*
 * Each frame the car's rpm and load become a target pitch and volume, which the smoothed values
 * approach before they go to the voice. The car, the profile and the voice are settled once at the
 * start; without a car the update does nothing.
 */
#include "kits/vehicle/EngineSound.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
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
    // With the car profile, half rpm and no load give 0.8 + 1.2 * 0.5 - 0.08 = 1.32.
    pitch = p.idlePitch + (p.maxPitch - p.idlePitch) * rpm01 - p.offLoadPitchDrop * (1 - load);
    volume = std::min(1.f, p.idleVolume + p.loadVolume * (0.35f * rpm01 + 0.65f * load));
}

SourceVoice::SourceVoice(Ref<AudioSource> s) : source(std::move(s)) {
    if (!source) return;
    source->loop = true;
    source->spatialBlend = 1;
    source->playOnAwake = false;
}

void SourceVoice::setPlaying(bool on) {
    if (!source) return;
    // Called every frame, so it acts only when the state differs from the source's.
    if (on && !source->isPlaying()) source->play();
    if (!on && source->isPlaying()) source->stop();
}

void SourceVoice::setPitch(float p) {
    if (source) source->pitch = std::max(0.05f, p);
}

void SourceVoice::setVolume(float v) {
    if (source) source->volume = clamp01(v);
}

void EngineSound::onStart() {
    car_ = object().get<CarController>();
    if (!car_) car_ = object().getInParent<CarController>();
    // An idlePitch equal to the car default counts as an untouched profile; a truck keeps its own
    // only if that value differs.
    if (car_ && car_->isTruck && profile.idlePitch == EngineSoundProfile::car().idlePitch) {
        profile = EngineSoundProfile::truck();
    }
    // A voice set beforehand that is not silent is kept.
    if (dynamic_cast<SilentVoice*>(voice.get())) {
        Ref<AudioSource> src = object().get<AudioSource>();
        if (!src && car_) {
            for (const Ref<Object>& o : {car_->sounds.engineLow, car_->sounds.engineIdle, car_->sounds.engineMedium}) {
                if (o && (src = o->get<AudioSource>())) break;
            }
        }
        if (src) voice = std::make_unique<SourceVoice>(src);
    }
}

void EngineSound::onUpdate() {
    if (!car_) return;
    const CarController& c = *car_;
    // At least 1, so equal rpm limits cannot divide by zero.
    float span = std::max(1.f, c.maxEngineRPM - c.minEngineRPM);
    float tp = 1, tv = 0;
    // A parked car is silent even with its engine left running: it sounds while someone drives it.
    const bool running = c.engineRunning && c.canControl;
    target(profile, (c.engineRPM - c.minEngineRPM) / span, c.engineLoad, running, tp, tv);
    // Clamped so a long frame lands on the target instead of overshooting: at response 8, that is
    // 0.125 s or more.
    float k = clamp01(response * time::deltaTime());
    pitch_ += (tp - pitch_) * k;
    volume_ += (tv - volume_) * k;
    if (voice) {
        // Keeps playing until the fade drops to 0.01, so switching off does not cut the sound
        // short.
        voice->setPlaying(running || volume_ > 0.01f);
        voice->setPitch(pitch_);
        voice->setVolume(volume_);
    }
}

}  // namespace hy::vehicle
