#include "content/models/vehicles/VehicleParts.h"

#include <algorithm>
#include <cmath>

#include "content/models/Palette.h"
#include "content/models/kit/Occlusion.h"
#include "content/models/kit/Shapes.h"

namespace hy::models {

const Anchor* VehicleModel::anchor(std::string_view n) const {
    for (auto& a : anchors)
        if (a.name == n) return &a;
    return nullptr;
}

Vec3 VehicleModel::anchorPosition(std::string_view n) const {
    auto* a = anchor(n);
    return a ? a->position : Vec3(0);
}

std::vector<const LampModel*> VehicleModel::lampsOf(LampKind k) const {
    std::vector<const LampModel*> out;
    for (auto& l : lamps)
        if (l.kind == k) out.push_back(&l);
    return out;
}

namespace {
void addPart(Bounds& b, bool& first, const PartModel& p) {
    if (!p.mesh) return;
    Vec3 lo = p.mesh->bounds.min(), hi = p.mesh->bounds.max();
    for (int i = 0; i < 8; ++i) {
        Vec3 c((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        Vec3 w = p.position + p.rotation * c;
        if (first) {
            b = {w, Vec3(0)};
            first = false;
        } else {
            b.encapsulate(w);
        }
    }
}
}  // namespace

Bounds VehicleModel::bounds() const {
    Bounds b;
    bool first = true;
    for (auto& p : parts) addPart(b, first, p);
    for (auto& w : wheels) addPart(b, first, w.part);
    for (auto& l : lamps) addPart(b, first, l.part);
    for (auto& d : doors) addPart(b, first, d.part);
    return b;
}

namespace vehicleParts {

namespace {
MaterialPtr shared(const char* name, ShaderKind kind, Color c, float gloss) {
    auto m = Material::create(name, kind, c);
    m->setFloat("_Glossiness", gloss);
    return m;
}
}  // namespace

std::vector<MaterialPtr> bodyMaterials(Color paint) {
    static MaterialPtr trim = shared("Vehicle Trim", ShaderKind::Lit, {1, 1, 1, 1}, 0.2f);
    // Tinted glass over the cab's inside: half clear head-on, more of a mirror at grazing angles and in the sun.
    static MaterialPtr glass = Material::createGlass("Vehicle Glass", {1, 1, 1, kGlassOpacity}, 0.95f);
    auto p = shared("Vehicle Paint", ShaderKind::Lit, paint, 0.75f);
    return {p, trim, glass};
}

MaterialPtr lampMaterial(LampKind kind) {
    auto make = [](const char* name, Color c, float glow) {
        auto m = Material::create(name, ShaderKind::Emissive, c);
        m->setColor("_EmissionColor", palette::shade(c, glow));
        return m;
    };
    static MaterialPtr head = make("Lamp Head", palette::headLampOn, 0.9f);
    static MaterialPtr tail = make("Lamp Tail", palette::tailLampOn, 0.45f);
    static MaterialPtr brake = make("Lamp Brake", palette::tailLampOn, 1.0f);
    static MaterialPtr reverse = make("Lamp Reverse", palette::reverseLampOn, 0.9f);
    static MaterialPtr indicator = make("Lamp Indicator", palette::indicatorOn, 1.0f);
    static MaterialPtr marker = make("Lamp Marker", palette::indicatorOn, 0.6f);
    switch (kind) {
        case LampKind::Head:
            return head;
        case LampKind::Tail:
            return tail;
        case LampKind::Brake:
            return brake;
        case LampKind::Reverse:
            return reverse;
        case LampKind::IndicatorLeft:
        case LampKind::IndicatorRight:
            return indicator;
        case LampKind::Marker:
            return marker;
    }
    return head;
}

std::vector<MaterialPtr> wheelMaterials() {
    static MaterialPtr m = shared("Vehicle Wheel", ShaderKind::Lit, {1, 1, 1, 1}, 0.3f);
    return {m};
}

void sideExtrude(MeshBuilder& b, const std::vector<Vec2>& outline, float width, float bevel, float cx,
                 float smoothDeg) {
    // Outline (u, v) = (z, y); extrusion w runs along x. The map is a reflection, which the builder handles.
    Mat4 m(0);
    m[0] = Vec4(0, 0, 1, 0);
    m[1] = Vec4(0, 1, 0, 0);
    m[2] = Vec4(1, 0, 0, 0);
    m[3] = Vec4(cx, 0, 0, 1);
    TransformScope t(b, m);
    extrude(b, outline, width, bevel, smoothDeg);
}

namespace {
/// A wheel's shape (see wheelMesh); `plain` is the same wheel with fewer sides, no tread ribs and no bevels,
/// for where the wheel is a few dozen pixels tall.
MeshPtr wheelShape(float R, float w, bool left, int spokes, Color rimColor, bool plain) {
    MeshBuilder b;
    float rimR = R * 0.62f;
    float hw = w * 0.5f;
    const int sides = plain ? 12 : 20;
    // Built with the axle along y and the face toward +y, then turned so that +y becomes +x.
    b.pushTransform(rotation(Vec3(0, 0, -90)));
    b.color = palette::rubber;
    if (plain)
        lathe(b,
              {{rimR, -hw + 0.02f},
               {R - 0.03f, -hw},
               {R, -hw * 0.4f},
               {R, hw * 0.4f},
               {R - 0.03f, hw},
               {rimR, hw - 0.02f}},
              sides, true, true);
    else
        lathe(b,
              {{rimR, -hw + 0.02f},
               {R - 0.05f, -hw},
               {R - 0.01f, -hw + 0.03f},
               {R, -hw * 0.4f},
               {R, hw * 0.4f},
               {R - 0.01f, hw - 0.03f},
               {R - 0.05f, hw},
               {rimR, hw - 0.02f}},
              sides, true, true);
    // Tread blocks: shallow ribs across the tyre.
    b.color = palette::shade(palette::rubber, 0.8f);
    for (int i = 0; i < 20 && !plain; ++i) {
        TransformScope t(b, rotation(Vec3(0, 360.f / 20.f * float(i) + 9.f, 0)));
        box(b, {R - 0.004f, 0, 0}, {0.02f, w * 0.78f, R * 0.12f});
    }
    b.color = rimColor;
    if (plain)
        lathe(b,
              {{0, -hw + 0.04f},
               {rimR + 0.004f, -hw + 0.04f},
               {rimR + 0.004f, hw - 0.03f},
               {rimR - 0.04f, hw - 0.05f},
               {rimR * 0.3f, hw - 0.05f},
               {0, hw - 0.025f}},
              sides, true);
    else
        lathe(b,
              {{0, -hw + 0.04f},
               {rimR + 0.004f, -hw + 0.04f},
               {rimR + 0.004f, hw - 0.03f},
               {rimR - 0.025f, hw - 0.015f},
               {rimR - 0.04f, hw - 0.05f},
               {rimR * 0.35f, hw - 0.06f},
               {rimR * 0.3f, hw - 0.03f},
               {0, hw - 0.025f}},
              sides, true);
    b.color = palette::shade(rimColor, 0.75f);
    for (int i = 0; i < spokes; ++i) {
        TransformScope t(b, rotation(Vec3(0, 360.f / float(spokes) * float(i), 0)));
        box(b, {rimR * 0.62f, hw - 0.05f, 0}, {rimR * 0.62f, 0.03f, rimR * 0.22f}, plain ? 0.f : 0.008f);
    }
    b.color = palette::rimDark;
    cylinder(b, rimR * 0.18f, hw - 0.05f, hw - 0.01f, plain ? 6 : 10, plain ? 0.f : 0.008f);
    b.popTransform();
    const char* name =
        plain ? (left ? "Wheel Left Plain" : "Wheel Right Plain") : (left ? "Wheel Left" : "Wheel Right");
    if (left) {
        MeshBuilder m;
        m.appendMirrored(b, 0);
        return m.build(name);
    }
    return b.build(name);
}

/// The wheel as a few pixels show it: an eight-sided tyre and the rim's face.
MeshPtr farWheelShape(float R, float w, bool left, Color rimColor) {
    MeshBuilder b;
    const float hw = w * 0.5f;
    b.pushTransform(rotation(Vec3(0, 0, -90)));
    b.color = palette::rubber;
    cylinder(b, R, -hw, hw, 8);
    b.color = palette::mix(rimColor, palette::shade(rimColor, 0.75f), 0.5f);
    cylinder(b, R * 0.62f, hw - 0.03f, hw + 0.002f, 8);
    b.popTransform();
    if (left) {
        MeshBuilder m;
        m.appendMirrored(b, 0);
        return m.build("Wheel Left Far");
    }
    return b.build("Wheel Right Far");
}
}  // namespace

MeshPtr wheelMesh(float R, float w, bool left, int spokes, Color rimColor) {
    // Wheels of one size and look share their meshes while a vehicle has them; the next vehicle to have them
    // after the last has gone makes them again.
    struct Key {
        float r, w;
        bool left;
        int spokes;
        Color rim;
        std::weak_ptr<Mesh> mesh;
    };
    static std::vector<Key> cache;
    Key* kept = nullptr;
    for (auto& k : cache)
        if (k.r == R && k.w == w && k.left == left && k.spokes == spokes && k.rim == rimColor) {
            if (MeshPtr m = k.mesh.lock()) return m;
            kept = &k;
        }
    MeshPtr mesh = wheelShape(R, w, left, spokes, rimColor, false);
    // The plainer wheel where it is under about 4.5% of the screen's height: a metre-tall wheel from about
    // 19 m at a 60 degree field of view.
    mesh->plainer = wheelShape(R, w, left, spokes, rimColor, true);
    mesh->plainerBelow = 0.045f;
    // and the plainest under 1.5%: from about 58 m.
    mesh->plainer->plainer = farWheelShape(R, w, left, rimColor);
    mesh->plainer->plainerBelow = 0.015f;
    if (kept)
        kept->mesh = mesh;
    else
        cache.push_back({R, w, left, spokes, rimColor, mesh});
    return mesh;
}

WheelModel wheel(std::string name, Vec3 c, float R, float w, bool front, bool steers, bool powered, Color rimColor,
                 int spokes) {
    WheelModel wm;
    wm.left = c.x < 0;
    wm.part =
        PartModel{std::move(name), wheelMesh(R, w, wm.left, spokes, rimColor), wheelMaterials(), c, identityQuat()};
    wm.radius = R;
    wm.width = w;
    wm.front = front;
    wm.steers = steers;
    wm.powered = powered;
    return wm;
}

namespace {
// A plate of size (across, up) and `depth` whose front looks along `facing`, built with its centre at c.
void plate(MeshBuilder& b, Vec3 c, Vec2 size, Vec3 facing, float depth, float bevel) {
    Vec3 f = glm::normalize(facing);
    Quat q = lookRotation(f, std::fabs(f.y) > 0.9f ? Vec3(0, 0, 1) : Vec3(0, 1, 0));
    TransformScope t(b, trs(c, q));
    box(b, {0, 0, 0}, {size.x, size.y, depth}, bevel);
}
}  // namespace

LampModel lamp(std::string name, LampKind kind, Vec3 c, Vec2 size, Vec3 facing) {
    MeshBuilder b;
    b.color = Color(1, 1, 1, 1);
    plate(b, Vec3(0), size, facing, 0.02f, 0.008f);
    LampModel l;
    l.kind = kind;
    l.part = PartModel{
        std::move(name), b.build("Lamp"), {lampMaterial(kind)}, c + glm::normalize(facing) * 0.012f, identityQuat()};
    return l;
}

void lens(MeshBuilder& b, Color c, Vec3 center, Vec2 size, Vec3 facing, float depth) {
    ColorScope cs(b, c, vehicleSlot::Trim);
    plate(b, center, size, facing, depth, 0.f);
}

Quat doorPivotRotation(bool left) { return left ? identityQuat() : euler(0, 0, 180); }

DoorModel doorFrom(std::string name, bool left, Vec3 hinge, MeshBuilder& vs, std::vector<MaterialPtr> mats) {
    OcclusionBake ao;
    ao.radius = 0.25f;
    ao.skipSlots = {vehicleSlot::Glass};
    bakeOcclusion(vs, ao);
    Quat q = doorPivotRotation(left);
    MeshBuilder local;
    local.setTransform(rotation(glm::inverse(q)) * translation(-hinge));
    local.append(vs);
    DoorModel d;
    d.left = left;
    d.part = PartModel{name, local.build(name), std::move(mats), hinge, q};
    return d;
}

void showPlainFrom(Mesh& full, MeshPtr plain, float metres) {
    const Vec3 size = full.bounds.size();
    full.plainer = std::move(plain);
    full.plainerBelow = std::max({size.x, size.y, size.z}) / (2.f * std::tan(30.f * kDeg2Rad) * metres);
}

MeshPtr finishBody(MeshBuilder& b, const std::string& name, float pivotHeight) {
    // Every slot of bodyMaterials is a sub-mesh, even when empty.
    int keep = b.slot();
    b.setSlot(vehicleSlot::Glass);
    b.setSlot(keep);
    OcclusionBake ao;
    ao.radius = 0.35f;
    ao.strength = 0.55f;
    ao.groundY = 0.15f - pivotHeight;
    ao.groundFade = 0.6f;
    ao.groundStrength = 0.3f;
    ao.skipSlots = {vehicleSlot::Glass};
    bakeOcclusion(b, ao);
    return b.build(name);
}

}  // namespace vehicleParts
}  // namespace hy::models
