#include "game/menu/ShowroomDriver.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "game/menu/CameraRot.h"
#include "game/menu/Customizations.h"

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
    if (auto t = orbitTarget)
        t->transform().setPosition({box.center.x, lo.y + (hi.y - lo.y) * 0.45f - 1.2f, box.center.z});
    placedFor_ = c->objectRef();
}
