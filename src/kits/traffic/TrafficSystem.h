#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "kits/traffic/LaneGraph.h"

namespace hy {
class Object;
}

namespace hy::traffic {

class TrafficCar;

/// The ambient traffic around a centre object: a recycled pool of cars made from templates, kept at a
/// density within a distance of the centre. Cars appear and vanish only where no camera sees them; a car
/// that has stood blocked for long is recycled once out of sight, so no car blocks a road for good.
/// Cars the player holds (their `Visibility::playerMark`) are left alone. Choices (models, places, ways
/// at junctions, speeds) come from the system's own generator, seeded once from the engine's random
/// source unless `seed` is set, so that a seed decides a run.
class TrafficSystem : public Component {
public:
    std::shared_ptr<const LaneGraph> graph;
    /// Car templates; each carries a TrafficCar. Cars are made from them as the pool grows.
    std::vector<Ref<Object>> templates;
    /// Cars driving at once.
    int maxVehicles = 4;
    /// Cars appear within this distance of the centre, and no nearer than `minAppearDistance`.
    float addDistance = 95;
    float minAppearDistance = 35;
    /// Cars beyond this distance of the centre are taken away (once out of sight).
    float removeDistance = 130;
    /// Traffic is centred on this object; on the main camera when empty.
    Ref<Object> target;
    /// Parent of the cars; this object when empty.
    Ref<Object> holder;
    /// 0: drawn from the engine's random source when the system is created.
    uint64_t seed = 0;
    /// Seconds a car may stand blocked before it is recycled (once out of sight).
    float stuckSeconds = 25;
    /// Seconds after a car was knocked out of traffic before it is recycled (once out of sight).
    float knockedSeconds = 4;
    /// Beyond this distance from the camera a car counts as out of sight (the haze hides it).
    float sightDistance = 150;
    /// Seconds between the system's looks at its cars.
    float lookSeconds = 0.25f;

    /// Sets the number of cars driving at once.
    void setDensity(int cars);
    int density() const { return maxVehicles; }
    void setDistances(float add, float remove);
    /// Takes away at once every car within `radius` of `point` that the player does not hold.
    void clearArea(Vec3 point, float radius);
    /// Stops driving a car where it is and leaves it out of the system's recycling until it appears again
    /// or its entry in `ignored` is cleared.
    void stopDriving(Object& car);
    /// The car's index in `vehicles()`, or -1.
    int indexOf(const Object& car) const;
    /// Every car of the pool, in the order made; indices stay.
    const std::vector<Ref<TrafficCar>>& vehicles() const { return cars_; }
    /// Per car of the pool: the system does not drive or recycle it while set.
    std::vector<bool> ignored;

    /// Holds (or releases) the cars at the stop lines of a signal; holds count up and down.
    void holdSignal(int signal, bool hold);
    bool signalHolds(int signal) const;
    /// Whether a camera could see the point now.
    bool inSight(Vec3 point) const;
    /// The point the traffic is centred on.
    Vec3 centre() const;
    /// A number in [0, 1] from the system's generator.
    float draw();

    /// The first active system in the loaded scenes, or empty.
    static Ref<TrafficSystem> first();

    struct Counts {
        int made = 0;      ///< cars made from templates
        int appeared = 0;  ///< times a car was put on the road
        int removedFar = 0;
        int recycledStuck = 0;
        int recycledKnocked = 0;
        int cleared = 0;
        int surplus = 0;
    };
    const Counts& counts() const { return counts_; }
    /// Cars driving now.
    int driving() const;

    void onCreate() override;
    void onFixedUpdate() override;

private:
    void look();
    bool appear();
    void takeAway(size_t index);
    bool isClear(Vec3 position, Vec3 direction, float halfLength) const;
    bool held(size_t index) const;

    std::vector<Ref<TrafficCar>> cars_;
    std::vector<int> holds_;
    std::vector<float> laneWeights_;  // cumulative lengths of lanes where cars may appear
    uint64_t state_ = 0;
    float lookClock_ = 0;
    bool refused_ = false;
    Counts counts_;
};

}  // namespace hy::traffic
