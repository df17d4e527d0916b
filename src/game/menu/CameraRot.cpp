#include "game/menu/CameraRot.h"

#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "game/menu/Customizations.h"

using namespace hy;

void CameraRot::onEnable() {
    instance = Ref<CameraRot>(this);
    // The garage camera starts from the vehicle's first view point.
    if (auto c = Customizations::instance)
        if (!c->CameraPos.empty() && c->CameraPos[0])
            transform().setPose(c->CameraPos[0]->transform().position(), c->CameraPos[0]->transform().rotation());
}

void CameraRot::onStart() { counter = FreevehicleCamera ? 5 : 0; }

void CameraRot::moveTo(const Ref<Object>& view) {
    if (!view) return;
    moving_ = true;
    moveT_ = 0;
    fromP_ = transform().position();
    fromR_ = transform().rotation();
    toP_ = view->transform().position();
    toR_ = view->transform().rotation();
}

void CameraRot::onLateUpdate() {
    float dt = time::unscaledDeltaTime();
    if (moving_) {
        moveT_ = std::min(1.f, moveT_ + dt);
        float e = moveT_ * moveT_ * (3 - 2 * moveT_);
        transform().setPose(glm::mix(fromP_, toP_, e), glm::slerp(fromR_, toR_, e));
        if (moveT_ >= 1) moving_ = false;
        return;
    }
    if (counter != 0) return;
    if (clicked) {
        x_ += input::axis("Mouse X") * xSpeed * 0.02f;
        y_ -= input::axis("Mouse Y") * ySpeed * 0.02f;
    } else {
        x_ += idleTurnSpeed * dt;
    }
    y_ = std::clamp(y_, yMinLimit, yMaxLimit);
    Vec3 centre = target ? target->transform().position() + Vec3(0, 1.2f, 0) : Vec3(0, 1.2f, 0);
    Quat rot = euler(y_, x_, 0);
    transform().setPose(centre - rot * Vec3(0, 0, distance), rot);
}
