#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class CameraRot;

/// Keeps the player's character beside the vehicle on show, by its driver's door and clear of its body
/// whatever its size, and frames the orbit camera on the vehicle so that a long truck stays clear of the
/// screen's corners and every machine of the garage shows whole above its list of vehicles, clear of its BACK and
/// CUSTOMISE buttons.
class ShowroomDriver : public hy::Component {
public:
    /// Metres between the vehicle's side and the character.
    float clearance = 0.75f;
    hy::Ref<CameraRot> orbit;
    hy::Ref<hy::Object> orbitTarget;

    /// Where the character stands beside a vehicle's world box (x right, z forward), and its heading.
    static hy::Vec3 spotBeside(hy::Vec3 boxMin, hy::Vec3 boxMax, float clearance);

    /// How far sideways (metres along the camera's right) the camera looks past the vehicle so that it shows
    /// in the middle of what a side panel leaves free: `panelShare` is the share of the screen's width that
    /// the panel takes from its side (negative from the left), `distance` the camera's from the vehicle,
    /// `fovDegrees` its vertical field of view and `aspect` the screen's width over height.
    static float shiftBeside(float panelShare, float distance, float fovDegrees, float aspect);

    void onLateUpdate() override;

private:
    hy::Ref<hy::Object> placedFor_;
    float shift_ = 0;
    float lift_ = 0;  ///< metres the look is raised above its usual height to fit a tall or long machine
};
