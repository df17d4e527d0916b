/*
 * Turns input into an orbit around the follow target. desiredPosition advances both axes, then
 * uses Y to choose a height and radius and X to choose the angle; desiredRotation aims from that
 * point at the target. Named axes are read through one input function shared by all rigs.
 */
#include "kits/camera/FreeLookCamera.h"

namespace hy::cam {

namespace {
std::function<float(const std::string&)>& source() {
    static std::function<float(const std::string&)> s;
    return s;
}
}  // namespace

void setInputSource(std::function<float(const std::string&)> s) { source() = std::move(s); }

float readInput(const std::string& axisName) {
    if (axisName.empty() || !source()) return 0;
    return source()(axisName);
}

void AxisState::update(float dt) {
    // A named axis overwrites inputValue; without a name or a source, the value set by scripts
    // stands.
    if (!inputAxis.empty() && source()) inputValue = readInput(inputAxis);
    float in = invert ? -inputValue : inputValue;
    float want = in * maxSpeed;
    float t = std::fabs(want) > std::fabs(speed_) ? accelTime : decelTime;
    // Covers a share dt / t of the remaining gap, capped at 1 so a long frame cannot overshoot.
    // Heading for 300 with t = 0.1 and dt = 0.02, the speed goes 0, 60, 108.
    speed_ = t > 0 ? speed_ + (want - speed_) * std::min(1.f, dt / t) : want;
    if (std::fabs(speed_) < 1e-5f && in == 0) speed_ = 0;
    value += speed_ * dt;
    float range = maxValue - minValue;
    if (wrap && range > 0) {
        value = minValue + std::fmod(value - minValue, range);
        // fmod keeps the sign, so a value under the minimum needs one more range: in -180 to 180,
        // -190 becomes 170.
        if (value < minValue) value += range;
    } else {
        if (value < minValue || value > maxValue) speed_ = 0;
        value = std::clamp(value, minValue, maxValue);
    }
}

FreeLookCamera::Orbit FreeLookCamera::orbitAt(float y) const {
    y = clamp01(y);
    // Smooth through the middle ring: a quadratic through the three rings, so the path has no corner.
    auto mix3 = [&](float a, float b, float c) {
        float t = y;
        // The weights sum to 1 and give each ring exactly at y = 0, 0.5 and 1. Between rings one
        // can be negative (y = 0.25 gives 0.375, 0.75, -0.125), so the radius has a floor below.
        float w0 = 2 * (t - 0.5f) * (t - 1);
        float w1 = -4 * t * (t - 1);
        float w2 = 2 * t * (t - 0.5f);
        return a * w0 + b * w1 + c * w2;
    };
    return {mix3(bottomRig.height, middleRig.height, topRig.height),
            std::max(0.1f, mix3(bottomRig.radius, middleRig.radius, topRig.radius))};
}

Vec3 FreeLookCamera::desiredPosition(float dt) {
    xAxis.update(dt);
    yAxis.update(dt);
    Object* f = follow.tryGet();
    if (!f) return transform().position();
    float heading = 0;
    if (headingRelative) {
        Vec3 fwd = f->transform().forward();
        // Uses only the horizontal direction: 0 along +z, 90 along +x.
        heading = std::atan2(fwd.x, fwd.z) * kRad2Deg;
    }
    Orbit o = orbitAt(yAxis.value);
    Quat yaw = angleAxis(heading + xAxis.value, axis::up);
    return f->transform().position() + yaw * Vec3(0, o.height, -o.radius);
}

Quat FreeLookCamera::desiredRotation(Vec3 from) {
    Object* target = lookAt ? lookAt.tryGet() : follow.tryGet();
    if (!target) return transform().rotation();
    Vec3 d = target->transform().position() + lookAtOffset - from;
    // Too close to give a direction, so the last rotation is kept instead of normalizing a
    // near-zero vector.
    if (glm::length(d) < 1e-4f) return state_.rotation;
    return lookRotation(glm::normalize(d));
}

}  // namespace hy::cam
