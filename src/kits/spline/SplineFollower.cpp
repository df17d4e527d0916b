/*
 * Moves percent_, a fraction of the spline's length, by speed and time, then places the object at
 * the matching pose. The motion setting picks which of the two update methods calls advance, so
 * only one clock drives it. advance settles what happens at the ends, and place writes to the
 * rigid body or the transform.
 */
#include "kits/spline/SplineFollower.h"

#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"

namespace hy::spline {

void SplineFollower::setPercent(double p) {
    percent_ = std::clamp(p, 0.0, 1.0);
    atEnd_ = false;
    place();
}

float SplineFollower::distance() const { return spline ? float(percent_) * spline->length() : 0.f; }

// Does not move the object; the next advance or setPercent does.
void SplineFollower::setSpline(Ref<Spline> s) {
    spline = std::move(s);
    percent_ = 0;
    atEnd_ = false;
    direction_ = 1;
}

Pose SplineFollower::pose() const {
    if (!spline) return {transform().position(), transform().rotation()};
    // Goes through distance because evaluate takes the curve's parameter: 0.25 of a 20 metre curve
    // is looked up at 5 metres.
    SplineSample s = spline->evaluate(spline->percentAtDistance(float(percent_) * spline->length()));
    // Only the facing turns when travelling backwards; the sideways offset stays on the same side
    // of the curve.
    Vec3 fwd = s.forward * (followSpeed * direction_ < 0 ? -1.f : 1.f);
    Pose p;
    p.position = s.position + s.right() * motionOffset.x + s.up * motionOffset.y;
    p.rotation = applyRotation ? lookRotation(fwd, s.up) : transform().rotation();
    return p;
}

void SplineFollower::place() {
    if (!spline) return;
    Pose p = pose();
    if (motion == Motion::Rigidbody) {
        if (auto rb = get<Rigidbody>()) {
            rb->movePosition(p.position);
            if (applyRotation) rb->moveRotation(p.rotation);
            return;
        }
    }
    if (applyRotation)
        transform().setPose(p.position, p.rotation);
    else
        transform().setPosition(p.position);
}

void SplineFollower::advance(float dt) {
    if (!follow || !spline) return;
    float len = spline->length();
    // Avoids dividing by zero when all points coincide or there are fewer than two.
    if (len <= 0) return;
    double step = double(followSpeed * direction_ * dt / len);
    double next = percent_ + step;
    if (next >= 1 || next <= 0) {
        bool end = next >= 1;
        switch (wrap) {
            case Wrap::Stop:
                percent_ = end ? 1 : 0;
                // Reports once per arrival; atEnd_ is cleared by a step that stays inside the
                // curve, setPercent or setSpline.
                if (!atEnd_) {
                    atEnd_ = true;
                    // Placed before the callback, and returning after it leaves whatever the
                    // callback set untouched.
                    place();
                    auto& cb = end ? onEndReached : onBeginningReached;
                    if (cb) cb();
                    return;
                }
                break;
            case Wrap::Loop:
                // Carries the overshoot over: 1.03 becomes 0.03 and -0.02 becomes 0.98.
                percent_ = next - std::floor(next);
                if (end && onEndReached) onEndReached();
                if (!end && onBeginningReached) onBeginningReached();
                break;
            case Wrap::PingPong:
                percent_ = end ? 2 - next : -next;
                // A step longer than the curve can reflect past the other end: 3.2 gives -1.2,
                // held at 0.
                percent_ = std::clamp(percent_, 0.0, 1.0);
                direction_ = -direction_;
                if (end && onEndReached) onEndReached();
                if (!end && onBeginningReached) onBeginningReached();
                break;
        }
    } else {
        percent_ = next;
        atEnd_ = false;
    }
    place();
}

void SplineFollower::onUpdate() {
    if (motion == Motion::Transform) advance(time::deltaTime());
}

void SplineFollower::onFixedUpdate() {
    if (motion == Motion::Rigidbody) advance(time::fixedDeltaTime);
}

}  // namespace hy::spline
