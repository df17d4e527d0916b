#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/Curve.h"

namespace hy {

class Object;

namespace anim {

/// Local position, rotation and scale curves for one transform, found by its path of child names
/// from the animated object ("" is the animated object itself, "Hips/Spine" a grandchild).
struct TransformTrack {
    std::string path;
    std::optional<Vec3Curve> position;
    std::optional<QuatCurve> rotation;
    std::optional<Vec3Curve> scale;
};

/// Writes one animated number onto an object: a blend-shape weight, a light's intensity, a
/// material value. Bound by the content in code, so that every target is checked by the compiler.
using FloatSetter = std::function<void(Object& target, float value)>;

/// A float curve applied through a setter to the object at `path`.
struct FloatTrack {
    std::string path;
    std::string name;  ///< what it drives, for blending and logs ("Smile", "DoorOpen")
    FloatSetter set;
    FloatCurve curve;
    float restValue = 0;  ///< value used when a blended clip has no such track
};

/// A named moment in a clip. When playback passes `time`, the animator calls the handler bound
/// to `name` (Animator::bindEvent) with the event, once per pass through the clip.
struct ClipEvent {
    float time = 0;
    std::string name;
    float floatParameter = 0;
    int intParameter = 0;
    std::string stringParameter;
};

}  // namespace anim

/// Keyframed curves on transform paths relative to the animated object, float curves, events and
/// optional root motion. Clips are made once in code and shared between animators.
class AnimationClip {
public:
    std::string name;
    /// Seconds; 0 means the last key of any curve.
    float length = 0;
    bool loop = false;
    std::vector<anim::TransformTrack> tracks;
    std::vector<anim::FloatTrack> floats;
    std::vector<anim::ClipEvent> events;

    /// Motion of the whole character over the clip, in the animated object's own space, from zero at
    /// time 0. An animator applying root motion moves its object by the change of these each frame;
    /// otherwise they are ignored and the clip plays in place.
    std::optional<anim::Vec3Curve> rootPosition;
    std::optional<anim::QuatCurve> rootRotation;

    /// Ground speed in metres per second that the clip's stride matches at speed 1 (an in-place walk
    /// whose feet travel backwards at this speed). Locomotion blends use it to keep feet from sliding.
    float motionSpeed = 0;

    explicit AnimationClip(std::string n = {}) : name(std::move(n)) {}

    /// The track for `path`, added when missing.
    anim::TransformTrack& track(const std::string& path);
    anim::Vec3Curve& position(const std::string& path);
    anim::QuatCurve& rotation(const std::string& path);
    anim::Vec3Curve& scale(const std::string& path);
    anim::FloatTrack& floatTrack(const std::string& path, const std::string& name, anim::FloatSetter set);
    AnimationClip& event(float time, std::string eventName, float f = 0, int i = 0, std::string s = {});

    /// The length in seconds (the explicit one, or the last key).
    float duration() const;
    /// Root motion at `time` seconds (zero / identity without root curves).
    Vec3 rootPositionAt(float time) const;
    Quat rootRotationAt(float time) const;
    /// Marks every curve cyclic when the clip loops; call once the keys are in.
    void finish();
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace hy
