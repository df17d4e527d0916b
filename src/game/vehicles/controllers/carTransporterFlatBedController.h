#pragma once
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "game/vehicles/controllers/PartMotion.h"

namespace hy {
class Object;
class Renderer;
}  // namespace hy

/// The flat-bed transporter's bed (kind CT1): a bed that tilts about its rear and slides back along the
/// chassis, and a slope at its tail. Its limits only switch its own buttons: the flat bed hands over no car
/// and ends no level.
class carTransporterFlatBedController : public PartController {
public:
    static inline hy::Ref<carTransporterFlatBedController> instance;

    /// The bed (turns about x and slides in y and z) and the tail slope (turns about x).
    hy::Ref<hy::Object> movingPart, slopePart;
    float limitup = 150, limitdown = -5;
    float forwardZlimit = 10, forwardYlimit = 10, backZlimit = 10, backYlimit = 10;
    float backlimitup = 150, backlimitdown = -5;
    float upDownRate = 1, forwardBackRate = 1, RotateRate = 1;
    bool moveup = false, moveDown = false, moveforward = false, moveback = false;
    bool rotateup = false, rotatedown = false;
    /// A car slide that no step moves.
    bool slideup = false, slideDown = false;
    float carslideupYlimit = 10, carslidedownYlimit = 10, carslideupZlimit = 10, carslidedownZlimit = 10;
    float slideRate = 5;
    hy::MaterialPtr SlidematerialToBeChangeWith;
    /// Highlights: the turning part's own renderer, and the bed and slope while sliding.
    hy::MaterialPtr MovingmaterialToBeChangeWith, SlopematerialToBeChangeWith;
    hy::Ref<hy::Renderer> movingpartMat, backSlopeMat;
    hy::MaterialPtr tempMaterialMovingpart, tempMaterialslopepart;
    /// Its own copy of the half, and the once-only flag.
    bool upAtFirst = true;
    bool temp = true;

    carTransporterFlatBedController();
    void partMoveup() { moveup = true, moveDown = false; }
    void partMoveDown() { moveup = false, moveDown = true; }
    /// Forward slides toward the back limits and back toward the forward ones.
    void partMoveForward() { moveforward = true, moveback = false; }
    void partMoveBack() { moveforward = false, moveback = true; }
    void Rotateup() { rotateup = true, rotatedown = false; }
    void Rotatedown() { rotateup = false, rotatedown = true; }
    void slideUp() { slideup = true, slideDown = false; }
    void slidedown() { slideup = false, slideDown = true; }
    void Stopoperating() override;
    /// Hides the Up and back buttons.
    void attachCar();

    void onEnable() override;
    void onUpdate() override;

    /// The motion steps of the bed's tilt, its slide toward (`yLimit`, `zLimit`), and the slope, at the
    /// fixed physics step. The start angle is the caller's and plays no part.
    void RotateObject(float startAngle, float limit, const hy::Ref<hy::Object>& part, float rate,
                      const hy::Ref<hy::Renderer>& highlightObj);
    void TranslateObject(float yLimit, float zLimit, const hy::Ref<hy::Object>& part, float rate,
                         const hy::Ref<hy::Renderer>& highlightObj);
    void RotateObjectslope(float startAngle, float limit, const hy::Ref<hy::Object>& part, float rate,
                           const hy::Ref<hy::Renderer>& highlightObj);

private:
    /// A turn step of `part` toward `limit`, its highlight's normal material kept in `normal`.
    void turnPart(float limit, const hy::Ref<hy::Object>& part, float rate, const hy::Ref<hy::Renderer>& highlightObj,
                  hy::MaterialPtr& normal);
    void turnLimit();
    void slideLimit();
};
