#pragma once
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

/// Keeps the player's vehicle from being stranded. While it drives upright inside the play area it notes
/// where it stood clear every few metres; a reset (the HUD's RESET) puts the vehicle, with its trailers lined
/// up straight behind it, upright where it is when that spot is clear and it is not hung up there with a
/// wheel off the ground, and otherwise on the last noted spot that is clear, or, with none, on the nearest clear
/// stretch of the traffic's lanes, facing along it. A second reset that finds the vehicle still where the first
/// set it down takes it away from there. A vehicle that falls out of the world, or into open water, is put back
/// by itself.
class RigRecovery : public hy::Component {
public:
    static inline hy::Ref<RigRecovery> instance;

    /// Where vehicles belong: a vehicle outside it is brought back by a reset, and nothing outside it is noted.
    hy::Bounds playArea = hy::Bounds::fromMinMax({-1e4f, -1e4f, -1e4f}, {1e4f, 1e4f, 1e4f});
    /// Below this height a vehicle has fallen out of the world.
    float fallenBelow = -20;
    /// Places inside the play area that are out of the world all the same, such as open water below its
    /// surface: a vehicle whose origin is in one is put back by itself, and nothing in one is noted.
    std::vector<hy::Bounds> lostIn;
    /// Metres between two noted spots.
    float spacing = 5;
    /// A rig that has to be taken away from where it stands goes back at least this many metres.
    float backAtLeast = 8;
    /// A noted spot this near a lane of the traffic's that runs its way, at an angle to it (noted as the rig
    /// turned off the road), is moved onto the lane, lined up with it.
    float laneReach = 4;
    /// Noted spots kept, newest last.
    int kept = 40;

    struct Spot {
        hy::Vec3 position{0};
        float yaw = 0;
    };

    /// Puts the player's vehicle upright on a clear spot; false when there is no vehicle.
    bool recover();
    /// Whether the player's vehicle and its trailers, lined up straight, fit at a pose without touching
    /// anything but the ground, with `margin` metres to spare all round (less than zero: overlapping by that
    /// much at most).
    bool clearAt(hy::Vec3 position, float yaw, float margin = 0) const;
    const std::vector<Spot>& spots() const { return spots_; }

protected:
    void onEnable() override;
    void onFixedUpdate() override;

private:
    void note();
    /// Moves `spot`, noted at an angle to the nearest lane within `laneReach` that runs its way, onto that lane,
    /// facing along it, when the rig fits there; false (and `spot` as it was) otherwise.
    bool lineUp(Spot& spot) const;
    /// The nearest stretch of the traffic's lanes from `from` that the rig fits on, lined up along the lane;
    /// with `awayFrom`, not within a few metres of `from`.
    bool onRoad(hy::Vec3 from, bool awayFrom, Spot& out) const;
    /// Fallen through the ground or sunk in open water: no player can drive on from there.
    bool lost(hy::Vec3 p) const;
    std::vector<Spot> spots_;
    hy::Ref<hy::Object> vehicle_;  ///< the vehicle the spots were noted for
    int stepsToNext_ = 0;
    std::optional<hy::Vec3> lastPut_;  ///< where the last reset lifted the vehicle in place, if it did
};
