/*
 * Plays a controller's state machine on an object and its children, one update per frame for each
 * enabled animator. An update binds track paths to objects, advances the layers' times (firing
 * events, gathering root motion and testing transitions), blends the layers' poses over the rest
 * pose, writes the result, applies root motion and runs IK last. Times within a state are
 * normalised: 1 is one pass of its clip or blend. Bindings, layer runs and parameter values are
 * kept in vectors that match the controller's by index, so they are rebuilt or reset when the
 * controller changes.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/animation/IK.h"
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"

namespace hy {

namespace {

// Weak references to the enabled animators, added in onEnable and taken out in onDisable.
struct Registry {
    std::vector<Ref<Animator>> live;
};
Registry& registry() {
    static Registry r;
    return r;
}

class AnimationSystem : public System {
public:
    int order() const override { return 100; }
    void animate() override {
        // Works on a copy, because an update runs event handlers and callbacks that may enable or
        // disable animators and so change the live list in mid-loop.
        auto list = registry().live;
        for (auto& a : list) {
            Animator* an = a.tryGet();
            if (!an || !an->isActiveAndEnabled()) continue;
            float dt = an->unscaledTime ? time::unscaledDeltaTime() : time::deltaTime();
            runtime::guarded("animator update", an, [an, dt] { an->update(dt); });
        }
        // Drops entries whose animator has gone without being taken out of the list.
        std::erase_if(registry().live, [](const Ref<Animator>& r) { return !r; });
    }
};

// Rounds down, so negative times wrap too: -0.25 gives 0.75, as backward playback needs.
float fract(float v) { return v - std::floor(v); }

/// Seconds into a clip for a normalised time: looping clips wrap, others hold their ends.
float clipSeconds(const AnimationClip& c, float norm) {
    // For a clip of 2 s, a normalised time of 2.25 gives 0.5 s when it loops and 2 s when it does
    // not.
    float len = c.duration();
    if (c.loop) return fract(norm) * len;
    return std::clamp(norm, 0.f, 1.f) * len;
}

/// One value per point of a blend, held in place for the few points a blend has rather than allocated.
template <class T>
class PerPoint {
public:
    // Up to eight values stay in the object itself; more go to the vector.
    explicit PerPoint(size_t n) : n_(n) {
        if (n > kInPlace) more_.resize(n);
    }
    // The storage is chosen afresh at each call instead of keeping a pointer, so a copied or moved
    // PerPoint still points at its own values.
    T* begin() { return n_ > kInPlace ? more_.data() : inPlace_.data(); }
    T* end() { return begin() + n_; }
    const T* begin() const { return n_ > kInPlace ? more_.data() : inPlace_.data(); }
    const T* end() const { return begin() + n_; }
    T& operator[](size_t i) { return begin()[i]; }
    const T& operator[](size_t i) const { return begin()[i]; }
    size_t size() const { return n_; }
    // front() and back() need at least one value; blendWeights returns early on an empty blend for
    // this reason.
    T& front() { return begin()[0]; }
    T& back() { return begin()[n_ - 1]; }

private:
    static constexpr size_t kInPlace = 8;
    std::array<T, kInPlace> inPlace_{};
    std::vector<T> more_;
    size_t n_;
};

/// Blend weights of a one-dimensional blend at `v`, one per point (points in any order).
PerPoint<float> blendWeights(const std::vector<anim::BlendPoint>& pts, float v) {
    PerPoint<float> w(pts.size());
    if (pts.empty()) return w;
    // The points by threshold, equal ones in the order listed (an insertion sort, stable as a blend's few
    // points need).
    PerPoint<size_t> order(pts.size());
    for (size_t i = 0; i < order.size(); ++i) {
        size_t j = i;
        // Strictly less, so points with equal thresholds are not swapped.
        while (j > 0 && pts[i].threshold < pts[order[j - 1]].threshold) {
            order[j] = order[j - 1];
            --j;
        }
        order[j] = i;
    }
    // Outside the thresholds the nearest end point takes the full weight; nothing is extrapolated.
    if (v <= pts[order.front()].threshold) {
        w[order.front()] = 1;
        return w;
    }
    if (v >= pts[order.back()].threshold) {
        w[order.back()] = 1;
        return w;
    }
    for (size_t k = 0; k + 1 < order.size(); ++k) {
        float a = pts[order[k]].threshold, b = pts[order[k + 1]].threshold;
        if (v >= a && v <= b) {
            // Two neighbours share the weight and the rest stay at 0. With thresholds 0, 2 and 6
            // and v = 3, the middle pair matches, t = 1/4, and the weights are 0, 0.75 and 0.25.
            float t = b > a ? (v - a) / (b - a) : 0.f;
            w[order[k]] = 1 - t;
            w[order[k + 1]] = t;
            break;
        }
    }
    return w;
}

// Whole path parts must match: "Hips/Spine/Neck" is under "Hips/Spine", but "Hips/Spine2" is not,
// as the character after the root must be a slash.
bool underPath(const std::string& path, const std::string& root) {
    if (root.empty()) return true;
    if (path.size() < root.size() || path.compare(0, root.size(), root) != 0) return false;
    return path.size() == root.size() || path[root.size()] == '/';
}

}  // namespace

namespace animation {
void install() {
    // One static system serves all animators. onEnable calls this each time, handing the runtime
    // the same pointer.
    static AnimationSystem sys;
    runtime::addSystem(&sys);
}
}  // namespace animation

/// One layer's blended pose over the bindings.
struct Animator::Sample {
    // The transform values are weighted sums, not finished poses: update() divides positions and
    // scales by `weight` and normalises the rotation, which is summed as a plain four-vector.
    std::vector<Vec3> pos;
    std::vector<Vec4> rot;
    std::vector<Vec3> scl;
    std::vector<float> weight;
    // Set where a sampled clip really has a track for the binding, as opposed to filling in its
    // rest pose. Layers above the base write just the touched bindings.
    std::vector<bool> touched;
    std::vector<float> fl;
    std::vector<float> flWeight;
    std::vector<bool> flTouched;
    void reset(size_t n, size_t nf);
};

// Working buffers kept from frame to frame, so that their vectors reuse their memory. The contents
// mean nothing between updates.
struct Animator::Scratch {
    Sample layerPose;
    std::vector<Vec3> pos, scale;
    std::vector<Quat> rotation;
    std::vector<float> floats;
    std::vector<bool> covered;
};

Animator::Animator() : scratch_(std::make_unique<Scratch>()) {}
// Defaulted here, where Scratch is a complete type, since deleting it through the unique pointer
// needs that.
Animator::~Animator() = default;

void Animator::Sample::reset(size_t n, size_t nf) {
    pos.assign(n, Vec3(0));
    rot.assign(n, Vec4(0));
    scl.assign(n, Vec3(0));
    weight.assign(n, 0.f);
    touched.assign(n, false);
    fl.assign(nf, 0.f);
    flWeight.assign(nf, 0.f);
    flTouched.assign(nf, false);
}

// ---- Parameters ----

void Animator::ensureParams() const {
    // Compares the controller by address: values set by scripts last as long as the controller
    // stays the same, and assigning another one resets them all to its defaults.
    if (!controller || paramsFor_ == controller.get()) return;
    // First use with this controller: take its defaults.
    paramsFor_ = controller.get();
    floats_.clear();
    ints_.clear();
    bools_.clear();
    // Every parameter gets a slot in all three vectors, whatever its kind, so its index in the
    // controller is valid in each of them.
    for (auto& p : controller->parameters) {
        floats_.push_back(p.defaultFloat);
        ints_.push_back(p.defaultInt);
        // A trigger starts unset, even if its default says true.
        bools_.push_back(p.type == anim::ParamType::Bool && p.defaultBool);
    }
}

// Gives the parameter's index when it exists and is of a fitting kind, otherwise -1. It also fills
// the value vectors through ensureParams(), so callers may index them with the result straight
// away.
int Animator::paramIndex(const std::string& name, anim::ParamType t) const {
    int i = controller ? controller->parameterIndex(name) : -1;
    bool ok = i >= 0;
    if (ok) {
        auto pt = controller->parameters[size_t(i)].type;
        // Bools and triggers share the same storage, so either may be read or set as the other.
        bool boolish = (t == anim::ParamType::Bool || t == anim::ParamType::Trigger) &&
                       (pt == anim::ParamType::Bool || pt == anim::ParamType::Trigger);
        ok = pt == t || boolish;
    }
    if (!ok) {
        // Warns once per name, as scripts may well set a parameter every frame.
        if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
            warned_.push_back(name);
            log::warn("Animator on '{}': no parameter '{}' of that kind", object().name, name);
        }
        return -1;
    }
    ensureParams();
    return i;
}

namespace {
/// Writes `v` as the value of parameter `i` of its kind, when there is one (`i` not -1).
template <class T>
void putValue(std::vector<T>& values, int i, T v) {
    if (i >= 0) values[size_t(i)] = v;
}
/// The value of parameter `i` of its kind, or the kind's zero when there is none.
template <class T>
T valueAt(const std::vector<T>& values, int i) {
    return i >= 0 ? T(values[size_t(i)]) : T{};
}
}  // namespace

void Animator::setFloat(const std::string& name, float v) {
    putValue(floats_, paramIndex(name, anim::ParamType::Float), v);
}
float Animator::getFloat(const std::string& name) const {
    return valueAt(floats_, paramIndex(name, anim::ParamType::Float));
}
void Animator::setInt(const std::string& name, int v) { putValue(ints_, paramIndex(name, anim::ParamType::Int), v); }
int Animator::getInt(const std::string& name) const { return valueAt(ints_, paramIndex(name, anim::ParamType::Int)); }
void Animator::setBool(const std::string& name, bool v) {
    putValue(bools_, paramIndex(name, anim::ParamType::Bool), v);
}
bool Animator::getBool(const std::string& name) const {
    return valueAt(bools_, paramIndex(name, anim::ParamType::Bool));
}
// The trigger stays set until a transition that has it among its conditions fires, which may be
// many frames later.
void Animator::setTrigger(const std::string& name) {
    putValue(bools_, paramIndex(name, anim::ParamType::Trigger), true);
}
// Asks about the name alone, whatever the kind, and without the warning that the getters and
// setters give.
bool Animator::hasParameter(const std::string& name) const {
    return controller && controller->parameterIndex(name) >= 0;
}

// ---- Playback control ----

void Animator::startDefaults() {
    pendingStart_ = false;
    layers_.clear();
    if (!controller) return;
    for (auto& l : controller->layers) {
        LayerRun r;
        r.weight = l.defaultWeight;
        // A default state that is not found falls back to the layer's first state, and a layer
        // without states gets -1, which update() skips.
        r.state = l.states.empty() ? -1 : std::max(0, l.stateIndex(l.defaultState));
        layers_.push_back(r);
    }
    // The base layer has full weight whatever its default says, since the layers above blend over
    // it.
    if (!layers_.empty()) layers_[0].weight = 1;
}

// Cuts to a state at once, dropping any fade in progress. An unknown layer or state is logged and
// changes nothing.
void Animator::play(const std::string& state, int layer, float normalizedTime) {
    ensureBound();
    // The default states must be in place first: until then there are no layer runs, and a later
    // start would overwrite the state chosen here.
    if (pendingStart_) startDefaults();
    if (layer < 0 || layer >= int(layers_.size())) {
        log::warn("Animator on '{}': no layer {} to play '{}' on", object().name, layer, state);
        return;
    }
    int si = controller->layers[size_t(layer)].stateIndex(state);
    if (si < 0) {
        log::warn("Animator on '{}': no state '{}' on layer {}", object().name, state, layer);
        return;
    }
    auto& r = layers_[size_t(layer)];
    r.state = si;
    r.time = normalizedTime;
    r.next = -1;
    r.fade = r.fadeDuration = 0;
}

// Moves the current state's time only; a state being faded in keeps its own.
void Animator::setNormalizedTime(float t, int layer) {
    if (pendingStart_) startDefaults();
    if (layer < 0 || layer >= int(layers_.size())) return;
    layers_[size_t(layer)].time = t;
}

// Starts a fade with the current state going out and `to` coming in. `offset` is the normalised
// time the new state starts at. The caller must pass a valid layer and state.
void Animator::startFade(int li, int to, float duration, float offset) {
    auto& r = layers_[size_t(li)];
    if (r.next >= 0) {
        // Fading again mid-fade: carry on from whichever side shows most.
        if (r.fadeDuration > 0 && r.fade / r.fadeDuration > 0.5f) {
            r.state = r.next;
            r.time = r.nextTime;
        }
    }
    r.next = to;
    r.nextTime = offset;
    r.fade = 0;
    r.fadeDuration = duration;
}

// Fills in a state's details for scripts; a layer or state out of range gives a default-made
// result instead of a warning.
AnimatorStateInfo Animator::info(int li, int state, float t) const {
    AnimatorStateInfo i;
    if (!controller || li < 0 || li >= int(controller->layers.size())) return i;
    auto& l = controller->layers[size_t(li)];
    if (state < 0 || state >= int(l.states.size())) return i;
    auto& s = l.states[size_t(state)];
    i.name = s.name;
    i.normalizedTime = t;
    i.length = stateLength(s);
    i.speed = s.speed;
    i.loop = s.loops();
    return i;
}

AnimatorStateInfo Animator::currentStateInfo(int layer) const {
    // Starts the default states if need be, so that a query right after enabling already names the
    // state that will play.
    if (pendingStart_) const_cast<Animator*>(this)->startDefaults();
    if (layer < 0 || layer >= int(layers_.size())) return {};
    return info(layer, layers_[size_t(layer)].state, layers_[size_t(layer)].time);
}

AnimatorStateInfo Animator::nextStateInfo(int layer) const {
    if (layer < 0 || layer >= int(layers_.size())) return {};
    auto& r = layers_[size_t(layer)];
    return r.next < 0 ? AnimatorStateInfo{} : info(layer, r.next, r.nextTime);
}

bool Animator::isInTransition(int layer) const {
    return layer >= 0 && layer < int(layers_.size()) && layers_[size_t(layer)].next >= 0;
}

void Animator::setLayerWeight(int layer, float w) {
    if (pendingStart_) startDefaults();
    // The base layer and unknown layers are ignored without a warning.
    if (layer > 0 && layer < int(layers_.size())) layers_[size_t(layer)].weight = clamp01(w);
}

// One handler per event name: binding again replaces the earlier one.
void Animator::bindEvent(const std::string& eventName, std::function<void(const anim::ClipEvent&)> handler) {
    handlers_[eventName] = std::move(handler);
}

void Animator::setLookAtWeight(float weight, float bodyWeight, float headWeight, float clampWeight) {
    lookWeight_ = clamp01(weight);
    lookBody_ = clamp01(bodyWeight);
    lookHead_ = clamp01(headWeight);
    lookClamp_ = clamp01(clampWeight);
}

// ---- Lifecycle ----

void Animator::onEnable() {
    animation::install();
    auto& live = registry().live;
    Ref<Animator> me(this);
    // A second entry in the list would update the animator twice a frame.
    if (std::find(live.begin(), live.end(), me) == live.end()) live.push_back(me);
    // Enabling restarts the state machine at the next update or playback call. Parameter values
    // are left alone and carry over.
    pendingStart_ = true;
    layers_.clear();
}

void Animator::onDisable() {
    // The pose stays as it is; scripts own it until the animator is enabled again.
    std::erase_if(registry().live, [this](const Ref<Animator>& r) { return !r || r.tryGet() == this; });
}

void Animator::onDestroy() { onDisable(); }

// ---- Binding ----

void Animator::ensureBound() {
    // These three are the whole test. Children added, renamed or replaced afterwards do not cause
    // a rebind, and clips edited afterwards are dealt with in sampleState().
    if (boundController_ != controller || boundRoot_ != &object() || boundAvatar_ != avatar) rebind();
}

// Finds the target object of each track in the controller's clips, and notes its rest pose, its
// layer masks and where each clip's tracks lead, so that sampling needs no path lookups.
void Animator::rebind() {
    boundController_ = controller;
    boundRoot_ = &object();
    boundAvatar_ = avatar;
    bindings_.clear();
    bindingIndex_.clear();
    floatBindings_.clear();
    clipTargets_.clear();
    for (auto& b : bones_) b.reset();
    if (!controller) return;
    size_t nl = controller->layers.size();
    // A path is looked for under the animated object, then under each of its children: a model that
    // hands its avatar to the object it is put under keeps its own root.
    auto resolve = [&](const std::string& path) -> Ref<Object> {
        if (path.empty()) return objectRef();
        if (auto r = object().findChild(path)) return r;
        for (Object* c : object().children())
            if (auto r = c->findChild(path)) return r;
        return {};
    };
    auto masked = [&](const std::string& path) {
        // One flag per layer. An empty mask lets everything through; a mask of "Hips/Spine" lets
        // through the spine and all below it, but not "Hips".
        std::vector<bool> m(nl, true);
        for (size_t l = 0; l < nl; ++l) {
            auto& mask = controller->layers[l].mask;
            if (mask.empty()) continue;
            m[l] =
                std::any_of(mask.begin(), mask.end(), [&](const std::string& root) { return underPath(path, root); });
        }
        return m;
    };
    for (auto& clip : controller->clips()) {
        for (auto& t : clip->tracks) {
            auto it = bindingIndex_.find(t.path);
            if (it == bindingIndex_.end()) {
                Ref<Object> target = resolve(t.path);
                // A track whose object is not found gets no binding and is skipped in sampling.
                if (!target) continue;
                Binding b;
                b.target = target;
                // The rest pose is whatever local pose the target has at the moment of binding. It
                // fills in wherever a clip does not animate something.
                b.restPosition = target->transform().localPosition();
                b.restRotation = target->transform().localRotation();
                b.restScale = target->transform().localScale();
                b.inMask = masked(t.path);
                // The map holds indices, not pointers, because `bindings_` moves its elements as
                // it grows.
                it = bindingIndex_.emplace(t.path, bindings_.size()).first;
                bindings_.push_back(std::move(b));
            }
            auto& b = bindings_[it->second];
            // Gathers what any clip animates on this target. A part that no clip animates is never
            // written, so other code can own it, such as the scale of a bone that just turns.
            b.position |= bool(t.position);
            b.rotation |= bool(t.rotation);
            b.scale |= bool(t.scale);
        }
        for (auto& f : clip->floats) {
            bool found = std::any_of(floatBindings_.begin(), floatBindings_.end(),
                                     [&](const FloatBinding& fb) { return fb.path == f.path && fb.name == f.name; });
            // Clips that share a path and name share one binding, and the first one's setter and
            // rest value serve them all.
            if (found || !f.set) continue;
            Ref<Object> target = resolve(f.path);
            if (!target) continue;
            floatBindings_.push_back(FloatBinding{target, f.path, f.name, f.set, f.restValue, masked(f.path)});
        }
    }
    // A second pass, because `floatCurve` has one entry for every float binding, and the bindings
    // are complete only after all clips have been seen.
    for (auto& clip : controller->clips()) {
        ClipTargets& to = clipTargets_[clip.get()];
        for (auto& t : clip->tracks) {
            auto it = bindingIndex_.find(t.path);
            to.tracks.push_back(it == bindingIndex_.end() ? -1 : int(it->second));
        }
        for (auto& fb : floatBindings_) {
            int found = -1;
            for (size_t k = 0; k < clip->floats.size() && found < 0; ++k)
                if (clip->floats[k].path == fb.path && clip->floats[k].name == fb.name) found = int(k);
            to.floatCurve.push_back(found);
        }
    }
    // Bones without a path, or not found, stay empty; runIK() skips what depends on them.
    if (avatar)
        for (size_t i = 0; i < bones_.size(); ++i)
            if (!avatar->paths[i].empty()) bones_[i] = resolve(avatar->paths[i]);
}

// ---- Update ----

float Animator::stateLength(const anim::State& s) const {
    // The lower limit keeps advanceLayer(), which divides by this, from dividing by zero for a
    // clip with no length.
    if (s.clip) return std::max(s.clip->duration(), 1e-4f);
    if (!s.blend.empty()) {
        auto w = blendWeights(s.blend, s.blendParameter.empty() ? 0.f : getFloat(s.blendParameter));
        float len = 0;
        // The clips of a blend share one normalised time, so their lengths are blended too: 1 s at
        // weight 0.75 and 0.6 s at 0.25 make a pass of 0.9 s.
        for (size_t i = 0; i < s.blend.size(); ++i)
            if (s.blend[i].clip) len += w[i] * s.blend[i].clip->duration();
        return std::max(len, 1e-4f);
    }
    return 1;  // an empty state lasts a second, so that scripts can time on it
}

// How fast the state plays: its own speed times the animator's, times the speed parameter if it
// names one. A negative result plays it backwards.
float Animator::stateRate(const anim::State& s) const {
    float rate = s.speed * speed;
    if (!s.speedParameter.empty()) rate *= getFloat(s.speedParameter);
    if (s.matchSpeed && !s.blend.empty() && !s.blendParameter.empty()) {
        float v = getFloat(s.blendParameter);
        auto w = blendWeights(s.blend, v);
        float m = 0;
        for (size_t i = 0; i < s.blend.size(); ++i)
            if (s.blend[i].clip) m += w[i] * s.blend[i].clip->motionSpeed;
        // Scales playback so that the stride fits the ground speed asked for: with a parameter of
        // 3, a unit of 1 and a blended stride speed of 2, it plays at 1.5 times. A blend that
        // hardly travels, such as standing still, keeps its plain rate, which also avoids dividing
        // by nearly zero.
        if (m > 0.05f) rate *= std::max(v, 0.f) * s.blendUnit / m;
    }
    return rate;
}

// All conditions must hold. An empty list holds, which lets a transition go by exit time alone,
// and a parameter that does not exist makes it fail.
bool Animator::conditionsHold(const anim::Transition& tr) const {
    ensureParams();
    for (auto& c : tr.conditions) {
        int i = controller->parameterIndex(c.parameter);
        if (i < 0) return false;
        auto type = controller->parameters[size_t(i)].type;
        // Every kind is compared as a float, with bools and triggers as 1 or 0, so If and IfNot
        // also work on numbers as a test for zero.
        float v = type == anim::ParamType::Float ? floats_[size_t(i)]
                  : type == anim::ParamType::Int ? float(ints_[size_t(i)])
                                                 : (bools_[size_t(i)] ? 1.f : 0.f);
        // Floats count as equal within 0.001; the other kinds compare exactly with the rounded
        // threshold.
        bool eq = type == anim::ParamType::Float ? std::fabs(v - c.threshold) < 1e-3f : v == std::round(c.threshold);
        bool ok = false;
        switch (c.mode) {
            case anim::Cond::If:
                ok = v != 0;
                break;
            case anim::Cond::IfNot:
                ok = v == 0;
                break;
            case anim::Cond::Greater:
                ok = v > c.threshold;
                break;
            case anim::Cond::Less:
                ok = v < c.threshold;
                break;
            case anim::Cond::Equals:
                ok = eq;
                break;
            case anim::Cond::NotEqual:
                ok = !eq;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Clears just the triggers this transition asked for. Other set triggers go on waiting for a
// transition of their own.
void Animator::consumeTriggers(const anim::Transition& tr) {
    for (auto& c : tr.conditions) {
        int i = controller->parameterIndex(c.parameter);
        if (i >= 0 && controller->parameters[size_t(i)].type == anim::ParamType::Trigger) bools_[size_t(i)] = false;
    }
}

// Takes the first transition that can fire, any-state ones before the state's own and each list in
// order, so at most one fires per layer and update.
bool Animator::tryTransitions(int li) {
    auto& layer = controller->layers[size_t(li)];
    auto& r = layers_[size_t(li)];
    if (r.next >= 0) return false;  // no interruptions while fading
    auto fire = [&](const anim::Transition& tr) {
        int to = layer.stateIndex(tr.to);
        // An unknown target refuses before any trigger is used up, and the search goes on to the
        // next transition.
        if (to < 0) return false;
        consumeTriggers(tr);
        if (tr.duration <= 0) {
            r.state = to;
            r.time = tr.offset;
        } else {
            startFade(li, to, tr.duration, tr.offset);
        }
        return true;
    };
    for (auto& tr : layer.anyState) {
        // Without this, an any-state transition whose conditions stay true would restart its own
        // state at every update.
        if (!tr.canTransitionToSelf && layer.stateIndex(tr.to) == r.state) continue;
        if (conditionsHold(tr) && fire(tr)) return true;
    }
    if (r.state < 0) return false;
    auto& s = layer.states[size_t(r.state)];
    for (auto& tr : s.transitions) {
        if (tr.hasExitTime) {
            bool loops = s.loops();
            // An exit time below 1 on a looping state counts as reached from that point of the
            // first pass, and at any moment once a pass is complete. For 0.8, times 0.85 and 1.3
            // both pass. An exit time of 1 or more counts whole passes: 2.5 waits for two and a
            // half.
            bool reached =
                loops && tr.exitTime < 1 ? (fract(r.time) >= tr.exitTime || r.time >= 1) : r.time >= tr.exitTime;
            if (!reached) continue;
        } else if (tr.conditions.empty()) {
            continue;  // a transition needs a condition or an exit time
        }
        if (conditionsHold(tr) && fire(tr)) return true;
    }
    return false;
}

// Calls the handlers of the events between two normalised times. The range includes `from` but not
// `to`, so an event on the border of two updates fires once. Standing still or playing backwards
// fires none.
void Animator::fireEvents(const anim::State& s, float from, float to, float weight) {
    if (to <= from || handlers_.empty()) return;
    const AnimationClip* clip = s.clip.get();
    if (!clip && !s.blend.empty()) {
        // A blend fires the events of the clip that shows most, so that footsteps are not doubled.
        auto w = blendWeights(s.blend, s.blendParameter.empty() ? 0.f : getFloat(s.blendParameter));
        size_t best = size_t(std::max_element(w.begin(), w.end()) - w.begin());
        clip = s.blend[best].clip.get();
    }
    if (!clip || clip->events.empty()) return;
    float len = std::max(clip->duration(), 1e-4f);
    // Looks at every pass the step touches. In a looping clip of 1 s with an event at 0.05 s, a
    // step from 0.9 to 1.1 covers passes 0 and 1; the event falls at 0.05 and 1.05, and the second
    // one fires.
    int firstPass = clip->loop ? int(std::floor(from)) : 0;
    int lastPass = clip->loop ? int(std::floor(to)) : 0;
    for (int k = firstPass; k <= lastPass; ++k) {
        for (auto& ev : clip->events) {
            float at = float(k) + ev.time / len;
            if (at < from || at >= to) continue;
            auto h = handlers_.find(ev.name);
            if (h != handlers_.end() && h->second) h->second(ev);
        }
    }
    (void)weight;
}

namespace {
// Root position and rotation at a normalised time, counted on through the passes of a looping
// clip. Without the count, the motion would jump back to the start at each wrap.
void rootAt(const AnimationClip& c, float norm, Vec3& p, Quat& q) {
    float len = c.duration();
    if (!c.loop) {
        float t = std::clamp(norm, 0.f, 1.f) * len;
        p = c.rootPositionAt(t);
        q = c.rootRotationAt(t);
        return;
    }
    float passes = std::floor(norm);
    // What one full pass adds. If it moves 1.5 m straight on, a time of 2.25 gives 3 m plus the
    // curve's value a quarter of the way through.
    Vec3 cycleP = c.rootPositionAt(len) - c.rootPositionAt(0);
    Quat cycleQ = c.rootRotationAt(len) * glm::inverse(c.rootRotationAt(0));
    float t = (norm - passes) * len;
    Quat base = identityQuat();
    Vec3 baseP(0);
    int n = int(passes);
    for (int i = 0; i < std::abs(n) && i < 64; ++i) {
        // The rotation gathered so far turns the next pass's travel, so a clip that turns as it
        // walks goes round a curve.
        baseP += base * (n > 0 ? cycleP : -cycleP);
        base = (n > 0 ? cycleQ : glm::inverse(cycleQ)) * base;
    }
    p = baseP + base * c.rootPositionAt(t);
    q = base * c.rootRotationAt(t);
}
}  // namespace

// Adds the root motion between two normalised times to `dp`, `dq` and `w`. `dp` comes out scaled
// by the weights, while `dq` is their average turn, which the caller still has to scale.
void Animator::rootMotion(const anim::State& s, float from, float to, float weight, Vec3& dp, Quat& dq,
                          float& w) const {
    auto add = [&](const AnimationClip& c, float cw) {
        if (cw <= 0 || (!c.rootPosition && !c.rootRotation)) return;
        Vec3 p0, p1;
        Quat q0, q1;
        rootAt(c, from, p0, q0);
        rootAt(c, to, p1, q1);
        // Puts the step into the space of the pose at its start, so that it can be applied to the
        // object however it is facing now.
        Quat iq0 = glm::inverse(q0);
        dp += (iq0 * (p1 - p0)) * cw;
        Quat d = iq0 * q1;
        // A running average: the first clip is taken whole, and each later one pulls by its share
        // of the weight so far. After 0.75, a clip of 0.25 pulls by a quarter.
        dq = glm::slerp(dq, d, cw / std::max(w + cw, 1e-6f));
        w += cw;
    };
    if (s.clip) add(*s.clip, weight);
    if (!s.blend.empty()) {
        auto bw = blendWeights(s.blend, s.blendParameter.empty() ? 0.f : getFloat(s.blendParameter));
        for (size_t i = 0; i < s.blend.size(); ++i)
            if (s.blend[i].clip) add(*s.blend[i].clip, weight * bw[i]);
    }
}

// Adds a state's pose at a normalised time to `out`, scaled by `weight`. Calling it for both sides
// of a fade sums them into one pose.
void Animator::sampleState(const anim::State& s, float norm, float weight, Sample& out) const {
    auto addClip = [&](const AnimationClip& c, float cw) {
        if (cw <= 1e-5f) return;
        float t = clipSeconds(c, norm);
        // The clip's targets as bound; a clip changed since, or not the controller's, is looked up by name.
        auto known = clipTargets_.find(&c);
        const ClipTargets* targets = known != clipTargets_.end() && known->second.tracks.size() == c.tracks.size() &&
                                             known->second.floatCurve.size() == floatBindings_.size()
                                         ? &known->second
                                         : nullptr;
        std::vector<bool>& covered = scratch_->covered;
        covered.assign(bindings_.size(), false);
        for (size_t ti = 0; ti < c.tracks.size(); ++ti) {
            const auto& tr = c.tracks[ti];
            size_t bi;
            // Both branches give the binding's index; the first reads it from the list made in
            // rebind(), the second searches by path.
            if (targets) {
                if (targets->tracks[ti] < 0) continue;
                bi = size_t(targets->tracks[ti]);
            } else {
                auto it = bindingIndex_.find(tr.path);
                if (it == bindingIndex_.end()) continue;
                bi = it->second;
            }
            const Binding& b = bindings_[bi];
            covered[bi] = true;
            out.touched[bi] = true;
            // A part this track does not animate takes its rest value, so the sums stay complete
            // for every part of the binding.
            Vec3 p = tr.position ? tr.position->evaluate(t) : b.restPosition;
            Quat q = tr.rotation ? tr.rotation->evaluate(t) : b.restRotation;
            Vec3 sc = tr.scale ? tr.scale->evaluate(t) : b.restScale;
            // A quaternion and its negative are the same rotation, but would cancel out in a sum.
            // Turning them all to the rest rotation's side keeps the sum meaningful.
            if (glm::dot(q, b.restRotation) < 0) q = -q;
            out.pos[bi] += p * cw;
            out.rot[bi] += Vec4(q.x, q.y, q.z, q.w) * cw;
            out.scl[bi] += sc * cw;
            out.weight[bi] += cw;
        }
        // A binding without a track in this clip still gets the clip's weight, at rest. Fading
        // from a clip that moves a bone to one that does not therefore eases the bone back to rest
        // instead of leaving it posed.
        for (size_t bi = 0; bi < bindings_.size(); ++bi) {
            if (covered[bi]) continue;
            const Binding& b = bindings_[bi];
            out.pos[bi] += b.restPosition * cw;
            out.rot[bi] += Vec4(b.restRotation.x, b.restRotation.y, b.restRotation.z, b.restRotation.w) * cw;
            out.scl[bi] += b.restScale * cw;
            out.weight[bi] += cw;
        }
        for (size_t fi = 0; fi < floatBindings_.size(); ++fi) {
            auto& fb = floatBindings_[fi];
            // Floats follow the same rule: a clip without the curve adds the rest value and leaves
            // `flTouched` alone.
            float v = fb.rest;
            if (targets) {
                if (int k = targets->floatCurve[fi]; k >= 0) {
                    v = c.floats[size_t(k)].curve.evaluate(t);
                    out.flTouched[fi] = true;
                }
            } else {
                for (auto& f : c.floats)
                    if (f.path == fb.path && f.name == fb.name) {
                        v = f.curve.evaluate(t);
                        out.flTouched[fi] = true;
                        break;
                    }
            }
            out.fl[fi] += v * cw;
            out.flWeight[fi] += cw;
        }
    };
    if (s.clip) addClip(*s.clip, weight);
    if (!s.blend.empty()) {
        auto bw = blendWeights(s.blend, s.blendParameter.empty() ? 0.f : getFloat(s.blendParameter));
        for (size_t i = 0; i < s.blend.size(); ++i)
            if (s.blend[i].clip) addClip(*s.blend[i].clip, weight * bw[i]);
    }
}

// Moves one layer on by `dt`, finishes its fade when due, then tests its transitions. The pose is
// sampled afterwards, so a cut made here shows in the same update.
void Animator::advanceLayer(int li, float dt) {
    auto& layer = controller->layers[size_t(li)];
    auto& r = layers_[size_t(li)];
    auto step = [&](int si, float& t, float w, bool events) {
        if (si < 0) return;
        auto& s = layer.states[size_t(si)];
        float from = t;
        // Seconds become passes: 0.02 s at a rate of 1.5 in a state of 0.6 s adds 0.05. The time
        // is not wrapped, as events, exit times and root motion need the passes counted.
        t += dt * stateRate(s) / stateLength(s);
        if (events) fireEvents(s, from, t, w);
        // Root motion comes from the base layer alone; the layers above only pose.
        if (li == 0) {
            Vec3 dp(0);
            Quat dq = identityQuat();
            float rw = 0;
            rootMotion(s, from, t, w, dp, dq, rw);
            deltaPosition_ += dp;
            // `dp` already carries the state's weight, but `dq` does not, so it is scaled here by
            // turning only part of the way from identity.
            deltaRotation_ = deltaRotation_ * glm::slerp(identityQuat(), dq, clamp01(w));
        }
    };
    if (r.next >= 0) {
        float f = r.fadeDuration > 0 ? clamp01(r.fade / r.fadeDuration) : 1.f;
        // Both sides of a fade keep playing, each with its own time, events and share of the root
        // motion.
        step(r.state, r.time, 1 - f, true);
        step(r.next, r.nextTime, f, true);
        // The absolute value lets a fade finish during backward playback. An animator speed of 0
        // holds the fade along with the pose.
        r.fade += std::fabs(dt * speed);
        if (r.fade >= r.fadeDuration) {
            r.state = r.next;
            r.time = r.nextTime;
            r.next = -1;
            r.fade = r.fadeDuration = 0;
        }
    } else {
        step(r.state, r.time, 1, true);
    }
    // Tested after the fade has been closed, so a layer that has just arrived in a state can leave
    // it in the same update.
    tryTransitions(li);
}

// One frame of the animator. The order matters: parameters and layers must match the controller
// before anything indexes them, and IK works on the pose already written.
void Animator::update(float dt) {
    ensureBound();
    if (pendingStart_) startDefaults();
    if (!controller || layers_.empty()) return;
    ensureParams();

    deltaPosition_ = Vec3(0);
    deltaRotation_ = identityQuat();
    for (int li = 0; li < int(layers_.size()); ++li) advanceLayer(li, dt);

    // Blend the layers into one pose.
    size_t n = bindings_.size(), nf = floatBindings_.size();
    Sample& layerPose = scratch_->layerPose;
    std::vector<Vec3>&pos = scratch_->pos, &scl = scratch_->scale;
    std::vector<Quat>& rot = scratch_->rotation;
    std::vector<float>& fl = scratch_->floats;
    pos.resize(n);
    scl.resize(n);
    rot.resize(n);
    fl.resize(nf);
    // Starts from the rest pose, which stays wherever no layer writes.
    for (size_t i = 0; i < n; ++i) {
        pos[i] = bindings_[i].restPosition;
        rot[i] = bindings_[i].restRotation;
        scl[i] = bindings_[i].restScale;
    }
    for (size_t i = 0; i < nf; ++i) fl[i] = floatBindings_[i].rest;
    for (int li = 0; li < int(layers_.size()); ++li) {
        auto& r = layers_[size_t(li)];
        float lw = li == 0 ? 1.f : r.weight;
        if (lw <= 0 || r.state < 0) continue;
        auto& layer = controller->layers[size_t(li)];
        layerPose.reset(n, nf);
        float f = r.next >= 0 && r.fadeDuration > 0 ? clamp01(r.fade / r.fadeDuration) : 0.f;
        sampleState(layer.states[size_t(r.state)], r.time, 1 - f, layerPose);
        if (r.next >= 0) sampleState(layer.states[size_t(r.next)], r.nextTime, f, layerPose);
        for (size_t i = 0; i < n; ++i) {
            if (layerPose.weight[i] <= 0) continue;
            // An upper layer leaves a binding to the layers below unless one of its clips has a
            // track for it and the layer's mask lets it through.
            if (li > 0 && (!layerPose.touched[i] || !bindings_[i].inMask[size_t(li)])) continue;
            float w = layerPose.weight[i];
            Vec3 p = layerPose.pos[i] / w;
            Vec4 qv = layerPose.rot[i];
            // The sum is normalised back to a rotation, w first as the constructor takes it. A sum
            // close to zero has no direction, so the rest rotation stands in.
            Quat q = glm::length(qv) > 1e-6f ? glm::normalize(Quat(qv.w, qv.x, qv.y, qv.z)) : bindings_[i].restRotation;
            Vec3 sc = layerPose.scl[i] / w;
            if (li == 0) {
                pos[i] = p, rot[i] = q, scl[i] = sc;
            } else {
                // Upper layers replace by their weight rather than add: at 0.5 the result lies
                // halfway between the pose so far and this layer's.
                pos[i] = glm::mix(pos[i], p, lw);
                rot[i] = glm::slerp(rot[i], q, lw);
                scl[i] = glm::mix(scl[i], sc, lw);
            }
        }
        for (size_t i = 0; i < nf; ++i) {
            if (layerPose.flWeight[i] <= 0) continue;
            if (li > 0 && (!layerPose.flTouched[i] || !floatBindings_[i].inMask[size_t(li)])) continue;
            float v = layerPose.fl[i] / layerPose.flWeight[i];
            fl[i] = li == 0 ? v : lerpUnclamped(fl[i], v, lw);
        }
    }

    // Write the pose.
    for (size_t i = 0; i < n; ++i) {
        auto& b = bindings_[i];
        // A target may have been destroyed since it was bound; its binding is then passed over.
        Object* o = b.target.tryGet();
        if (!o) continue;
        auto& t = o->transform();
        if (b.position && b.rotation)
            t.setLocalPose(pos[i], rot[i]);
        else if (b.position)
            t.setLocalPosition(pos[i]);
        else if (b.rotation)
            t.setLocalRotation(rot[i]);
        if (b.scale) t.setLocalScale(scl[i]);
    }
    for (size_t i = 0; i < nf; ++i)
        if (Object* o = floatBindings_[i].target.tryGet()) floatBindings_[i].set(*o, fl[i]);

    // Root motion, in world space.
    Quat worldRot = transform().rotation();
    Vec3 worldDelta = worldRot * deltaPosition_;
    Quat localDelta = deltaRotation_;
    deltaPosition_ = worldDelta;
    // The same turn expressed in world axes: applied before the object's rotation, it gives what
    // `localDelta` gives after it.
    deltaRotation_ = worldRot * localDelta * glm::inverse(worldRot);
    // A callback takes over the movement entirely: it gets the world-space deltas, and the object
    // is not moved here even when applyRootMotion is set.
    if (onAnimatorMove) {
        onAnimatorMove(deltaPosition_, deltaRotation_);
    } else if (applyRootMotion) {
        transform().setPose(transform().position() + worldDelta, glm::normalize(worldRot * localDelta));
    }

    runIK();
}

void Animator::runIK() {
    // Called before the goals are read, so that goals and look-at weights set in it count in this
    // frame.
    if (onAnimatorIK) onAnimatorIK(*this);
    if (!avatar) return;
    // The rows follow the order of `goals_`, arms before legs; the test for a leg below relies on
    // it.
    static constexpr HumanBone chains[4][3] = {
        {HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, HumanBone::LeftHand},
        {HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand},
        {HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, HumanBone::LeftFoot},
        {HumanBone::RightUpperLeg, HumanBone::RightLowerLeg, HumanBone::RightFoot},
    };
    for (size_t g = 0; g < 4; ++g) {
        auto& goal = goals_[g];
        if (goal.positionWeight <= 0 && goal.rotationWeight <= 0) continue;
        Object* a = bones_[size_t(chains[g][0])].tryGet();
        Object* b = bones_[size_t(chains[g][1])].tryGet();
        Object* c = bones_[size_t(chains[g][2])].tryGet();
        if (!a || !b || !c) continue;
        if (goal.positionWeight > 0) {
            // The weight moves the target, not the result: at 0.5 the limb reaches for the point
            // halfway between the animated position and the goal.
            Vec3 target = glm::mix(c->transform().position(), goal.position, goal.positionWeight);
            bool leg = g >= 2;
            // Tells the solver which way the middle joint should bend: the knees to the front of
            // the character, the elbows to the back.
            Vec3 pole = b->transform().position() + transform().forward() * (leg ? 0.5f : -0.5f);
            ik::solveTwoBone(a->transform(), b->transform(), c->transform(), target, pole);
        }
        // Comes after the position solve, which turns the bones above and would carry the hand or
        // foot out of the rotation set here.
        if (goal.rotationWeight > 0) {
            Quat cur = c->transform().rotation();
            Quat want = goal.rotation;
            if (glm::dot(cur, want) < 0) want = -want;
            c->transform().setRotation(glm::normalize(glm::slerp(cur, want, goal.rotationWeight)));
        }
    }
    if (lookWeight_ > 0) {
        float maxDeg = 180.f - 150.f * lookClamp_;  // clamp 0.5 → 105°, 1 → 30°
        Vec3 fwd = avatar->headForward;
        // Goes from chest to neck to head, since turning a bone carries those below it along and
        // the head has to correct what is left. The chest takes a small share: with look weight 1
        // and body weight 0.5 it turns by 0.15, and its limit at clamp 0.5 is 31.5°.
        if (Object* chest = bones_[size_t(HumanBone::Chest)].tryGet(); chest && lookBody_ > 0)
            ik::lookAt(chest->transform(), fwd, lookAt_, lookWeight_ * lookBody_ * 0.3f, maxDeg * 0.3f);
        if (Object* neck = bones_[size_t(HumanBone::Neck)].tryGet())
            ik::lookAt(neck->transform(), fwd, lookAt_, lookWeight_ * 0.4f, maxDeg * 0.4f);
        if (Object* head = bones_[size_t(HumanBone::Head)].tryGet())
            ik::lookAt(head->transform(), fwd, lookAt_, lookWeight_ * lookHead_, maxDeg);
    }
}

}  // namespace hy
