#include "game/menu/ShowroomDriver.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "game/menu/CameraRot.h"
#include "game/menu/Customizations.h"
#include "game/menu/customizationPanel.h"

using namespace hy;

Vec3 ShowroomDriver::spotBeside(Vec3 lo, Vec3 hi, float clearance) {
    // The driver's door is on the left, a little ahead of the middle.
    float length = hi.z - lo.z;
    return {lo.x - clearance, lo.y, lo.z + length * 0.62f};
}

void ShowroomDriver::onLateUpdate() {
    auto c = Customizations::instance;
    if (!c || !c->object().activeInHierarchy()) return;
    Bounds box{};
    bool any = false;
    for (auto& r : c->object().getAllInChildren<Renderer>()) {
        Bounds b = r->bounds();
        if (!any) {
            box = b;
            any = true;
        } else {
            box.encapsulate(b);
        }
    }
    if (!any) return;
    Vec3 lo = box.min(), hi = box.max();
    Vec3 spot = spotBeside(lo, hi, clearance);
    // The character stands on the floor the vehicle stands on, turned half toward the camera.
    spot.y = object().transform().position().y;
    object().transform().setPose(spot, euler(0, 240, 0));
    float length = std::max(hi.z - lo.z, hi.x - lo.x);
    if (auto o = orbit) o->distance = 5.5f + 1.15f * length;
    // While a side panel covers the right of the screen, the camera looks past the vehicle so that it
    // shows on the left.
    auto panel = customizationPanel::instance;
    bool sidePanel = panel && panel->customizationpanel && panel->customizationpanel->activeInHierarchy();
    float want = sidePanel ? length * 0.42f : 0.f;
    float step = std::min(1.f, time::unscaledDeltaTime() * 6.f);
    shift_ += (want - shift_) * step;
    Vec3 right = orbit ? orbit->transform().rotation() * Vec3(1, 0, 0) : Vec3(1, 0, 0);
    right.y = 0;
    if (glm::length(right) > 1e-4f) right = glm::normalize(right);
    if (auto t = orbitTarget)
        t->transform().setPosition(Vec3(box.center.x, lo.y + (hi.y - lo.y) * 0.45f - 1.2f, box.center.z) +
                                   right * shift_);
    placedFor_ = c->objectRef();
}
