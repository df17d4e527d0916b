#pragma once
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "game/vehicles/controllers/PartMotion.h"

namespace hy {
class Object;
class Renderer;
}  // namespace hy

/// The dock transporter's deck (kind CT3): an upper deck (the dock) lifted by its hydraulic ram (the
/// spring), both turned by one button, and the rear ramp. What each limit fires depends on the car-transport
/// area's half and direction: the next button, the camera's target, the hand-over to a car, or the win.
class carTransporter3Controller : public PartController {
public:
    static inline hy::Ref<carTransporter3Controller> instance;

    hy::Ref<hy::Object> dockPart, springPart, slopePart;
    float docklimitup = 150, docklimitdown = -5;
    float springlimitup = 150, springlimitdown = -5;
    float slopelimitup = 150, slopelimitdown = -5;
    float upDownRate = 1, springRate = 1, slopeRate = 1;
    bool moveup = false, moveDown = false, slopeup = false, slopeDown = false;
    hy::Ref<hy::Renderer> dockpartMat, springMat, SlopeMat;
    hy::MaterialPtr DockmaterialToBeChangeWith;
    hy::MaterialPtr tempMaterialMovingpart, tempMaterialslopepart;
    bool temp = true;
    hy::Ref<hy::Object> DockTargetforCamera, SlopeTargetforCamera;

    carTransporter3Controller();
    void partMoveup() { moveup = true, moveDown = false; }
    void partMoveDown() { moveup = false, moveDown = true; }
    void slideUp() { slopeup = true, slopeDown = false; }
    void slidedown() { slopeup = false, slopeDown = true; }

    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
    void onDisable() override;

    /// The motion steps of the dock or its spring, and of the ramp, toward `limit`, highlighting
    /// `highlightObj`; true when it was the part's last turn (the final step is the caller's, once a
    /// frame). The start angle is the caller's and plays no part.
    bool RotateObject(float startAngle, float limit, const hy::Ref<hy::Object>& part, float rate,
                      const hy::Ref<hy::Renderer>& highlightObj);
    bool RotateObjectslope(float startAngle, float limit, const hy::Ref<hy::Object>& part, float rate,
                           const hy::Ref<hy::Renderer>& highlightObj);

private:
    /// One motion step of `part` toward `limit`, shown in the dock's moving look over `normal`.
    bool turnPart(float limit, const hy::Ref<hy::Object>& part, float rate, const hy::Ref<hy::Renderer>& highlightObj,
                  hy::MaterialPtr& normal);
    /// The step fired once at a reached limit, and the step of a part's last turn.
    void limitStep();
    void finalStep();
    void follow(const hy::Ref<hy::Object>& target);
};
