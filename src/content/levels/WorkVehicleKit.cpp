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

namespace {

/// Opens the camera's vertical angle on screens narrower than 16:9 so that its horizontal angle stays that
/// of a 16:9 screen; wider screens keep the camera's own angle.
class WideView : public Component {
protected:
    void onEnable() override {
        if (auto c = get<Camera>()) {
            if (base_ <= 0) base_ = c->fieldOfView;
            fit(*c);
        }
    }
    void onLateUpdate() override {
        if (auto c = get<Camera>()) fit(*c);
    }

private:
    void fit(Camera& c) const {
        constexpr float wide = 16.f / 9.f;
        const float aspect = c.aspect();
        if (base_ <= 0 || aspect <= 0) return;
        const float half = glm::radians(base_) * 0.5f;
        c.fieldOfView = aspect >= wide ? base_ : glm::degrees(2 * std::atan(std::tan(half) * wide / aspect));
    }
    float base_ = 0;
};

}  // namespace

void keepWideView(Object& camera) { camera.add<WideView>(); }

Object& workCamera(Object& parent, const std::string& name, Vec3 at, Vec3 lookAt) {
    Object& o = levels::viewCamera(parent, name, 4, 0.2f, 300);
    o.transform().setLocalPose(at, lookRotation(glm::normalize(lookAt - at), axis::up));
    keepWideView(o);
    o.setActive(false);
    return o;
}

}  // namespace hy::content::workkit
