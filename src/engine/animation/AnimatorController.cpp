/*
 * Builds the description of an animation state machine and answers lookups on it; nothing here
 * plays a clip or advances time. Parameters, layers and states are appended to deques, so an index
 * given by a lookup stays right while more are added. Names are found by linear scan, and an
 * unknown name gives -1 or null.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>

namespace hy {

namespace anim {

// A direct clip decides alone, even when blend points exist. Without one, a single looping blend
// clip is enough, and a state with no clips does not loop.
bool State::loops() const {
    if (clip) return clip->loop;
    for (auto& b : blend)
        if (b.clip && b.clip->loop) return true;
    return false;
}

// Names are not checked here; of two states with the same name, lookups find the first.
State& Layer::addState(std::string stateName, ClipPtr clip) {
    states.push_back(State{std::move(stateName), std::move(clip)});
    return states.back();
}

State* Layer::findState(const std::string& stateName) {
    int i = stateIndex(stateName);
    return i < 0 ? nullptr : &states[size_t(i)];
}

const State* Layer::findState(const std::string& stateName) const {
    int i = stateIndex(stateName);
    return i < 0 ? nullptr : &states[size_t(i)];
}

int Layer::stateIndex(const std::string& stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return int(i);
    return -1;
}

}  // namespace anim

namespace {
anim::Parameter& addParam(std::deque<anim::Parameter>& ps, std::string n, anim::ParamType t) {
    for (auto& p : ps)
        if (p.name == n) {
            // Adding a known name again changes its type in place, so its index holds. Defaults of
            // other types stay: addFloat(n, 2) then addInt(n, 3) leaves one Int parameter with
            // defaultFloat 2 and defaultInt 3.
            p.type = t;
            return p;
        }
    ps.push_back(anim::Parameter{std::move(n), t});
    return ps.back();
}
}  // namespace

anim::Parameter& AnimatorController::addFloat(std::string n, float v) {
    auto& p = addParam(parameters, std::move(n), anim::ParamType::Float);
    p.defaultFloat = v;
    return p;
}

anim::Parameter& AnimatorController::addInt(std::string n, int v) {
    auto& p = addParam(parameters, std::move(n), anim::ParamType::Int);
    p.defaultInt = v;
    return p;
}

anim::Parameter& AnimatorController::addBool(std::string n, bool v) {
    auto& p = addParam(parameters, std::move(n), anim::ParamType::Bool);
    p.defaultBool = v;
    return p;
}

anim::Parameter& AnimatorController::addTrigger(std::string n) {
    return addParam(parameters, std::move(n), anim::ParamType::Trigger);
}

anim::Layer& AnimatorController::addLayer(std::string n, float weight) {
    layers.push_back(anim::Layer{std::move(n), weight});
    return layers.back();
}

int AnimatorController::parameterIndex(const std::string& n) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == n) return int(i);
    return -1;
}

std::vector<ClipPtr> AnimatorController::clips() const {
    std::vector<ClipPtr> out;
    auto addClip = [&](const ClipPtr& c) {
        // The output doubles as the list of clips already seen, so clips come out in order of
        // first use.
        if (c && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    };
    for (auto& l : layers)
        for (auto& s : l.states) {
            addClip(s.clip);
            for (auto& b : s.blend) addClip(b.clip);
        }
    return out;
}

}  // namespace hy
