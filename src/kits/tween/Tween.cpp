/*
 * Keeps tweens as shared State records in one registry list, stepped each frame by a system that
 * is added to the runtime when the first tween is made. A maker fills a State with closures that
 * read and write the target, and returns a handle sharing that State. Stepping uses up the delay,
 * ends other tweens on the same channels, reads the start value once, then applies eased values
 * until the plays run out. Ending a tween marks it done; the list is swept after a pass, while
 * handles keep their State valid.
 */
#include "kits/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace hy::tween {

struct State {
    Ref<Object> target;
    bool bound = false;  ///< has a target or owner whose end ends the tween
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::Linear;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    unsigned channels = 0;  ///< which properties of the target it writes; a newer tween takes them over

    float delayLeft = 0;
    float elapsed = 0;
    // Plays completed so far. Under ping-pong its parity gives the direction: even runs forwards,
    // odd backwards.
    int played = 0;
    bool started = false;
    bool done = false;

    std::function<void()> begin;       ///< takes the start values from the target
    std::function<void(float)> apply;  ///< writes the value for an eased progress
    std::function<void()> complete;

    // An empty target alone does not mean the end: a value tween without an owner has none and
    // still runs. Only a bound tween dies with its target.
    bool alive() const { return !done && (!bound || target); }
};

