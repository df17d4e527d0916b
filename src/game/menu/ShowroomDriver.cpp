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
/// How far from the showroom's middle the camera may stand (the inside of its walls is 11.8 m out), and the
/// lens it frames with.
constexpr float kRoom = 11.4f;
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

/// The part of the screen, in normalised device units (-1 to 1 each way, y up), that the vehicle on show
/// has to itself: all of it within a small margin, but above the garage's list of vehicles while that shows.
struct FreeBand {
    float bottom = -0.92f, top = 0.92f;
};

FreeBand freeBand() {
    FreeBand band;
    const float h = float(std::max(1, screen::height()));
    auto panel = customizationPanel::instance;
    if (panel && panel->vehicleButtonsGaragePanel && panel->vehicleButtonsGaragePanel->activeInHierarchy())
        if (auto rt = panel->vehicleButtonsGaragePanel->get<RectTransform>())
            band.bottom = std::min(0.5f, 2 * (rt->screenRect().yMax() + 0.02f * h) / h - 1);
    return band;
}

/// The vertical extent (normalised device units) of a box seen by the orbit at a pitch and heading, from
/// `distance` with a vertical half angle whose tangent is `tanHalf`, looking at `target` from 1.2 m above it;
/// false when a corner comes nearer than the lens sees or leaves the screen's width.
bool extentFrom(Vec3 lo, Vec3 hi, Vec3 target, Quat view, float distance, float tanHalf, float aspect, float& bottom,
                float& top) {
    bottom = 1e9f;
    top = -1e9f;
    const Vec3 fwd = view * Vec3(0, 0, 1), up = view * Vec3(0, 1, 0), right = view * Vec3(1, 0, 0);
    const Vec3 eye = target + Vec3(0, 1.2f, 0) - fwd * distance;
    bool inside = true;
    for (int c = 0; c < 8; ++c) {
        const Vec3 corner{c & 1 ? hi.x : lo.x, c & 2 ? hi.y : lo.y, c & 4 ? hi.z : lo.z};
        const Vec3 v = corner - eye;
        const float z = std::max(glm::dot(v, fwd), 0.5f);
        inside = inside && glm::dot(v, fwd) >= 0.5f && std::fabs(glm::dot(v, right)) <= 0.96f * z * tanHalf * aspect;
        const float y = glm::dot(v, up) / (z * tanHalf);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
    return inside;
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
    // The orbit looks at a point a little below the middle of the vehicle's height.
    const float baseHeight = lo.y + (hi.y - lo.y) * 0.45f - 1.2f;
    float lookHeight = baseHeight;
    if (auto o = orbit) {
        const float pitch = std::clamp(o->yDeg, float(o->yMinLimit), float(o->yMaxLimit));
        const Quat view = euler(pitch, o->xDeg, 0);
        // Long machines are framed with a wider lens from inside the showroom's walls, not from behind them:
        // the farthest the camera stands back along its view is where that meets the walls, nearer on the
        // side a machine's middle is off the showroom's (a tower crane's jib reaches out to one side).
        const Vec2 at{box.center.x, box.center.z};
        const Vec3 fwd3 = view * Vec3(0, 0, 1);
        const Vec2 back{fwd3.x, fwd3.z};
        const float bb = glm::dot(back, back), ab = glm::dot(at, back);
        const float room = bb > 1e-6f
                               ? (ab + std::sqrt(std::max(0.f, ab * ab - bb * (glm::dot(at, at) - kRoom * kRoom)))) / bb
                               : kRoom;
        const float wanted = 5.5f + 1.15f * std::max(length, hi.y - lo.y);
        o->currentDistance = std::clamp(wanted, 1.f, std::max(1.f, room));
        const float halfTan = std::tan(glm::radians(kLens * 0.5f)) * wanted / o->currentDistance;
        o->FOV = decltype(o->FOV)(std::min(75.f, glm::degrees(2 * std::atan(halfTan))));
        // A machine that still leaves the free part of the screen from where the orbit stands (a tall crane
        // past the top, a long transporter's end behind the garage's list) is set in the middle of that part,
        // and the lens opens until it fits there, as far as 75 degrees.
        const float aspect = float(screen::width()) / float(std::max(1, screen::height()));
        const FreeBand band = freeBand();
        const float keep = o->ThisCamera ? o->ThisCamera->keepWidthOf : 0.f;
        auto tanShown = [&](float fov) {
            const float t = std::tan(glm::radians(fov * 0.5f));
            return keep > 0 && aspect < keep ? t * keep / aspect : t;
        };
        const Vec3 centre{box.center.x, 0, box.center.z};
        float bottom = 0, top = 0;
        auto fitsAt = [&](float fov) {
            return extentFrom(lo, hi, centre + Vec3(0, lookHeight, 0), view, o->currentDistance, tanShown(fov), aspect,
                              bottom, top) &&
                   bottom >= band.bottom && top <= band.top;
        };
        if (!fitsAt(float(o->FOV))) {
            int fov = o->FOV;
            for (; fov < 75; ++fov) {
                // Centre what the lens sees of it in the free part (raising the look lowers it on the
                // screen), then see whether it fits there.
                float below = lo.y - 2 * (hi.y - lo.y) - 2, above = hi.y + 2 * (hi.y - lo.y) + 2;
                for (int step = 0; step < 24; ++step) {
                    lookHeight = (below + above) * 0.5f;
                    extentFrom(lo, hi, centre + Vec3(0, lookHeight, 0), view, o->currentDistance, tanShown(float(fov)),
                               aspect, bottom, top);
                    ((bottom + top) * 0.5f > (band.bottom + band.top) * 0.5f ? below : above) = lookHeight;
                }
                if (fitsAt(float(fov))) break;
            }
            o->FOV = fov;
        }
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
    // The look rises and falls smoothly as the orbit turns, and at once for another vehicle.
    lift_ = placedFor_ == c->objectRef() ? lift_ + (lookHeight - baseHeight - lift_) * step : lookHeight - baseHeight;
    Vec3 right = orbit ? orbit->transform().rotation() * Vec3(1, 0, 0) : Vec3(1, 0, 0);
    right.y = 0;
    if (glm::length(right) > 1e-4f) right = glm::normalize(right);
    if (auto t = orbitTarget)
        t->transform().setPosition(Vec3(box.center.x, baseHeight + lift_, box.center.z) + right * shift_);
    placedFor_ = c->objectRef();
}
