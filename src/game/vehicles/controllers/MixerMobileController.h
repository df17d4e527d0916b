#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Animator;
class Object;
class Slider;
}  // namespace hy

/// The concrete mixer's pour: the drum's animation with its concrete, then the pipe's stream and the
/// pouring controls.
class MixerMobileController : public hy::Component {
public:
    static inline hy::Ref<MixerMobileController> instance;
    hy::Ref<hy::Animator> mixerAnimOn;
    /// The mixer body that the slider swings; it carries the pour.
    hy::Ref<hy::Object> mixerBodyGo;
    hy::Ref<hy::Object> mixerArmGo, mixerBucketGo;
    float arm1TorqueValue = 6;
    hy::Ref<hy::Object> concreateParticle;
    hy::Ref<hy::Object> concreateParticlePipe;
    hy::Ref<hy::Object> triggerForfill;
    hy::Ref<hy::Object> fillArea;

    /// Starts the pour: the drum's concrete and its animation.
    void AnimActive();
    /// The animation is over: the pipe pours and the pouring controls show.
    void pipeParticleActive();
    void MoveRight() {}
    void MoveLeft() {}
    void Stopoperating() {}

    void onCreate() override { instance = this; }
};

/// The pouring panel's swing: while the slider is off centre the mixer body turns at 14 degrees a second
/// toward that side.
class MixerMobileButtons : public hy::Component {
public:
    static inline hy::Ref<MixerMobileButtons> instance;
    hy::Ref<hy::Slider> mixerUi;
    int directionVal = 1;
    bool valueChangeBool = false;

    /// The slider moved.
    void mixerBodyRotate();
    /// Stops the swing and recentres the slider.
    void mixerBodyRotateStop();

    void onCreate() override { instance = this; }
    void onStart() override;
    void onUpdate() override;
};
