#include "game/menu/ShowroomDriver.h"

#include <cmath>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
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

/// Where a button of the garage shows, in normalised device units (y up); empty where it does not.
Rect buttonRect(Object* b) {
    auto rt = b && b->activeInHierarchy() ? b->get<RectTransform>() : Ref<RectTransform>();
    const float w = float(std::max(1, screen::width())), h = float(std::max(1, screen::height()));
    if (!rt) return {};
    const Rect r = rt->screenRect();
    return {2 * r.x / w - 1, 2 * r.y / h - 1, 2 * r.width / w, 2 * r.height / h};
}

/// The vehicle selection's CUSTOMISE button and its BACK (in the top left corner).
Rect customiseButton() {
    auto panel = customizationPanel::instance;
    return buttonRect(panel ? panel->customizeButton.tryGet() : nullptr);
}
Rect backButton() {
    if (auto panel = customizationPanel::instance)
        for (auto& b : panel->BackBtn)
            if (Rect r = buttonRect(b ? &b->object() : nullptr); r.width > 0) return r;
    return {};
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

/// The extent (normalised device units) of a box seen by the orbit at a pitch and heading, from `distance`
/// with a vertical half angle whose tangent is `tanHalf`, looking at `target` from 1.2 m above it; false when a
/// corner comes nearer than the lens sees or leaves the screen's width.
bool extentFrom(Vec3 lo, Vec3 hi, Vec3 target, Quat view, float distance, float tanHalf, float aspect, float& bottom,
                float& top, float* left = nullptr, float* right = nullptr) {
    bottom = 1e9f;
    top = -1e9f;
    float l = 1e9f, r = -1e9f;
    const Vec3 fwd = view * Vec3(0, 0, 1), up = view * Vec3(0, 1, 0), across = view * Vec3(1, 0, 0);
    const Vec3 eye = target + Vec3(0, 1.2f, 0) - fwd * distance;
    bool inside = true;
    for (int c = 0; c < 8; ++c) {
        const Vec3 corner{c & 1 ? hi.x : lo.x, c & 2 ? hi.y : lo.y, c & 4 ? hi.z : lo.z};
        const Vec3 v = corner - eye;
        const float z = std::max(glm::dot(v, fwd), 0.5f);
        inside = inside && glm::dot(v, fwd) >= 0.5f && std::fabs(glm::dot(v, across)) <= 0.96f * z * tanHalf * aspect;
        const float y = glm::dot(v, up) / (z * tanHalf);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
        const float x = glm::dot(v, across) / (z * tanHalf * aspect);
        l = std::min(l, x);
        r = std::max(r, x);
    }
    if (left) *left = l;
    if (right) *right = r;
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
    auto panel = customizationPanel::instance;
    const bool sidePanel = panel && panel->customizationpanel && panel->customizationpanel->activeInHierarchy();
    // Metres the look moves right of the vehicle so that it stands left of the CUSTOMISE button.
    float clearOfButton = 0;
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
        float bottom = 0, top = 0, left = 0, right = 0;
        // Nor does it run behind the BACK button in the top left corner.
        constexpr float margin = 0.03f;
        const Rect backBox = backButton();
        auto clearOfBack = [&] {
            return backBox.width <= 0 || left > backBox.xMax() + margin || top < backBox.y - margin;
        };
        // The middle of the free band, where a machine reaching over to that corner stays under BACK.
        auto bandMiddle = [&] {
            const bool underBack = backBox.width > 0 && left <= backBox.xMax() + margin;
            return (band.bottom + (underBack ? std::min(band.top, backBox.y - margin) : band.top)) * 0.5f;
        };
        auto fitsAt = [&](float fov) {
            return extentFrom(lo, hi, centre + Vec3(0, lookHeight, 0), view, o->currentDistance, tanShown(fov), aspect,
                              bottom, top, &left, &right) &&
                   bottom >= band.bottom && top <= band.top && clearOfBack();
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
                               aspect, bottom, top, &left, &right);
                    ((bottom + top) * 0.5f > bandMiddle() ? below : above) = lookHeight;
                }
                if (fitsAt(float(fov))) break;
            }
            o->FOV = fov;
        }
        // A machine that runs behind the CUSTOMISE button (a car transporter on a 4:3 screen) is shown left of
        // it: the look moves right, past the machine, until its end stands clear of the button, and where the
        // machine then runs off the left edge the lens opens until it fits, still within the free band.
        const Rect button = customiseButton();
        auto extent = [&](float fov, float shift) {
            Vec3 across = view * Vec3(1, 0, 0);
            across.y = 0;
            if (glm::length(across) > 1e-4f) across = glm::normalize(across);
            return extentFrom(lo, hi, centre + Vec3(0, lookHeight, 0) + across * shift, view, o->currentDistance,
                              tanShown(fov), aspect, bottom, top, &left, &right);
        };
        const float freeRight = button.x - margin;
        auto besideButton = [&] { return top > button.y - margin && bottom < button.yMax() + margin; };
        extent(float(o->FOV), 0);
        if (!sidePanel && button.width > 0 && besideButton() && right > freeRight) {
            const float reach = 2 * std::max(length, hi.y - lo.y) + 2;
            int fov = o->FOV;
            for (; fov < 75; ++fov) {
                if (fov > o->FOV) {
                    // The wider lens draws the machine smaller about the screen's middle: centred in the band again.
                    float below = lo.y - reach, above = hi.y + reach;
                    for (int step = 0; step < 24; ++step) {
                        lookHeight = (below + above) * 0.5f;
                        extent(float(fov), 0);
                        ((bottom + top) * 0.5f > bandMiddle() ? below : above) = lookHeight;
                    }
                }
                clearOfButton = 0;
                if (extent(float(fov), 0); !besideButton() || right <= freeRight) break;
                // Looking further right draws the machine further left: as little as takes its end clear.
                float less = 0, more = reach;
                for (int step = 0; step < 24; ++step) {
                    clearOfButton = (less + more) * 0.5f;
                    extent(float(fov), clearOfButton);
                    (right > freeRight ? less : more) = clearOfButton;
                }
                clearOfButton = more;
                if (extent(float(fov), clearOfButton) && left >= -0.96f && bottom >= band.bottom && top <= band.top &&
                    clearOfBack())
                    break;
            }
            o->FOV = fov;
        }
    }
    // While a side panel covers one side of the screen, the camera looks past the vehicle so that it shows
    // in the middle of the other.
    float want = clearOfButton;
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