namespace {

class TweenSystem : public System {
public:
    int order() const override { return -100; }
    void animate() override;
};

// The system lives here by value because the runtime is given its address, which must stay valid
// after the call.
struct Registry {
    std::vector<std::shared_ptr<State>> tweens;
    TweenSystem system;
    bool added = false;
};

Registry& registry() {
    static Registry r;
    return r;
}

namespace channel {
// Bits, so that overlap is a simple AND. Position (7) collides with a tween of Y alone (2), while
// Y and Z (2 and 4) run side by side; a colour tween also collides with an alpha tween.
constexpr unsigned X = 1, Y = 2, Z = 4, Position = X | Y | Z, Rotation = 8, Scale = 16, Alpha = 32, Tint = 64,
                   Color = Alpha | Tint, Anchored = 128;
}

void takeOver(State& s);

void guardedCall(const char* what, const std::function<void()>& fn) {
    if (fn) runtime::guarded(what, fn);
}

void applyRaw(State& s, float raw) {
    float e = evaluate(s.ease, raw);
    if (s.apply) {
        auto& fn = s.apply;
        runtime::guarded("tween", [&] { fn(e); });
    }
}

// Progress, before easing, at which the tween comes to rest. An even number of ping-pong plays
// ends at the start: with played = 2, (2 - 1) % 2 is 1, giving 0; with 3 plays it gives 1.
float endRaw(const State& s) {
    return s.loopType == LoopType::PingPong && s.played > 0 && (s.played - 1) % 2 == 1 ? 0.f : 1.f;
}

void finish(State& s) {
    // Set before the callback, so that a cancel from inside it returns at once and the completion
    // cannot run twice.
    s.done = true;
    guardedCall("tween completion", s.complete);
}

void step(State& s, float dt) {
    if (s.done) return;
    if (s.bound && !s.target) {
        s.done = true;  // the target went: end quietly
        return;
    }
    if (s.delayLeft > 0) {
        s.delayLeft -= dt;
        if (s.delayLeft > 0) return;
        // Time beyond the delay counts towards the first play: with 0.01 s left and a step of
        // 0.016 s, 0.006 s carries over.
        dt = -s.delayLeft;
        s.delayLeft = 0;
    }
    if (!s.started) {
        s.started = true;
        // Takeover waits for the start, so a tween still in its delay does not disturb the one
        // running on the same property.
        takeOver(s);
        guardedCall("tween start", s.begin);
        if (!s.alive()) return;
    }
    // Without this case the loop below would never end for an endless tween, since subtracting
    // zero makes no progress. All plays count as done, so endRaw picks the right end; an endless
    // tween counts as one play.
    if (s.duration <= 0) {
        s.played = std::max(s.loops, 1);
        applyRaw(s, endRaw(s));
        finish(s);
        return;
    }
    s.elapsed += dt;
    // One long frame may finish several plays. With a duration of 0.5 and 1.2 elapsed, two plays
    // are counted and 0.2 remains, so t is 0.4. Negative loops never pass the finishing test.
    while (s.elapsed >= s.duration) {
        ++s.played;
        if (s.loops >= 0 && s.played >= s.loops) {
            applyRaw(s, endRaw(s));
            finish(s);
            return;
        }
        s.elapsed -= s.duration;
    }
    float t = s.elapsed / s.duration;
    bool back = s.loopType == LoopType::PingPong && s.played % 2 == 1;
    applyRaw(s, back ? 1 - t : t);
}

void TweenSystem::animate() {
    auto& list = registry().tweens;
    // Callbacks may add tweens or clear the list, which would invalidate iteration over it. The
    // copy also keeps each State alive through its step; tweens added meanwhile wait for the next
    // pass.
    auto snapshot = list;
    float scaled = time::deltaTime(), real = time::unscaledDeltaTime();
    for (auto& s : snapshot) step(*s, s->unscaled ? real : scaled);
    std::erase_if(list, [](const std::shared_ptr<State>& s) { return s->done; });
}

// Nothing is stepped here, so the caller can still chain setters before the first step. A negative
// duration becomes 0 and jumps to the end on that step.
std::shared_ptr<State> schedule(const Ref<Object>& target, bool bound, float duration) {
    Registry& r = registry();
    if (!r.added) {
        r.added = true;
        runtime::addSystem(&r.system);
    }
    auto s = std::make_shared<State>();
    s->target = target;
    s->bound = bound;
    s->duration = std::max(duration, 0.f);
    r.tweens.push_back(s);
    return s;
}

/// A tween of one value of a target's, read when it starts and written at each step.
template <class V, class Get, class Set, class Mix>
Tween property(unsigned channels, const Ref<Object>& target, V to, float duration, Get get, Set set, Mix mix) {
    auto s = schedule(target, true, duration);
    s->channels = channels;
    // Shared by both closures: begin fills it and apply reads it.
    auto from = std::make_shared<V>();
    // The closures live inside the State, so capturing the shared pointer would make a cycle that
    // never frees it. A raw pointer is enough, as they are run through that State.
    State* raw = s.get();
    s->begin = [raw, from, get] { *from = get(*raw->target); };
    s->apply = [raw, from, to, set, mix](float e) {
        V v = e == 1.f ? to : e == 0.f ? *from : mix(*from, to, e);
        set(*raw->target, v);
    };
    return Tween(s);
}

template <class V>
V mixLinear(V a, V b, float e) {
    return a + (b - a) * e;
}
Color mixColor(Color a, Color b, float e) {
    return {a.r + (b.r - a.r) * e, a.g + (b.g - a.g) * e, a.b + (b.b - a.b) * e, a.a + (b.a - a.a) * e};
}
Quat mixRotation(Quat a, Quat b, float e) {
    // A quaternion and its negative are the same rotation; a negative dot product means b lies on
    // the long way round, so it is flipped.
    if (glm::dot(a, b) < 0) b = -b;
    return glm::normalize(glm::slerp(a, b, e));
}

// Looks for a Graphic before a sprite, as setGraphicColor does, so reads and writes reach the same
// component.
Color graphicColor(Object& o) {
    if (auto g = o.get<Graphic>()) return g->color;
    if (auto sp = o.get<SpriteRenderer>()) return sp->color;
    return {};
}
void setGraphicColor(Object& o, Color c) {
    if (auto g = o.get<Graphic>())
        g->color = c;
    else if (auto sp = o.get<SpriteRenderer>())
        sp->color = c;
}

/// A tween that starts on a property of a target ends the older tweens of that property, so that a new
/// target always wins (a gate told to close while opening closes).
void takeOver(State& s) {
    // Value tweens have no channels, so they neither end others nor are ended here. A tween that
    // is taken over ends without its completion callback.
    if (!s.channels || !s.target) return;
    const Object* o = s.target.tryGet();
    for (auto& other : registry().tweens)
        if (other.get() != &s && !other->done && (other->channels & s.channels) && other->target.tryGet() == o)
            other->done = true;
}

}  // namespace

// ---- Handles ----

