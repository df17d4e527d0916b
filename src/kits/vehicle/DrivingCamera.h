#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace hy::vehicle {

class CarController;

/// Views of the driving camera, in the order that changeCamera() steps through them.
enum class CameraMode { TPS = 0, FPS = 1, Wheel = 2, Fixed = 3, Top = 4 };
inline constexpr int cameraModeCount = 5;

/// The driving camera: follows `playerCar` in one of several views. The chase view (TPS) rides
/// `tpsDistance` behind and `tpsHeight` above, pitched down `tpsPitchAngle`, turns after the car with
/// `tpsRotationDamping`, widens its field of view with speed up to `tpsMaximumFOV`, and pulls in along a
/// sphere cast so that it never sits inside a wall, nor inside what a cam::ViewBlockers holds (a tree's crown).
/// It is never pulled in onto the car itself, its trailer or what it carries: a crown over the car or its load
/// (the car drives under the tree) is passed over. Put it on the object that carries the camera; the object's
/// pose is written every frame after the cars move.
class DrivingCamera : public Component {
public:
    Ref<CarController> playerCar;
    CameraMode cameraMode = CameraMode::TPS;
    /// How many times the view was switched; changeCamera() adds one and picks mode count % modes.
    /// -1 followed by changeCamera() returns to the first view.
    int cameraSwitchCount = 0;

    // Chase view.
    float tpsDistance = 6.5f;          ///< m behind the car
    float tpsHeight = 2.0f;            ///< m above the car
    float tpsPitchAngle = 7;           ///< degrees down
    float tpsRotationDamping = 0.75f;  ///< how fast the heading follows, per second ×10
    float tpsMinimumFOV = 50;
    float tpsMaximumFOV = 70;
    /// Axis locks: a locked axis ignores the car's rotation about it (x pitch, y heading, z roll).
    bool tpsLockX = true;
    bool tpsLockY = false;
    bool tpsLockZ = true;
    /// Tilts the view into corners, degrees per unit of lateral speed.
    float tpsTiltMaximum = 10;
    bool tpsDynamicCamera = true;
    /// How fast the chase height follows the car's, per second: bumps do not shake the view.
    float tpsHeightDamping = 5;
    /// m/s at which a view pulled in by a wall (or lifted over a trailer) eases back out.
    float tpsRecoverySpeed = 6;

    // Reverse view: while the car backs up, the chase swings round to look back from above its roof,
    // steeply enough that the hitch and the trailer it backs onto (or the trailer it pushes) show.
    bool tpsReverseView = true;
    float reverseSpeed = 0.5f;  ///< m/s backwards that turns the view round, forwards that turns it back
    float reverseDistance =
        1.5f;  ///< m ahead of the car's origin (the chase distance, seen looking back): over the cab
    float reverseHeightAdd = 4.5f;  ///< m above the chase height, clear of the roof of a trailer backed under
    float reversePitchAdd = 45;     ///< degrees further down than the chase
    /// Whether the view now looks back over a reversing car.
    bool lookingBack() const { return reversing_; }

    // Other views.
    Vec3 fpsOffset{0, 1.1f, 0.2f};  ///< driver's eye in the car's space
    float fpsFOV = 65;
    Vec3 wheelOffset{1.2f, 0.4f, -1.2f};
    float wheelFOV = 60;
    float fixedHeight = 4, fixedDistance = 25;
    float topHeight = 20, topFOV = 55;

    /// Layers the camera keeps out of; the car's own colliders are always ignored.
    uint32_t collisionMask = 0xffffffffu;
    float collisionRadius = 0.3f;

    /// The field of view the camera wants this frame (degrees); a camera on the object follows it.
    float fieldOfView = 60;

    /// For `seconds` of game time the view leaves the chase and swings to one side of the car, a little
    /// ahead, high enough to take in the whole rig (car and trailer) and what it has just done: a hook-up,
    /// a parking. Driving off faster than `showRigUntilSpeed` m/s (or faster than the car was going when the
    /// view began) ends it early; then the chase takes over.
    void showRig(float seconds);
    float showRigUntilSpeed = 2;

    /// Steps to the next view.
    void changeCamera();

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onLateUpdate() override;

private:
    void chase(float dt);
    void firstPerson();
    void wheelView();
    void fixedView(float dt);
    void topView(float dt);
    void applyFov();
    Vec3 keepOutOfWalls(Vec3 pivot, Vec3 wanted);
    /// The boxes of the car's own solid shapes (with what rides on it) and its trailer's, each in its own space.
    void measureOwnBodies();
    /// How far the line from `pivot` along the unit `dir` runs before it has left the outlines (seen from above)
    /// of the boxes of measureOwnBodies() for good: 0 when it misses them.
    float ownReach(Vec3 pivot, Vec3 dir) const;
    /// How near `pivot`, along the unit `dir`, a view `len` away may be pulled in: just past where the line has
    /// left the car's outline, or not at all, or anywhere (0) when the view is meant to be over the car (looking
    /// back over its roof).
    float offOwnBodies(Vec3 pivot, Vec3 dir, float len) const;
    /// How far the camera at `pos` must rise for it and its view of `pivot` to clear the trailer's body.
    float liftOverTrailer(Vec3 pivot, Vec3 pos);
    void updateReversing();
    /// The three-quarter view of the whole rig; false when it is over.
    bool rigView(float dt);

    float heading_ = 0;
    float pitch_ = 0, roll_ = 0;
    float tilt_ = 0;
    bool placed_ = false;
    Vec3 fixedPos_{0};
    Ref<CarController> lastCar_;
    bool reversing_ = false;
    float reverseBlend_ = 0;   ///< 0 chase .. 1 looking back
    float baseY_ = 0;          ///< the car's height, followed smoothly
    float shownDistance_ = 0;  ///< from the pivot, after walls
    float lift_ = 0;           ///< m the view rises over a trailer
    /// The trailer's body in its own space (its solid boxes), for the one it was measured on.
    Ref<Object> measuredTrailer_;
    Vec3 trailerMin_{0}, trailerMax_{0};
    bool trailerMeasured_ = false;
    struct OwnBox {
        Ref<Object> in;  ///< the object whose space the box is in
        Vec3 lo, hi;
    };
    std::vector<OwnBox> ownBoxes_;
    float showRigLeft_ = 0;  ///< game seconds of the rig view still to come
    bool rigPlaced_ = false;
    float rigStartSpeed_ = 0;
    Vec3 rigPos_{0}, rigLook_{0};
};

}  // namespace hy::vehicle
