#pragma once
#include <memory>

#include "engine/core/List.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Material;
}  // namespace hy
namespace hy::spline {
class SplineMesh;
}

/// The oil-tanker finish cut-scene: the player's vehicle is hidden, a model of the player's truck drives
/// into the depot while a camera flies along the level's camera points, the pipe grows to the tanker, the
/// tanker's cylinder fills (or empties), and then the level is won. It sits on the hub's object of the same
/// name, which the level's end sequence switches on; what differs between levels comes from the level.
class finishAnimationController : public hy::Component {
public:
    static inline hy::Ref<finishAnimationController> instance;
    /// The truck model's path, copied from the level's `starttarget` and `endTarget`.
    hy::Ref<hy::Object> startPos, endPos;
    /// The cut-scene camera.
    hy::Ref<hy::Object> Camera;
    /// One truck model per drivable vehicle, in vehicle-index order.
    hy::List<hy::Ref<hy::Object>> TruckPrefab;
    /// Tanker-trailer models, indexed by the preference "currentTrailer".
    hy::List<hy::Ref<hy::Object>> TrailerPrefab;
    hy::Ref<hy::Object> TruckModel;
    hy::Ref<hy::Object> TrailerModel;
    /// Camera points, filled from the level (pre-sized: only the elements are overwritten).
    hy::List<hy::Ref<hy::Object>> CameraPos;
    /// Seconds between the end of the filling and the win.
    float tempDelay = 0;
    /// Given to the trailer's second material slot when the filling starts.
    std::shared_ptr<hy::Material> oilTankerMat;
    /// Its main-texture x offset shows the oil level.
    std::shared_ptr<hy::Material> CylinderTex;
    /// The pipe, taken from the level.
    hy::Ref<hy::spline::SplineMesh> refinery1Spline;
    bool splineStart = false;
    /// The visible fraction of the pipe.
    float tempSplinevalue = 0;
    bool tempFill = false;
    float xOffset = 0;
    /// Fill (on) or empty (off), copied from the level.
    bool loadingGas = false;
    /// The fly-through's camera targets, wait before each move and each move's duration.
    hy::List<hy::Ref<hy::Object>> targetPositions;
    hy::List<float> delayTimes;
    hy::List<float> timeToReachTargets;
    int currentIndex = 0;

    /// The stage hook after each camera move: 3 starts the pipe, 4 the filling.
    void oilPipes(float step);
    hy::Routine Delay();
    hy::Routine MoveToNextPoint();
    hy::Routine win();

    void onEnable() override { instance = this; }
    void onStart() override;
    void onUpdate() override;
};