Tween& Tween::setEase(Ease e) {
    if (s_) s_->ease = e;
    return *this;
}
Tween& Tween::setDelay(float seconds) {
    if (s_ && !s_->started) s_->delay = s_->delayLeft = std::max(seconds, 0.f);
    return *this;
}
Tween& Tween::setLoops(int n, LoopType type) {
    if (s_) {
        s_->loops = n < 0 ? -1 : std::max(n, 1);
        s_->loopType = type;
    }
    return *this;
}
// There and back is two plays: 3 times gives 6 plays, an even count that ends at the start value.
Tween& Tween::setPingPong(int times) { return setLoops(times < 0 ? -1 : times * 2, LoopType::PingPong); }
Tween& Tween::setUnscaled(bool on) {
    if (s_) s_->unscaled = on;
    return *this;
}
Tween& Tween::onComplete(std::function<void()> fn) {
    if (s_) s_->complete = std::move(fn);
    return *this;
}
void Tween::cancel(bool complete) {
    if (!s_ || s_->done) return;
    if (complete && (!s_->bound || s_->target)) {
        // The apply closures rely on the start value, so it must be read even when the tween jumps
        // straight to its end.
        if (!s_->started) {
            s_->started = true;
            guardedCall("tween start", s_->begin);
        }
        // During the first play, the full count is filled in so that endRaw sees the right parity:
        // setPingPong(1) lands back at the start. An endless tween counts as one play.
        if (s_->played == 0) s_->played = s_->loops < 0 ? 1 : s_->loops;
        applyRaw(*s_, endRaw(*s_));
        finish(*s_);
        return;
    }
    s_->done = true;
}
bool Tween::active() const { return s_ && s_->alive(); }

// ---- Makers ----

Tween value(float from, float to, float duration, std::function<void(float)> update, Ref<Object> owner) {
    // Both ends are given, so no begin is needed. Without an owner the tween is unbound.
    auto s = schedule(owner, bool(owner), duration);
    s->apply = [from, to, update](float e) {
        if (update) update(e == 1.f ? to : from + (to - from) * e);
    };
    return Tween(s);
}

Tween move(const Ref<Object>& t, Vec3 to, float d) {
    return property(
        channel::Position, t, to, d, [](Object& o) { return o.transform().position(); },
        [](Object& o, Vec3 v) { o.transform().setPosition(v); }, mixLinear<Vec3>);
}
Tween moveLocal(const Ref<Object>& t, Vec3 to, float d) {
    return property(
        channel::Position, t, to, d, [](Object& o) { return o.transform().localPosition(); },
        [](Object& o, Vec3 v) { o.transform().setLocalPosition(v); }, mixLinear<Vec3>);
}
Tween moveLocalAxis(const Ref<Object>& t, int axis, float to, float d) {
    // Clamped before the shift below, which turns axis 2 into 1 << 2 = 4, the Z bit.
    axis = std::clamp(axis, 0, 2);
    return property(
        channel::X << axis, t, to, d, [axis](Object& o) { return o.transform().localPosition()[axis]; },
        [axis](Object& o, float v) {
            // Read afresh at each write, so that changes tweens make to the other axes are kept.
            Vec3 p = o.transform().localPosition();
            p[axis] = v;
            o.transform().setLocalPosition(p);
        },
        mixLinear<float>);
}
Tween rotate(const Ref<Object>& t, Quat to, float d) {
    return property(
        channel::Rotation, t, to, d, [](Object& o) { return o.transform().rotation(); },
        [](Object& o, Quat q) { o.transform().setRotation(q); }, mixRotation);
}
Tween rotate(const Ref<Object>& t, Vec3 e, float d) { return rotate(t, euler(e), d); }
Tween rotateLocal(const Ref<Object>& t, Quat to, float d) {
    return property(
        channel::Rotation, t, to, d, [](Object& o) { return o.transform().localRotation(); },
        [](Object& o, Quat q) { o.transform().setLocalRotation(q); }, mixRotation);
}
Tween rotateLocal(const Ref<Object>& t, Vec3 e, float d) { return rotateLocal(t, euler(e), d); }
Tween scale(const Ref<Object>& t, Vec3 to, float d) {
    return property(
        channel::Scale, t, to, d, [](Object& o) { return o.transform().localScale(); },
        [](Object& o, Vec3 v) { o.transform().setLocalScale(v); }, mixLinear<Vec3>);
}
Tween alpha(const Ref<Object>& t, float to, float d) {
    return property(
        channel::Alpha, t, to, d,
        [](Object& o) {
            if (auto g = o.get<CanvasGroup>()) return g->alpha;
            return graphicColor(o).a;
        },
        [](Object& o, float a) {
            if (auto g = o.get<CanvasGroup>()) {
                g->alpha = a;
                return;
            }
            // Only alpha changes; red, green and blue are read again each time, so changes made to
            // them during the fade survive.
            setGraphicColor(o, graphicColor(o).withAlpha(a));
        },
        mixLinear<float>);
}
Tween color(const Ref<Object>& t, Color to, float d) {
    return property(channel::Color, t, to, d, graphicColor, setGraphicColor, mixColor);
}
Tween anchoredPosition(const Ref<Object>& t, Vec2 to, float d) {
    return property(
        channel::Anchored, t, to, d,
        [](Object& o) {
            auto r = o.get<RectTransform>();
            // Without a RectTransform the writes do nothing, but the tween still runs its time and
            // completes.
            return r ? r->anchoredPosition : Vec2{0};
        },
        [](Object& o, Vec2 v) {
            if (auto r = o.get<RectTransform>()) r->anchoredPosition = v;
        },
        mixLinear<Vec2>);
}

