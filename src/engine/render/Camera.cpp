/*
 * Keeps the list of enabled cameras and converts points between the world, a camera's viewport and
 * the screen. Cameras join the list in onEnable and leave it in onDisable or on destruction;
 * main() and allCameras() read it. World points go through viewMatrix() and projectionMatrix() to
 * viewport fractions and then to pixels, and the way back inverts the same steps. Sizes come from
 * the target texture when there is one, else from the screen.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/Screen.h"

namespace hy {

namespace {
std::vector<Camera*>& registry() {
    // Never freed: components may outlive static destruction at exit.
    static auto* r = new std::vector<Camera*>;
    return *r;
}
uint64_t gSerial = 0;
}  // namespace

void Camera::onEnable() {
    // A fresh serial at each enabling puts a camera that was switched off and on behind the others
    // on a priority tie.
    enableSerial_ = ++gSerial;
    auto& r = registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}
// The list holds plain pointers, so a dying camera must leave it; erasing one already gone does
// nothing.
Camera::~Camera() { std::erase(registry(), this); }

void Camera::onDisable() { std::erase(registry(), this); }

std::vector<Ref<Camera>> Camera::allCameras() {
    std::vector<Ref<Camera>> out;
    for (Camera* c : registry()) out.emplace_back(c);
    return out;
}

Ref<Camera> Camera::main() {
    auto better = [](Camera* a, Camera* b) {
        if (!b) return true;
        if (a->priority != b->priority) return a->priority > b->priority;
        return a->enableSerial_ < b->enableSerial_;
    };
    Camera* tagged = nullptr;
    Camera* screen = nullptr;
    for (Camera* c : registry()) {
        if (c->object().hasTag("MainCamera") && better(c, tagged)) tagged = c;
        if (!c->targetTexture && better(c, screen)) screen = c;
    }
    // The tag outranks priority: a tagged camera at 0 beats an untagged one at 5. The result is
    // null when neither search finds one.
    return Ref<Camera>(tagged ? tagged : screen);
}

int Camera::pixelWidth() const {
    int w = targetTexture ? targetTexture->width() : screen::width();
    // Rounded to the nearest pixel and at least 1, so that aspect() never divides by zero.
    return std::max(1, int(float(w) * viewport.z + 0.5f));
}
int Camera::pixelHeight() const {
    int h = targetTexture ? targetTexture->height() : screen::height();
    return std::max(1, int(float(h) * viewport.w + 0.5f));
}
float Camera::aspect() const { return float(pixelWidth()) / float(pixelHeight()); }

float Camera::shownFieldOfView(float aspect) const {
    const float fov = std::clamp(fieldOfView, 0.1f, 179.f);
    if (targetTexture || keepWidthOf <= 0 || aspect <= 0 || aspect >= keepWidthOf) return fov;
    // The half-width, tan(fov / 2) × keepWidthOf, is held while the height grows: 60 degrees kept
    // for 4:3 opens to about 75 at an aspect of 1.
    const float halfTan = std::tan(fov * 0.5f * kDeg2Rad) * keepWidthOf / aspect;
    return std::min(2 * std::atan(halfTan) * kRad2Deg, 179.f);
}

Mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    // Only position and rotation go in, so the object's scale does not change the view.
    Mat4 m = glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(m);
}

Mat4 Camera::projectionMatrix() const {
    // The near plane stays above zero and the far plane beyond it, or the projection would have no
    // depth to divide by.
    float n = std::max(nearClipPlane, 1e-4f), f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, n, f);
    }
    return glm::perspectiveLH_NO(shownFieldOfView() * kDeg2Rad, aspect(), n, f);
}

Vec3 Camera::worldToViewportPoint(Vec3 p) const {
    Vec4 v = viewMatrix() * Vec4(p, 1);
    Vec4 c = projectionMatrix() * v;
    float w = std::abs(c.w) < 1e-12f ? 1e-12f : c.w;
    // z is the view-space distance, not the projected depth; it is negative behind the camera,
    // where a perspective x and y come out mirrored.
    return {c.x / w * 0.5f + 0.5f, c.y / w * 0.5f + 0.5f, v.z};
}

Vec3 Camera::viewportToWorldPoint(Vec3 vp) const {
    Vec3 ndc{vp.x * 2 - 1, vp.y * 2 - 1, 0};
    Mat4 invP = glm::inverse(projectionMatrix());
    // A point on the ray through the viewport point, in view space, then scaled to depth z.
    Vec4 a = invP * Vec4(ndc.x, ndc.y, -1, 1);
    Vec3 va = Vec3(a) / a.w;
    Vec3 view;
    if (orthographic) {
        view = {va.x, va.y, vp.z};
    } else {
        // The point lies on the near plane, so with that at 0.3 a depth of 3 scales it by 10.
        view = va * (vp.z / va.z);
    }
    return Vec3(glm::inverse(viewMatrix()) * Vec4(view, 1));
}

// With a viewport covering the right half of a 1280-pixel screen, x 0.5 lands at (0.5 + 0.25) ×
// 1280 = 960.
Vec3 Camera::viewportToScreenPoint(Vec3 vp) const {
    int fw = targetTexture ? targetTexture->width() : screen::width();
    int fh = targetTexture ? targetTexture->height() : screen::height();
    return {(viewport.x + vp.x * viewport.z) * float(fw), (viewport.y + vp.y * viewport.w) * float(fh), vp.z};
}
Vec3 Camera::screenToViewportPoint(Vec3 s) const {
    int fw = targetTexture ? targetTexture->width() : screen::width();
    int fh = targetTexture ? targetTexture->height() : screen::height();
    return {(s.x / float(fw) - viewport.x) / viewport.z, (s.y / float(fh) - viewport.y) / viewport.w, s.z};
}
Vec3 Camera::worldToScreenPoint(Vec3 p) const { return viewportToScreenPoint(worldToViewportPoint(p)); }
Vec3 Camera::screenToWorldPoint(Vec3 s) const { return viewportToWorldPoint(screenToViewportPoint(s)); }

// The ray starts on the near plane and the z passed in is ignored, which lets the Vec2 overload
// pass 0.
Ray Camera::viewportPointToRay(Vec3 vp) const {
    float n = std::max(nearClipPlane, 1e-4f);
    Vec3 a = viewportToWorldPoint({vp.x, vp.y, n});
    Vec3 b = viewportToWorldPoint({vp.x, vp.y, n + 1});
    return Ray(a, b - a);
}
Ray Camera::screenPointToRay(Vec3 s) const { return viewportPointToRay(screenToViewportPoint(s)); }

}  // namespace hy
