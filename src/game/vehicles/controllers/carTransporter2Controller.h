#pragma once
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "game/vehicles/controllers/PartMotion.h"

namespace hy {
class Object;
class Renderer;
}  // namespace hy
class TruckController;

/// The two-door transporter's back (kind CT2): a left and a right door that swing about their hinges and
/// the ramp below them. In the first half the ramp comes down and the doors open, and the right door's
/// limit hands over to the cars; in the second half the doors close and the ramp's raising wins the level.
class carTransporter2Controller : public PartController {
public:
    static inline hy::Ref<carTransporter2Controller> instance;

    hy::Ref<hy::Object> doorLeftPart, doorRightPart, slopePart;
    float doorlimitopenL = 150, doorlimitcloseL = -5, doorlimitopenR = 150, doorlimitcloseR = -5;
    float slopelimitup = 150, slopelimitdown = -5;
    float doorRate = 1, slopeRate = 1;
    bool dooropenL = false, doorcloseL = false, dooropenR = false, doorcloseR = false;
    bool slopeup = false, slopeDown = false;
    hy::Ref<hy::Renderer> doorLMat, doorRMat;
    hy::List<hy::Ref<hy::Renderer>> slopeMat;
    hy::MaterialPtr materialToBeChangeWith;
    hy::MaterialPtr tempMaterialdoorLpart, tempMaterialdoorRpart, tempMaterialslopepart;
    /// The vehicle's own trigger hub, taken when enabled.
    hy::Ref<TruckController> TC;
    /// Once-only flags: ramp, left door, right door.
    bool temp = true, temp1 = true, temp2 = true;
    hy::Ref<hy::Object> DoorLeftTargetforCamera, SlopeTargetforCamera, DoorRightTargetforCamera;

    carTransporter2Controller();
    void doorLPartOpen() { dooropenL = true, doorcloseL = false; }
    void doorLPartClose() { dooropenL = false, doorcloseL = true; }
    void doorRPartOpen() { dooropenR = true, doorcloseR = false; }
    void doorRPartClose() { dooropenR = false, doorcloseR = true; }
    void slideUp() { slopeup = true, slopeDown = false; }
    void slidedown() { slopeup = false, slopeDown = true; }

    void onCreate() override { instance = this; }
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;

    /// The motion steps of the left door, the right door and the ramp toward `limit`, highlighting
    /// `highlightObj`. The start angle is the caller's and plays no part.
    void RotateObjectL(float startAngle, float limit, const hy::Ref<hy::Object>& part, float rate,
                       const hy::Ref<hy::Renderer>& highlightObj);
    void RotateObjectR(float startAngle, float limit, const hy::Ref<hy::Object>& part, float rate,
                       const hy::Ref<hy::Renderer>& highlightObj);
    void RotateObjectslope(float startAngle, float limit, const hy::Ref<hy::Object>& part, float rate,
                           const hy::List<hy::Ref<hy::Renderer>>& highlightObj);

private:
    /// One door's own state: its turn-once flag, its normal material, and what runs at its limit and on its
    /// last turn.
    struct Door {
        bool* once;
        hy::MaterialPtr* normal;
        void (carTransporter2Controller::*atLimit)();
        void (carTransporter2Controller::*final)();
    };
    void turnDoor(float limit, const hy::Ref<hy::Object>& part, float rate, const hy::Ref<hy::Renderer>& highlightObj,
                  const Door& door);
    void leftLimit();
    void leftFinal();
    void rightLimit();
    void rightFinal();
    void rampLimit();
    void rampFinal();
    void follow(const hy::Ref<hy::Object>& target);
};