Tween shakePosition(const Ref<Object>& t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    auto s = schedule(t, true, d);
    s->channels = channel::Position;
    struct Shake {
        Vec3 origin{0};
        std::vector<Vec3> points;  // offsets at each shake, the last one zero
    };
    auto sh = std::make_shared<Shake>();
    State* raw = s.get();
    // Number of shakes, at least one: 0.5 s at a vibrato of 10 gives 5.
    int n = std::max(1, int(std::round(std::max(d, 0.f) * float(std::max(vibrato, 1)))));
    float spread = std::clamp(randomness, 0.f, 180.f);
    s->begin = [raw, sh, n, strength, spread, fadeOut] {
        sh->origin = raw->target->transform().localPosition();
        sh->points.assign(size_t(n) + 1, Vec3{0});
        Vec3 dir{1, 0, 0};
        for (int i = 0; i < n; ++i) {
            // Each shake heads back across the middle, turned by up to `spread` degrees.
            Vec3 turn = euler(random::range(-spread, spread), random::range(-spread, spread), 0) * -dir;
            dir = glm::normalize(turn);
            // With 5 shakes the strengths fall as 1, 0.8, 0.6, 0.4, 0.2.
            float fade = fadeOut ? 1.f - float(i) / float(n) : 1.f;
            sh->points[size_t(i)] = dir * strength * fade;
        }
    };
    s->apply = [raw, sh, n](float e) {
        Vec3 off{0};
        // At both ends the offset stays zero, so the object returns exactly to its origin. In
        // between it moves from one point to the next: with n = 5 and e = 0.5, f is 2.5, halfway
        // from points[1] to points[2].
        if (e > 0 && e < 1 && !sh->points.empty()) {
            float f = e * float(n);
            int i = std::min(int(f), n - 1);
            Vec3 a = i == 0 ? Vec3{0} : sh->points[size_t(i - 1)];
            off = glm::mix(a, sh->points[size_t(i)], f - float(i));
        }
        raw->target->transform().setLocalPosition(sh->origin + off);
    };
    return Tween(s);
}

// ---- By target ----

void cancel(const Ref<Object>& target, bool complete) {
    const Object* o = target.tryGet();
    // A null here would otherwise match value tweens that have no owner.
    if (!o) return;
    // Walks a copy, because completion callbacks may change the list.
    for (auto& s : std::vector<std::shared_ptr<State>>(registry().tweens)) {
        if (!s->done && s->target.tryGet() == o) Tween(s).cancel(complete);
    }
}

bool isTweening(const Ref<Object>& target) {
    const Object* o = target.tryGet();
    if (!o) return false;
    for (auto& s : registry().tweens)
        if (s->alive() && s->target.tryGet() == o) return true;
    return false;
}

void cancelAll() {
    // Marked as well as cleared, since handles and a pass in progress may still hold these States.
    // Completions are not called.
    for (auto& s : registry().tweens) s->done = true;
    registry().tweens.clear();
}

// Counts by alive, because ended tweens can stay in the list until the next sweep.
int count() {
    int n = 0;
    for (auto& s : registry().tweens)
        if (s->alive()) ++n;
    return n;
}

}  // namespace hy::tween
