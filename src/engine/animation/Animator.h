#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/Avatar.h"
#include "engine/scene/Object.h"

namespace hy {

/// What an animator layer is playing.
struct AnimatorStateInfo {
    std::string name;
    /// Passes through the state: 0 at its start, 1 at its end; keeps growing past 1 (for a non-looping
    /// state the pose then holds its last frame).
    float normalizedTime = 0;
    /// Seconds of one pass at speed 1.
    float length = 0;
    float speed = 1;
    bool loop = false;
    bool valid() const { return !name.empty(); }
};

/// Plays an AnimatorController on its object's transforms. Scripts set parameters; the animation
/// system advances states, follows transitions, blends layers and writes the pose each frame in the
/// animate phase, then runs inverse kinematics.
///
/// Enabling starts every layer at its default state from time 0 (parameters keep their values);
/// disabling stops it and leaves the pose as it was, for scripts to take over.
class Animator : public Component {
public:
    ControllerPtr controller;
    /// Humanoid bone map, needed for inverse kinematics and look-at.
    AvatarPtr avatar;
    /// Multiplies every state's speed.
    float speed = 1;
    /// Moves the object by the clips' root motion (unless onAnimatorMove takes the motion instead).
    bool applyRootMotion = false;
    /// Runs on real time instead of scaled game time.
    bool unscaledTime = false;

    /// When set, receives each frame's root motion (world-space position change and rotation change)
    /// in place of it being applied to the transform: the walker kit moves its body with it.
    std::function<void(Vec3 deltaPosition, Quat deltaRotation)> onAnimatorMove;
    /// Called after the pose is written and before inverse kinematics, to set goals for this frame.
    std::function<void(Animator&)> onAnimatorIK;

    // Parameters. Unknown names, or the wrong kind, log a warning once and are ignored (get returns 0).
    void setFloat(const std::string& name, float v);
    float getFloat(const std::string& name) const;
    void setInt(const std::string& name, int v);
    int getInt(const std::string& name) const;
    void setBool(const std::string& name, bool v);
    bool getBool(const std::string& name) const;
    void setTrigger(const std::string& name);
    bool hasParameter(const std::string& name) const;

    /// Jumps to `state` on `layer` at once, at `normalizedTime` (cancelling any cross-fade).
    void play(const std::string& state, int layer = 0, float normalizedTime = 0);
    /// Sets the normalised time of the layer's current state (any value; past 1 holds the end).
    void setNormalizedTime(float t, int layer = 0);

    /// The state the layer is in; during a cross-fade, the state it is leaving.
    AnimatorStateInfo currentStateInfo(int layer = 0) const;
    /// The state a cross-fade is going to; invalid when none.
    AnimatorStateInfo nextStateInfo(int layer = 0) const;
    bool isInTransition(int layer = 0) const;
    void setLayerWeight(int layer, float w);

    /// Calls `handler` whenever a playing clip passes an event of that name.
    void bindEvent(const std::string& eventName, std::function<void(const anim::ClipEvent&)> handler);

    /// Root motion of the last update, in world space.
    Vec3 deltaPosition() const { return deltaPosition_; }
    Quat deltaRotation() const { return deltaRotation_; }

    // Inverse kinematics; goals are world space and stay until changed. Weights 0..1.
    void setIKPosition(IKGoal g, Vec3 p) { goals_[size_t(g)].position = p; }
    void setIKRotation(IKGoal g, Quat q) { goals_[size_t(g)].rotation = q; }
    void setIKPositionWeight(IKGoal g, float w) { goals_[size_t(g)].positionWeight = clamp01(w); }
    void setIKRotationWeight(IKGoal g, float w) { goals_[size_t(g)].rotationWeight = clamp01(w); }
    void setLookAtPosition(Vec3 p) { lookAt_ = p; }
    /// Overall weight, and how much of the turn the chest and the neck take before the head.
    void setLookAtWeight(float weight, float bodyWeight = 0, float headWeight = 1, float clampWeight = 0.5f);
    /// The goals as last set, for whoever drives them to check.
    Vec3 ikPosition(IKGoal g) const { return goals_[size_t(g)].position; }
    Quat ikRotation(IKGoal g) const { return goals_[size_t(g)].rotation; }
    float ikPositionWeight(IKGoal g) const { return goals_[size_t(g)].positionWeight; }
    float ikRotationWeight(IKGoal g) const { return goals_[size_t(g)].rotationWeight; }
    Vec3 lookAtPosition() const { return lookAt_; }
    float lookAtWeight() const { return lookWeight_; }

