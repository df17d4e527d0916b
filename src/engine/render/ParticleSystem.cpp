/*
 * Simulates particles on the CPU: once a frame the updater calls updateAll, which advances the
 * registered systems by scaled time. A step first emits from the system's clock, by rate, distance
 * moved and bursts, then ages and moves the particles, bounces them off ray hits, removes the
 * dead, recolours the rest and reports the hits last. Enabling registers a system; disabling takes
 * it out and drops its particles. All systems share one random sequence and one ray test.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/physics/Physics.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"

namespace hy {

namespace {
std::vector<ParticleSystem*>& registry() {
    // Never freed: components may outlive static destruction at exit.
    static auto* r = new std::vector<ParticleSystem*>;
    return *r;
}
/// Particles hit solid colliders of the physics world (not triggers) unless a test installs its own ray.
bool physicsRay(Vec3 from, Vec3 dir, float distance, uint32_t mask, ParticleCollision& out) {
    RaycastHit hit;
    if (!physics::raycast(from, dir, hit, distance, mask, QueryTriggerInteraction::Ignore)) return false;
    out.point = hit.point;
    out.normal = hit.normal;
    out.other = Ref<Object>(hit.object());
    return true;
}
ParticleRaycast& raycaster() {
    static ParticleRaycast r = physicsRay;
    return r;
}

/// Particles draw their own numbers, so that effects never shift the game's randomness.
uint64_t gRng = 0x9e3779b97f4a7c15ull;
// One xorshift step; the state must never be zero, or it would stay zero. The top 24 bits fit a
// float exactly, so the result lies in [0, 1) and never reaches 1.
float rnd() {
    gRng ^= gRng << 13;
    gRng ^= gRng >> 7;
    gRng ^= gRng << 17;
    return float(gRng >> 40) / float(1ull << 24);
}
float rndRange(float lo, float hi) { return lo + (hi - lo) * rnd(); }

/// Moves every playing system once a frame, in scaled time, drawn or not (collisions are game events).
class ParticleUpdater : public System {
public:
    int order() const override { return 500; }
    void animate() override { ParticleSystem::updateAll(time::deltaTime()); }
};
ParticleUpdater gUpdater;
constexpr float kGravity = 9.81f;

// Draws points in a cube and keeps those inside the unit ball, since normalizing the corners too
// would favour the diagonals. Points near the centre are refused to avoid dividing by almost zero;
// after 16 misses it gives straight up.
Vec3 randomUnit() {
    for (int i = 0; i < 16; ++i) {
        Vec3 v{rndRange(-1.f, 1.f), rndRange(-1.f, 1.f), rndRange(-1.f, 1.f)};
        float l = glm::length(v);
        if (l > 1e-3f && l <= 1) return v / l;
    }
    return {0, 1, 0};
}
}  // namespace

// Bounds given in the wrong order still work, and equal bounds use up no random number.
float MinMax::pick() const { return min == max ? min : rndRange(std::min(min, max), std::max(min, max)); }

// Blends the two keys around t and holds the end colours outside them. With keys at 0.2 and 0.6, t
// = 0.3 lies 0.1 / 0.4 = 0.25 of the way to the second.
Color ColorGradient::evaluate(float t) const {
    if (keys.empty()) return {1, 1, 1, 1};
    if (t <= keys.front().t) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].t) {
            float span = keys[i].t - keys[i - 1].t;
            return lerp(keys[i - 1].color, keys[i].color, span > 0 ? (t - keys[i - 1].t) / span : 1.f);
        }
    return keys.back().color;
}

ParticleSystem::ParticleSystem() {
    castShadows = false;
    receiveShadows = false;
}

void ParticleSystem::setRaycast(ParticleRaycast fn) { raycaster() = fn ? std::move(fn) : ParticleRaycast(physicsRay); }

void ParticleSystem::onEnable() {
    Renderer::onEnable();
    runtime::addSystem(&gUpdater);
    auto& r = registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
    if (playOnAwake) {
        clear();
        play();
    }
}

ParticleSystem::~ParticleSystem() { std::erase(registry(), this); }

void ParticleSystem::onDisable() {
    Renderer::onDisable();
    std::erase(registry(), this);
    playing_ = false;
    particles_.clear();
}

// Does nothing while already playing, so a restart needs stop() first. Forgetting the last
// position keeps a move made before this call from counting as distance to emit over.
void ParticleSystem::play() {
    if (playing_) return;
    playing_ = true;
    emitting_ = true;
    time_ = 0;
    emitCarry_ = 0;
    delayLeft_ = startDelay.pick();
    burstsDone_.assign(bursts.size(), 0);
    havePosition_ = false;
}

void ParticleSystem::stop(ParticleStop how) {
    emitting_ = false;
    playing_ = false;
    if (how == ParticleStop::EmittingAndClear) particles_.clear();
}

void ParticleSystem::clear() { particles_.clear(); }

void ParticleSystem::emit(int count) { spawn(count); }

void ParticleSystem::spawn(int n) {
    const Transform& t = transform();
    Quat rot = t.rotation();
    Vec3 pos = t.position();
    Vec3 scale = t.lossyScale();
    bool world = simulationSpace == ParticleSpace::World;
    // At the cap the rest of the request is dropped, not kept for later.
    for (int i = 0; i < n && int(particles_.size()) < maxParticles; ++i) {
        Vec3 p{0}, dir{0, 0, 1};
        switch (shape) {
            case ParticleShape::Point:
                dir = randomUnit();
                break;
            case ParticleShape::Sphere:
            case ParticleShape::Hemisphere: {
                dir = randomUnit();
                if (shape == ParticleShape::Hemisphere && dir.z < 0) dir.z = -dir.z;
                // The cube root spreads the points evenly through the ball's volume; a plain
                // random radius would crowd them at the centre.
                p = dir * shapeRadius * std::cbrt(rnd());
                break;
            }
            case ParticleShape::Cone: {
                // The square root spreads the points evenly over the disc's area.
                float a = rndRange(0.f, 2 * kPi), r = std::sqrt(rnd());
                float spread = std::tan(std::clamp(shapeAngle, 0.f, 89.f) * kDeg2Rad);
                Vec3 base{std::cos(a) * r, std::sin(a) * r, 0};
                p = base * shapeRadius;
                // Directions lean outward with distance from the axis: straight along +z at the
                // centre, the full shapeAngle at the rim.
                dir = glm::normalize(Vec3{base.x * spread, base.y * spread, 1});
                break;
            }
            case ParticleShape::Box:
                p = Vec3{rndRange(-0.5f, 0.5f), rndRange(-0.5f, 0.5f), rndRange(-0.5f, 0.5f)} * shapeBox;
                dir = {0, 0, 1};
                break;
            case ParticleShape::Circle: {
                float a = rndRange(0.f, 2 * kPi), r = std::sqrt(rnd());
                dir = {std::cos(a), std::sin(a), 0};
                p = dir * r * shapeRadius;
                break;
            }
        }
        if (randomDirection) dir = randomUnit();
        Particle q;
        // Kept above zero because the age is later divided by it.
        q.lifetime = std::max(startLifetime.pick(), 1e-3f);
        q.age = 0;
        q.size = startSize.pick();
        q.rotation = startRotation.pick();
        q.color = startColor;
        float speed = startSpeed.pick();
        if (world) {
            // The object's scale stretches the place of birth but not the speed.
            q.position = pos + rot * (p * scale);
            q.velocity = rot * dir * speed;
        } else {
            q.position = p;
            q.velocity = dir * speed;
        }
        particles_.push_back(q);
    }
}

void ParticleSystem::advance(float dt) {
    if (dt <= 0) return;
    const Transform& t = transform();
    Vec3 pos = t.position();
    if (playing_) {
        if (delayLeft_ > 0) {
            delayLeft_ -= dt;
            // While the delay runs, a zero dt stops the clock and also holds particles from emit()
            // still.
            if (delayLeft_ > 0) dt = 0;
        }
        if (dt > 0) {
            time_ += dt;
            if (emitting_ && emissionEnabled) {
                emitCarry_ += rateOverTime * dt;
                if (rateOverDistance > 0 && havePosition_)
                    emitCarry_ += rateOverDistance * glm::length(pos - lastPosition_);
                // Only whole particles are spawned and the fraction is carried over: at rate 10
                // and dt 0.016 each step adds 0.16, so the seventh reaches 1.12, spawns one and
                // keeps 0.12.
                int n = int(emitCarry_);
                emitCarry_ -= float(n);
                if (n > 0) spawn(n);
                for (size_t b = 0; b < bursts.size(); ++b) {
                    const ParticleBurst& bu = bursts[b];
                    // Bursts may have been added since play() sized the counters.
                    if (burstsDone_.size() < bursts.size()) burstsDone_.resize(bursts.size(), 0);
                    while ((bu.cycles == 0 || burstsDone_[b] < bu.cycles)) {
                        // The floor on the interval moves each repeat later, so an endless burst
                        // with interval 0 still leaves the loop. A long step fires every repeat it
                        // passed: time 1 and interval 0.5 give 1, 1.5, 2 and so on.
                        float at = bu.time + float(burstsDone_[b]) * std::max(bu.interval, 1e-3f);
                        if (at >= time_ || (!looping && at > duration)) break;
                        spawn(bu.count);
                        ++burstsDone_[b];
                    }
                }
            }
            if (time_ >= duration) {
                if (looping) {
                    // Keeps the overshoot so that cycles do not drift: 5.02 of 5 seconds becomes
                    // 0.02.
                    time_ -= duration;
                    std::fill(burstsDone_.begin(), burstsDone_.end(), 0);
                } else {
                    emitting_ = false;
                }
            }
        }
        havePosition_ = true;
        lastPosition_ = pos;
    }
    if (!playing_ || !emitting_) {
        // A system whose emission has ended counts as playing until its last particle is gone.
        if (!emitting_ && particles_.empty()) playing_ = false;
    }

    bool world = simulationSpace == ParticleSpace::World;
    Vec3 gravity = Vec3{0, -kGravity * gravityModifier, 0};
    // Local particles turn with the object, so world down is brought into its axes.
    if (!world) gravity = glm::inverse(t.rotation()) * gravity;
    // Clamped at zero so that strong drag or a long step stops particles instead of reversing
    // them.
    float keep = std::max(0.f, 1.f - drag * dt);
    auto& ray = raycaster();
    bool collide = collision && ray;
    std::vector<ParticleCollision> hits;
    for (auto& q : particles_) {
        q.age += dt;
        q.velocity = (q.velocity + gravity * dt) * keep;
        Vec3 step = q.velocity * dt;
        if (collide) {
            Vec3 from = world ? q.position : t.transformPoint(q.position);
            Vec3 d = world ? step : t.transformVector(step);
            float len = glm::length(d);
            ParticleCollision hit;
            if (len > 1e-6f && ray(from, d / len, len, collidesWith, hit)) {
                Vec3 vWorld = world ? q.velocity : t.transformVector(q.velocity);
                hit.velocity = vWorld;
                Vec3 nrm = hit.normal;
                Vec3 vn = nrm * glm::dot(vWorld, nrm);
                Vec3 vt = vWorld - vn;
                // Splits the velocity at the surface: (3, -4, 0) on a floor, with dampen 0.2 and
                // bounce 0.3, leaves as (2.4, 1.2, 0).
                Vec3 nv = vt * (1 - dampen) - vn * bounce;
                // Set slightly off the surface so that the next ray does not start on it.
                Vec3 at = hit.point + nrm * 0.01f;
                q.position = world ? at : t.inverseTransformPoint(at);
                // The zero w leaves the object's position out, as a velocity has none.
                q.velocity = world ? nv : Vec3(t.worldToLocal() * Vec4(nv, 0));
                q.age += lifetimeLoss * q.lifetime;
                if (sendCollisionMessages) hits.push_back(hit);
                continue;
            }
        }
        q.position += step;
    }
    std::erase_if(particles_, [](const Particle& q) { return q.age >= q.lifetime; });
    if (!playing_ && particles_.empty()) emitting_ = false;
    for (auto& q : particles_) {
        float life = q.age / q.lifetime;
        Color c = colorOverLifetime.evaluate(life);
        // Worked out afresh from startColor, so fading does not build up and a changed startColor
        // reaches live particles.
        q.color = {startColor.r * c.r, startColor.g * c.g, startColor.b * c.b, startColor.a * c.a};
    }
    // Listeners run after the particle loops because they may emit or clear, which would
    // invalidate an iteration over the particles.
    for (auto& hit : hits) {
        if (onParticleCollision) runtime::guarded("particle collision", [&] { onParticleCollision(hit); });
        for (auto& c : object().components()) {
            auto* l = dynamic_cast<ParticleCollisionListener*>(c.get());
            if (l && c->isActiveAndEnabled())
                runtime::guarded("onParticleCollision", c.get(), [&] { l->onParticleCollision(hit); });
        }
    }
}

void ParticleSystem::updateAll(float dt) {
    // Walks a copy, since callbacks may enable, disable or destroy systems; each pointer is looked
    // up in the live registry before it is used.
    auto list = registry();
    for (ParticleSystem* p : list)
        if (std::find(registry().begin(), registry().end(), p) != registry().end()) p->advance(dt);
}

Bounds ParticleSystem::localBounds() const {
    Bounds b;
    bool first = true;
    const Transform& t = transform();
    for (auto& q : particles_) {
        // World particles are brought into object space because bounds() transforms the result
        // back to the world.
        Vec3 p = simulationSpace == ParticleSpace::World ? t.inverseTransformPoint(q.position) : q.position;
        if (first) {
            b = {p, Vec3(q.size)};
            first = false;
        } else {
            b.encapsulate(Bounds{p, Vec3(q.size)});
        }
    }
    return b;
}

}  // namespace hy
