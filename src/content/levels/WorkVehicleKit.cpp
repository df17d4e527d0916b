/*
 * Supplies the building steps that work-truck equipment shares. A builder makes a child at its
 * pose, hangs a mesh on it through meshObject and gets the renderer back for further settings,
 * while clips are made on their own, without an object.
 */
#include "content/levels/WorkVehicleKit.h"

#include <cmath>
#include <utility>

#include "content/levels/LevelKit.h"
#include "content/models/kit/MeshBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace hy::content::workkit {

MaterialPtr litMaterial(const char* name, Color c) { return Material::create(name, ShaderKind::Lit, c); }

MaterialPtr highlightMaterial() {
    // One material serves every caller, so changing it changes all parts that wear it.
    static MaterialPtr m;
    if (!m) {
        m = Material::create("WorkHighlight", ShaderKind::Lit, Color(1.0f, 0.86f, 0.35f, 1));
        m->setFloat("_Glossiness", 0.6f);
    }
    return m;
}

Renderer& meshObject(Object& o, const models::MeshBuilder& b, const std::string& name, MaterialPtr mat) {
    auto& r = o.add<MeshRenderer>();
    r.mesh = b.build(name);
    r.setSharedMaterial(std::move(mat));
    return r;
}

Object& child(Object& parent, const std::string& name, Vec3 at, Quat r) {
    Object& o = Object::create(name, &parent);
    o.transform().setLocalPose(at, r);
    return o;
}

ClipPtr moveClip(const char* name, Vec3 p0, Quat r0, Vec3 p1, Quat r1, float secs) {
    auto c = std::make_shared<AnimationClip>(name);
    c->position("").key(0, p0).key(secs, p1);
    c->rotation("").key(0, r0).key(secs, r1);
    c->finish();
    return c;
}

void keepWideView(Object& camera) {
    if (auto c = camera.get<Camera>()) c->keepWidthOf = 16.f / 9.f;
}

Object& workCamera(Object& parent, const std::string& name, Vec3 at, Vec3 lookAt) {
    Object& o = levels::viewCamera(parent, name, 4, 0.2f, 300);
    // `at` and `lookAt` must differ, since a zero vector has no direction, and a view straight up
    // or down would leave `up` no say in the roll.
    o.transform().setLocalPose(at, lookRotation(glm::normalize(lookAt - at), axis::up));
    keepWideView(o);
    o.setActive(false);
    return o;
}

}  // namespace hy::content::workkit