    /// Finds the animated transforms again (after the hierarchy or controller changed).
    void rebind();
    /// Advances by `dt` seconds and writes the pose; the animation system calls it each frame.
    void update(float dt);

    Animator();
    ~Animator() override;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    struct LayerRun {
        int state = -1;
        float time = 0;  ///< normalised
        int next = -1;
        float nextTime = 0;
        float fade = 0;  ///< seconds elapsed in the cross-fade
        float fadeDuration = 0;
        float weight = 1;
    };
    struct Goal {
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
        float positionWeight = 0;
        float rotationWeight = 0;
    };
    struct Binding {
        Ref<Object> target;
        Vec3 restPosition{0};
        Quat restRotation{1, 0, 0, 0};
        Vec3 restScale{1};
        bool position = false, rotation = false, scale = false;
        std::vector<bool> inMask;  ///< per layer
    };
    struct FloatBinding {
        Ref<Object> target;
        std::string path, name;
        anim::FloatSetter set;
        float rest = 0;
        std::vector<bool> inMask;
    };
    struct Sample;
    /// Where each of a clip's tracks and float curves lands among the bindings, worked out when binding.
    struct ClipTargets {
        std::vector<int> tracks;      ///< binding of each track, or -1
        std::vector<int> floatCurve;  ///< per float binding: the clip's curve for it, or -1
    };

    int paramIndex(const std::string& name, anim::ParamType t) const;
    void ensureParams() const;
    void startDefaults();
    void ensureBound();
    void advanceLayer(int li, float dt);
    bool tryTransitions(int li);
    bool conditionsHold(const anim::Transition& tr) const;
    void consumeTriggers(const anim::Transition& tr);
    void startFade(int li, int to, float duration, float offset);
    float stateLength(const anim::State& s) const;
    float stateRate(const anim::State& s) const;
    void sampleState(const anim::State& s, float normalizedTime, float weight, Sample& out) const;
    void fireEvents(const anim::State& s, float fromNorm, float toNorm, float weight);
    void rootMotion(const anim::State& s, float fromNorm, float toNorm, float weight, Vec3& dp, Quat& dq,
                    float& w) const;
    void runIK();
    AnimatorStateInfo info(int li, int state, float time) const;

    mutable std::vector<float> floats_;
    mutable std::vector<int> ints_;
    mutable std::vector<bool> bools_;
    mutable const AnimatorController* paramsFor_ = nullptr;
    ControllerPtr boundController_;
    Object* boundRoot_ = nullptr;
    AvatarPtr boundAvatar_;
    std::vector<LayerRun> layers_;
    std::vector<Binding> bindings_;
    std::unordered_map<std::string, size_t> bindingIndex_;
    std::vector<FloatBinding> floatBindings_;
    std::unordered_map<const AnimationClip*, ClipTargets> clipTargets_;
    std::unordered_map<std::string, std::function<void(const anim::ClipEvent&)>> handlers_;
    std::array<Ref<Object>, size_t(HumanBone::Count)> bones_;
    std::array<Goal, 4> goals_{};
    Vec3 lookAt_{0};
    float lookWeight_ = 0, lookBody_ = 0, lookHead_ = 1, lookClamp_ = 0.5f;
    Vec3 deltaPosition_{0};
    Quat deltaRotation_{1, 0, 0, 0};
    mutable std::vector<std::string> warned_;
    bool pendingStart_ = true;
    /// Lists kept from frame to frame, so that a pose is blended without allocating (last, as only the
    /// source file knows its type).
    struct Scratch;
    std::unique_ptr<Scratch> scratch_;
};

namespace animation {
/// Adds the animation system to the frame loop (done by the first enabled animator).
void install();
}  // namespace animation

}  // namespace hy
