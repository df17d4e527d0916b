#pragma once
#include <memory>

#include "engine/scene/Component.h"

namespace hy {
class AudioSource;
}

namespace hy::vehicle {

class CarController;

/// A looping sound the engine sound drives. Until an audio source is attached the values are only kept.
class SoundVoice {
public:
    virtual ~SoundVoice() = default;
    virtual void setPlaying(bool on) = 0;
    virtual void setPitch(float pitch) = 0;
    virtual void setVolume(float volume) = 0;
};

/// A voice that only remembers what it was told (for tests and for cars without sound).
class SilentVoice : public SoundVoice {
public:
    bool playing = false;
    float pitch = 1, volume = 0;
    void setPlaying(bool on) override { playing = on; }
    void setPitch(float p) override { pitch = p; }
    void setVolume(float v) override { volume = v; }
};

/// A voice on an audio source: looping, placed at its object.
class SourceVoice : public SoundVoice {
public:
    explicit SourceVoice(Ref<AudioSource> s);
    void setPlaying(bool on) override;
    void setPitch(float p) override;
    void setVolume(float v) override;
    Ref<AudioSource> source;
};

/// How an engine sounds: a car revs high and light, a truck low and heavy.
struct EngineSoundProfile {
    float idlePitch = 0.8f;  ///< pitch at idle rpm
    float maxPitch = 2.0f;   ///< pitch at maximum rpm
    float idleVolume = 0.35f;
    float loadVolume = 0.65f;        ///< volume added at full load
    float offLoadPitchDrop = 0.08f;  ///< pitch lost with the throttle closed
    static EngineSoundProfile car() { return {}; }
    static EngineSoundProfile truck() { return {0.55f, 1.35f, 0.45f, 0.55f, 0.05f}; }
};

/// Plays the car's engine: pitch follows rpm, volume follows load; silent while the engine is off or nobody
/// drives the car (`CarController::canControl`).
class EngineSound : public Component {
public:
    EngineSoundProfile profile;
    /// The engine's voice. At the first frame, a silent voice is replaced by the audio source on this
    /// object, or else on the car's engine sound object, when there is one.
    std::unique_ptr<SoundVoice> voice = std::make_unique<SilentVoice>();
    /// Fraction per second by which pitch and volume close the gap to their targets.
    float response = 8;

    float pitch() const { return pitch_; }
    float volume() const { return volume_; }

    /// The pitch and volume for a state, before smoothing.
    static void target(const EngineSoundProfile& p, float rpm01, float load, bool running, float& pitch, float& volume);

protected:
    void onStart() override;
    void onUpdate() override;

private:
    Ref<CarController> car_;
    float pitch_ = 1, volume_ = 0;
};

}  // namespace hy::vehicle
