/*
 * Builds vehicles on a hidden stage and photographs them one after another into textures. add
 * assembles a subject, records its box relative to the stage and hands out the texture; onStart
 * then frames each box with one camera and draws it. All subjects stand on the same spot, so just
 * one may be active at a time. Since onStart ends by destroying the studio, subjects have to be
 * added before it runs.
 */
#include "content/models/Portraits.h"

#include <algorithm>
#include <cmath>

#include "content/models/vehicles/VehicleAssembly.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Object.h"

namespace hy::models {

namespace {
/// Far below the scene, out of sight of its cameras and lamps.
constexpr Vec3 kStage{0, -400, 0};

// The camera's mask tests each object's own layer, so the whole tree needs it.
void setLayer(Object& o, int layer) {
    o.layer = layer;
    for (int i = 0; i < o.childCount(); ++i) setLayer(*o.child(i), layer);
}
}  // namespace

std::vector<PortraitPiece> coupled(VehicleModel tractor, VehicleModel trailer) {
    // Read before the models are moved into the pieces. With the hitch at z = -2 and the king pin
    // at z = 5 the trailer shifts by -7.
    Vec3 offset = tractor.anchorPosition(anchorName::Hitch) - trailer.anchorPosition(anchorName::KingPin);
    offset.x = 0;
    std::vector<PortraitPiece> pieces;
    pieces.push_back({std::move(tractor), Vec3(0)});
    pieces.push_back({std::move(trailer), offset});
    return pieces;
}

TexturePtr PortraitStudio::add(const std::string& name, std::vector<PortraitPiece> pieces) {
    Subject s;
    s.target = Texture::renderTarget(width, height, "Portrait" + name);
    Object& root = Object::create("Portrait" + name, &object());
    root.transform().setPosition(kStage);
    bool first = true;
    for (auto& p : pieces) {
        Object& v = assembleVehicle(p.model, &root);
        v.transform().setLocalPosition(p.offset);
        Bounds b = p.model.bounds();
        b.center += p.offset;
        if (first)
            s.bounds = b;
        else
            s.bounds.encapsulate(b);
        first = false;
    }
    s.root = root.ref();
    subjects_.push_back(std::move(s));
    return subjects_.back().target;
}

void PortraitStudio::onStart() {
    int layer = layers::named("Portraits");
    Object& camObj = Object::create("PortraitCamera", &object());
    auto& cam = camObj.add<Camera>();
    cam.fieldOfView = fieldOfView;
    cam.clear = CameraClear::SolidColor;
    cam.backgroundColor = background;
    // One bit per layer: layer 9 would give 512.
    cam.cullingMask = 1u << layer;
    cam.allowDynamicResolution = false;
    cam.nearClipPlane = 0.2f;
    cam.farClipPlane = 200;

    // No haze in a portrait.
    RenderSettings saved = renderSettings();
    // Fog now starts far beyond the far plane at 200. The settings are global, so they are put
    // back at the end.
    renderSettings().fogStart = 1e5f;
    renderSettings().fogEnd = 2e5f;

    for (auto& s : subjects_)
        if (s.root) s.root->setActive(false);
    // The camera stands at heading `yaw` and looks back at the subject: 55 becomes 235.
    Quat look = euler(pitch, yaw + 180, 0);
    Vec3 fwd = look * Vec3(0, 0, 1), right = look * Vec3(1, 0, 0), up = look * Vec3(0, 1, 0);
    // By default tan 12° × 0.88 is about 0.187, and 488/184 widens that to about 0.496 across.
    float tanV = std::tan(glm::radians(fieldOfView) * 0.5f) * (1 - 2 * margin);
    float tanH = tanV * float(width) / float(height);
    for (auto& s : subjects_) {
        if (!s.root) continue;
        setLayer(*s.root, layer);
        s.root->setActive(true);
        Vec3 centre = kStage + s.bounds.center;
        // How far back the camera must stand for every corner of the box to fit, and where the box's
        // picture lies round the aim from there.
        auto fit = [&](Vec3 aim, float& dist, Vec2& mid) {
            dist = 0;
            Vec3 rel[8];
            for (int c = 0; c < 8; ++c) {
                // The bits of c pick the corner: 5 is (+x, -y, +z).
                rel[c] = kStage + s.bounds.center +
                         s.bounds.extents * Vec3(c & 1 ? 1 : -1, c & 2 ? 1 : -1, c & 4 ? 1 : -1) - aim;
                float x = glm::dot(rel[c], right), y = glm::dot(rel[c], up), z = glm::dot(rel[c], fwd);
                // A corner fits while |x| <= (dist + z) * tanH. With x = 2, z = -1 and tanH =
                // 0.496 the camera must stand about 5.03 back.
                dist = std::max({dist, std::fabs(x) / tanH - z, std::fabs(y) / tanV - z});
            }
            Vec2 lo(1e9f), hi(-1e9f);
            for (const Vec3& r : rel) {
                float depth = std::max(0.1f, dist + glm::dot(r, fwd));
                Vec2 p(glm::dot(r, right) / depth, glm::dot(r, up) / depth);
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
            mid = (lo + hi) * 0.5f;
        };
        float dist = 0;
        Vec2 mid(0);
        fit(centre, dist, mid);
        // Near corners spread wider than far ones, so the box's picture lies off the aim. `mid` is
        // a slope, and times dist it becomes a shift at the aim's depth; the second fit finds the
        // distance for the new aim.
        centre += right * (mid.x * dist) + up * (mid.y * dist);
        fit(centre, dist, mid);
        camObj.transform().setPose(centre - fwd * dist, look);
        cam.targetTexture = s.target;
        cam.render();
        // Screens draw from the picture's pixels.
        s.target->readPixels();
        s.root->setActive(false);
    }
    cam.targetTexture = {};
    camObj.setActive(false);
    renderSettings() = saved;
    Object::destroy(objectRef());
}

}  // namespace hy::models
