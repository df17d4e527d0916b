#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace hy {

namespace anim {

enum class ParamType { Float, Int, Bool, Trigger };

/// A parameter and its starting value.
struct Parameter {
    std::string name;
    ParamType type = ParamType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class Cond {
    If,        ///< bool or trigger is set (a trigger is used up by the transition it fires)
    IfNot,     ///< bool is clear
    Greater,   ///< float or int above the threshold
    Less,      ///< float or int below the threshold
    Equals,    ///< int equal to the threshold, or float within 0.001 of it
    NotEqual,  ///< the opposite of Equals
};

struct Condition {
    Cond mode = Cond::If;
    std::string parameter;
    float threshold = 0;
};

/// A way out of a state. All conditions must hold; with an exit time it also waits until the
/// source state's normalised time reaches `exitTime` (for a looping state, the fraction within
/// the current pass). The cross-fade takes `duration` seconds; the destination starts at `offset`
/// (normalised).
struct Transition {
    std::string to;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0.15f;
    float offset = 0;
    /// For transitions from any state: may it fire while already in (or fading to) `to`?
    bool canTransitionToSelf = false;

    Transition& when(Cond mode, std::string parameter, float threshold = 0) {
        conditions.push_back(Condition{mode, std::move(parameter), threshold});
        return *this;
    }
    Transition& ifTrue(std::string parameter) { return when(Cond::If, std::move(parameter)); }
    Transition& ifFalse(std::string parameter) { return when(Cond::IfNot, std::move(parameter)); }
    Transition& equals(std::string parameter, float v) { return when(Cond::Equals, std::move(parameter), v); }
    Transition& greater(std::string parameter, float v) { return when(Cond::Greater, std::move(parameter), v); }
    Transition& less(std::string parameter, float v) { return when(Cond::Less, std::move(parameter), v); }
    Transition& exitAt(float normalizedTime) {
        hasExitTime = true;
        exitTime = normalizedTime;
        return *this;
    }
    Transition& fade(float seconds) {
        duration = seconds;
        return *this;
    }
    Transition& startAt(float normalizedTime) {
        offset = normalizedTime;
        return *this;
    }
};

/// One clip of a one-dimensional blend and the parameter value at which it plays alone.
struct BlendPoint {
    float threshold = 0;
    ClipPtr clip;
};

/// A state: one clip, or a blend of clips along a float parameter. Blended clips keep step (their
/// normalised times run together). With `matchSpeed`, the blend's playback rate is the parameter
/// value divided by the blended clips' motion speed, so that feet do not slide at any ground speed.
struct State {
    std::string name;
    ClipPtr clip;
    std::string blendParameter;
    std::vector<BlendPoint> blend;
    bool matchSpeed = false;
    /// Ground speed in m/s that one unit of the blend parameter stands for (the parameter may be a share
    /// of a run speed rather than metres per second).
    float blendUnit = 1;
    float speed = 1;
    /// A float parameter multiplying `speed`, when named.
    std::string speedParameter;
    std::deque<Transition> transitions;

    State& addBlend(float threshold, ClipPtr c) {
        blend.push_back(BlendPoint{threshold, std::move(c)});
        return *this;
    }
    Transition& addTransition(std::string to) {
        transitions.push_back(Transition{std::move(to)});
        return transitions.back();
    }
    bool loops() const;
};

/// A layer of states. Layer 0 is the base; higher layers override the transforms they animate
/// (or only those under `mask`, when given) by their weight.
struct Layer {
    std::string name;
    float defaultWeight = 1;
    std::deque<State> states;  // deque: references from addState stay valid
    std::string defaultState;  ///< the first state when empty
    std::deque<Transition> anyState;
    /// Paths this layer may animate, each with everything below it; empty means all.
    std::vector<std::string> mask;

    State& addState(std::string stateName, ClipPtr clip = nullptr);
    State* findState(const std::string& stateName);
    const State* findState(const std::string& stateName) const;
    int stateIndex(const std::string& stateName) const;
};

}  // namespace anim

/// The state machine an Animator runs: parameters, and layers of named states joined by
/// transitions. Built once in code and shared.
class AnimatorController {
public:
    std::string name;
    std::deque<anim::Parameter> parameters;
    std::deque<anim::Layer> layers;

    anim::Parameter& addFloat(std::string n, float v = 0);
    anim::Parameter& addInt(std::string n, int v = 0);
    anim::Parameter& addBool(std::string n, bool v = false);
    anim::Parameter& addTrigger(std::string n);
    anim::Layer& addLayer(std::string n, float weight = 1);

    int parameterIndex(const std::string& n) const;
    /// Every clip any state uses, once each.
    std::vector<ClipPtr> clips() const;
};

using ControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace hy
