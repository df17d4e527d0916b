#pragma once
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace hy {

/// A value picked between two bounds for each particle (equal bounds give a constant).
struct MinMax {
    float min = 0, max = 0;
    MinMax() = default;
    MinMax(float v) : min(v), max(v) {}
    MinMax(float lo, float hi) : min(lo), max(hi) {}
    /// A value in [min, max], from the particles' own sequence (effects never change the game's randomness).
    float pick() const;
};

/// Colours along a particle's life, t from 0 to 1; keys in order of t. Empty = white.
struct ColorGradient {
    struct Key {
        float t;
        Color color;
    };
    std::vector<Key> keys;
    Color evaluate(float t) const;
};

enum class ParticleShape { Point, Sphere, Hemisphere, Cone, Box, Circle };
enum class ParticleSpace { Local, World };
enum class ParticleStop { EmittingAndClear, Emitting };

/// `count` particles at `time` seconds into each cycle of the system.
struct ParticleBurst {
    float time = 0;
    int count = 10;
    int cycles = 1;  ///< 0 = every `interval` for ever
    float interval = 0.01f;
};

/// What a particle hit.
struct ParticleCollision {
    Ref<Object> other;
    Vec3 point{0};
    Vec3 normal{0, 1, 0};
    Vec3 velocity{0};
};

/// Implemented by components that want to hear of their particle system's particles hitting things.
/// The system tells every such component on its own object (and the function in onParticleCollision).
class ParticleCollisionListener {
public:
    virtual ~ParticleCollisionListener() = default;
    virtual void onParticleCollision(const ParticleCollision& hit) = 0;
};

/// The ray test used by particle collision: from, unit direction, distance, layer mask; fills the hit and
/// returns true when something lies within the distance. By default the physics world's ray test,
/// solid colliders only.
using ParticleRaycast = std::function<bool(Vec3 from, Vec3 dir, float distance, uint32_t mask, ParticleCollision&)>;

/// Emits camera-facing particles from its object. Each particle starts with a life, speed, size and colour
/// picked from the start values, moves along its direction under gravity, fades through colorOverLifetime
/// and shrinks or grows by sizeOverLifetime, and dies when its life is over. Switching it off and on
/// restarts it when playOnAwake is set.
class ParticleSystem : public Renderer {
public:
    // Main.
    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    MinMax startDelay = 0;
    MinMax startLifetime = 5;
    MinMax startSpeed = 5;
    MinMax startSize = 1;
    MinMax startRotation = 0;  ///< degrees
    Color startColor{1, 1, 1, 1};
    /// Multiplies gravity (9.81 m/s² down).
    float gravityModifier = 0;
    ParticleSpace simulationSpace = ParticleSpace::Local;
    int maxParticles = 1000;
    /// Slows particles: each second, speed × (1 − drag).
    float drag = 0;

    // Emission.
    bool emissionEnabled = true;
    float rateOverTime = 10;
    /// Particles per metre moved.
    float rateOverDistance = 0;
    std::vector<ParticleBurst> bursts;

    // Shape: particles start in it and leave along its normal (the cone's +z, spread by shapeAngle).
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25;
    float shapeRadius = 1;
    Vec3 shapeBox{1, 1, 1};
    /// Random directions instead of the shape's.
    bool randomDirection = false;

    // Over life.
    ColorGradient colorOverLifetime;
    /// Size multiplier at birth and at death, interpolated.
    float sizeAtStart = 1, sizeAtEnd = 1;

    // Collision with the world through ray tests.
    bool collision = false;
    /// Speed kept along the normal when bouncing (0 = stops there).
    float bounce = 0.3f;
    /// Speed lost along the surface on a hit, 0..1.
    float dampen = 0.2f;
    /// Life lost on a hit, 0..1 of the start life (1 = dies).
    float lifetimeLoss = 0;
    uint32_t collidesWith = 0xffffffffu;
    /// Reports each hit (also told to ParticleCollisionListener components on this object).
    bool sendCollisionMessages = true;
    std::function<void(const ParticleCollision&)> onParticleCollision;

    ParticleSystem();

    void play();
    /// Stops emitting; with EmittingAndClear the live particles go too.
    void stop(ParticleStop how = ParticleStop::Emitting);
    void clear();
    /// Emits `count` particles now, playing or not.
    void emit(int count);
    bool isPlaying() const { return playing_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    int particleCount() const { return int(particles_.size()); }
    float time() const { return time_; }

    /// Installs the ray test used by every system's collision (empty restores the physics world's).
    static void setRaycast(ParticleRaycast fn);

    struct Particle {
        Vec3 position;  ///< in the simulation space
        Vec3 velocity;
        float age, lifetime;
        float size;
        float rotation;
        Color color;
    };
    const std::vector<Particle>& particles() const { return particles_; }

    Bounds localBounds() const override;
    void onEnable() override;
    void onDisable() override;
    ~ParticleSystem() override;

    /// Advances every playing system by the frame's time (called by drawing).
    static void updateAll(float dt);
    void advance(float dt);

private:
    void spawn(int n);
    std::vector<Particle> particles_;
    bool playing_ = false, emitting_ = false;
    float time_ = 0, delayLeft_ = 0, emitCarry_ = 0;
    Vec3 lastPosition_{0};
    bool havePosition_ = false;
    std::vector<int> burstsDone_;
};

}  // namespace hy
