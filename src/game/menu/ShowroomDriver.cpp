#include "game/menu/ShowroomDriver.h"

#include <cmath>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/menu/CameraRot.h"
#include "game/menu/Customizations.h"
#include "game/menu/customizationPanel.h"

using namespace hy;

namespace {
/// The farthest the camera stands from what it shows (the showroom's walls stand at 12 m), and its lens there.
constexpr float kMaxDistance = 10.5f;
constexpr float kLens = 40;
}  // namespace

Vec3 ShowroomDriver::spotBeside(Vec3 lo, Vec3 hi, float clearance) {
    // The driver's door is on the left, a little ahead of the middle.
    float length = hi.z - lo.z;
    return {lo.x - clearance, lo.y, lo.z + length * 0.62f};
}

namespace {
/// The share of the screen's width that a panel's card takes from the side it stands on: positive from the
/// right, negative from the left (a layout written right to left).
float panelShare(Object& panel) {
    auto card = panel.findChild("Card");
    auto rt = card ? card->get<RectTransform>() : Ref<RectTransform>();
    const float w = float(screen::width());
    if (!rt || w <= 0) return 0.4f;
    const Rect r = rt->screenRect();
    return r.center().x >= w * 0.5f ? (w - r.x) / w : -(r.x + r.width) / w;
}
}  // namespace

float ShowroomDriver::shiftBeside(float share, float distance, float fov, float aspect) {
    // The free part's middle lies half the panel's share of the width off the screen's middle.
    return share * distance * std::tan(glm::radians(fov * 0.5f)) * aspect;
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
    object().transform().setPose(spot, euler(0, 300, 0));
    float length = std::max(hi.z - lo.z, hi.x - lo.x);
    if (auto o = orbit) {
        // Long machines are framed with a wider lens from inside the showroom's walls, not from behind them.
        const float wanted = 5.5f + 1.15f * std::max(length, hi.y - lo.y);
        o->currentDistance = std::min(wanted, kMaxDistance);
        const float halfTan = std::tan(glm::radians(kLens * 0.5f)) * wanted / o->currentDistance;
        o->FOV = decltype(o->FOV)(std::min(75.f, glm::degrees(2 * std::atan(halfTan))));
    }
    // While a side panel covers one side of the screen, the camera looks past the vehicle so that it shows
    // in the middle of the other.
    auto panel = customizationPanel::instance;
    bool sidePanel = panel && panel->customizationpanel && panel->customizationpanel->activeInHierarchy();
    float want = 0;
    if (auto o = orbit; sidePanel && o) {
        // A screen narrower than the lens keeps the width of shows that width, with more above and below.
        float aspect = float(screen::width()) / float(std::max(1, screen::height()));
        if (auto cam = o->ThisCamera) aspect = std::max(aspect, cam->keepWidthOf);
        const float share = panelShare(*panel->customizationpanel);
        // On a narrow screen the lens widens until the vehicle fits beside the panel.
        const float fits = 1.25f * length / (2 * o->currentDistance * std::max(0.2f, 1 - std::fabs(share)) * aspect);
        if (fits > std::tan(glm::radians(float(o->FOV) * 0.5f)))
            o->FOV = decltype(o->FOV)(std::min(75.f, glm::degrees(2 * std::atan(fits))));
        want = shiftBeside(share, o->currentDistance, float(o->FOV), aspect);
    }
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
