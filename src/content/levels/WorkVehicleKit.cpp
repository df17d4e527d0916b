#include "content/levels/WorkVehicleKit.h"

#include <utility>

#include "content/models/kit/MeshBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace hy::content::workkit {

MaterialPtr litMaterial(const char* name, Color c) { return Material::create(name, ShaderKind::Lit, c); }

MaterialPtr highlightMaterial() {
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

Object& workCamera(Object& parent, const std::string& name, Vec3 at, Vec3 lookAt) {
    Object& o = Object::create(name, &parent);
    o.tag = "MainCamera";
    o.transform().setLocalPose(at, lookRotation(glm::normalize(lookAt - at), axis::up));
    o.addWith<Camera>([](Camera& c) {
        c.fieldOfView = 55;
        c.nearClipPlane = 0.2f;
        c.farClipPlane = 300;
        c.priority = 4;
    });
    o.setActive(false);
    return o;
}

}  // namespace hy::content::workkit
