#include "content/world/Stations.h"

#include <cmath>
#include <memory>
#include <string_view>

#include "content/levels/LevelKit.h"
#include "content/models/Palette.h"
#include "content/models/kit/MeshBuilder.h"
#include "content/models/kit/Shapes.h"
#include "content/world/District.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "game/levels/GameManager.h"
#include "game/levels/helpers/LookAt.h"
#include "game/levels/helpers/TextureEffects.h"
#include "game/vehicles/VehicleKeys.h"
#include "game/vehicles/controllers/fuelStationScript.h"

namespace hy::world {

namespace {

using models::MeshBuilder;

enum Slot { Matte = 0, Glossy = 1, Glow = 2 };

MaterialPtr stationMaterial(int slot) {
    static const auto materials = slotMaterials("Station", 0.08f, 0.75f, Color(0.7f, 0.66f, 0.55f, 1));
    return materials[slot == Matte ? 0 : slot == Glossy ? 1 : 2];
}

constexpr Color kFuelRed = Color::hex(0xd8463c);
constexpr Color kRepairGreen = Color::hex(0x2f8f5b);

/// A box, in a slot and colour.
void part(MeshBuilder& b, int slot, Color c, Vec3 center, Vec3 size, float bevel = 0.03f) {
    b.setSlot(slot);
    b.color = c;
    models::box(b, center, size, bevel);
}

void solid(Object& o, Vec3 center, Vec3 size) {
    Object& c = Object::create("Solid", &o);
    c.transform().setLocalPosition(center);
    c.addWith<BoxCollider>([&](BoxCollider& bc) { bc.size = size; });
}

Object& meshObject(Object& parent, const std::string& name, const MeshBuilder& b) {
    Object& o = Object::create(name, &parent);
    auto& r = o.add<MeshRenderer>();
    r.mesh = b.build(name);
    r.setSharedMaterials({stationMaterial(Matte), stationMaterial(Glossy), stationMaterial(Glow)});
    return o;
}

void sign(Object& parent, const std::string& text, Vec3 at, float yaw, float size, Color c) {
    Object& o = Object::create("Sign", &parent);
    o.transform().setLocalPosition(at);
    o.transform().setLocalRotation(euler(0, yaw, 0));
    auto& t = o.add<TextMesh>();
    t.text = text;
    t.font = "Noto Sans Bold";
    t.characterSize = size;
    t.color = c;
}

/// The painted box of the stopping place on the road, in the lane's local frame.
void bayLines(MeshBuilder& b, Color c, float halfLength) {
    b.setSlot(Glow);
    b.color = c;
    const float y = 0.03f, w = 0.18f, x0 = -1.15f, x1 = 1.05f;
    models::groundQuad(b, {x0, y, -halfLength}, {x0, y, halfLength}, {x0 + w, y, halfLength}, {x0 + w, y, -halfLength});
    models::groundQuad(b, {x0, y, halfLength - w}, {x0, y, halfLength}, {x1, y, halfLength}, {x1, y, halfLength - w});
    models::groundQuad(b, {x0, y, -halfLength}, {x0, y, -halfLength + w}, {x1, y, -halfLength + w},
                       {x1, y, -halfLength});
}

/// One tile of the bay's arrows: a chevron pointing along the traffic (+v) on clear ground.
TexturePtr chevronTile(Color c) {
    return Texture::procedural(
        32, 32,
        [c](int x, int y) {
            const float dx = std::fabs(float(x) - 15.5f), edge = 24 - dx * 0.9f;
            const bool on = dx < 13 && float(y) <= edge && float(y) > edge - 7;
            return on ? c : Color(c.r, c.g, c.b, 0);
        },
        "BayChevron");
}

/// The arrows down the middle of the bay: they run on toward the stopping place, and turn green while a
/// vehicle stands in the bay.
void bayArrows(Object& o, Color c, float halfLength, bool stepped) {
    Object& strip = Object::create("BayArrows", &o);
    const float half = 0.55f, y = 0.035f;
    auto m = std::make_shared<Mesh>();
    m->name = "BayArrows";
    m->positions = {{-half, y, -halfLength}, {-half, y, halfLength}, {half, y, halfLength}, {half, y, -halfLength}};
    m->normals.assign(4, axis::up);
    m->colors.assign(4, Color(1, 1, 1, 1));
    // One chevron every 2.2 m.
    const float tiles = halfLength * 2 / 2.2f;
    m->uv = {{0, 0}, {0, tiles}, {1, tiles}, {1, 0}};
    m->indices = {0, 1, 2, 0, 2, 3};
    auto& r = strip.add<MeshRenderer>();
    r.mesh = m;
    auto mat = Material::create("BayArrows", ShaderKind::Transparent, Color(1, 1, 1, 0.9f));
    mat->setMainTexture(chevronTile(c));
    r.setSharedMaterial(mat);
    // The repair bay's arrows step with the physics, as a belt would; the fuel bay's with the frames.
    auto scroll = [](ScrollingTextures& s) {
        s.horizontalScrollSpeed = 0;
        s.verticalScrollSpeed = -0.6f;
    };
    if (stepped)
        strip.addWith<textureMoving>(scroll);
    else
        strip.addWith<ScrollingTextures>(scroll);
    strip.addWith<CStwo>([](CStwo& f) {
        f.targetTexture = chevronTile(Color::hex(0x3fc46a));
        f.changeDuration = 1.5f;
    });
    // Where the station takes a vehicle in: the bay and the lane beside it.
    strip.addWith<BoxCollider>([&](BoxCollider& b) {
        b.isTrigger = true;
        b.center = {-1.7f, 1.5f, 0};
        b.size = {6.2f, 3, 22};
    });
}

/// One pump: a plinth, the cabinet with its screen and a hose on each side.
void pump(MeshBuilder& b, Vec3 at) {
    part(b, Matte, palette::concrete, at + Vec3(0, 0.08f, 0), {1.1f, 0.16f, 2.0f}, 0.04f);
    part(b, Glossy, palette::paintWhite, at + Vec3(0, 1.06f, 0), {0.7f, 1.8f, 1.0f}, 0.06f);
    part(b, Glossy, kFuelRed, at + Vec3(0, 1.9f, 0), {0.74f, 0.22f, 1.04f}, 0.04f);
    part(b, Glow, Color::hex(0x9fd8ff), at + Vec3(-0.36f, 1.45f, 0), {0.02f, 0.34f, 0.6f}, 0);
    part(b, Matte, palette::plasticBlack, at + Vec3(-0.36f, 0.95f, 0.3f), {0.06f, 0.3f, 0.14f}, 0.02f);
    part(b, Matte, palette::plasticBlack, at + Vec3(-0.36f, 0.95f, -0.3f), {0.06f, 0.3f, 0.14f}, 0.02f);
    part(b, Matte, palette::rubber, at + Vec3(-0.42f, 0.6f, 0.3f), {0.05f, 0.7f, 0.05f}, 0);
    part(b, Matte, palette::rubber, at + Vec3(-0.42f, 0.6f, -0.3f), {0.05f, 0.7f, 0.05f}, 0);
}

/// The pumps under a canopy on the pavement, in the stop's frame: x toward the kerb (the kerb line at
/// 1.15), z along the traffic.
void fuelStop(Object& o) {
    MeshBuilder b;
    const float kerb = 1.15f;
    // The canopy: a white slab with a red fascia, over the pavement and the parking lane, on two posts.
    part(b, Glossy, palette::paintWhite, {kerb + 1.2f, 5.45f, 0}, {6.4f, 0.5f, 15.0f}, 0.08f);
    part(b, Glossy, kFuelRed, {kerb + 1.2f, 5.25f, 0}, {6.5f, 0.22f, 15.1f}, 0.04f);
    part(b, Glow, palette::lampGlass, {kerb + 1.2f, 5.18f, 0}, {5.4f, 0.04f, 13.6f}, 0);
    for (float z : {-6.0f, 6.0f}) {
        part(b, Glossy, palette::poleGrey, {kerb + 3.5f, 2.6f, z}, {0.36f, 5.2f, 0.36f}, 0.04f);
        part(b, Matte, palette::hazardYellow, {kerb + 3.5f, 0.5f, z}, {0.44f, 1.0f, 0.44f}, 0.04f);
        solid(o, {kerb + 3.5f, 2.6f, z}, {0.44f, 5.2f, 0.44f});
    }
    pump(b, {kerb + 1.4f, 0, -2.6f});
    pump(b, {kerb + 1.4f, 0, 2.6f});
    solid(o, {kerb + 1.4f, 1.0f, -2.6f}, {1.1f, 2.0f, 2.0f});
    solid(o, {kerb + 1.4f, 1.0f, 2.6f}, {1.1f, 2.0f, 2.0f});
    // A totem at the far end with the pump sign.
    part(b, Glossy, kFuelRed, {kerb + 3.2f, 2.4f, 9.2f}, {0.5f, 4.8f, 1.6f}, 0.06f);
    part(b, Glossy, palette::paintWhite, {kerb + 3.2f, 4.3f, 9.2f}, {0.56f, 1.1f, 1.3f}, 0.04f);
    solid(o, {kerb + 3.2f, 2.4f, 9.2f}, {0.5f, 4.8f, 1.6f});
    bayLines(b, palette::laneYellow, 11.5f);
    meshObject(o, "FuelStop", b);
    bayArrows(o, palette::laneYellow, 5, false);
    sign(o, "FUEL", {kerb + 1.2f, 5.25f, -7.6f}, 0, 0.32f, palette::signWhite);
    sign(o, "FUEL", {kerb + 2.9f, 4.3f, 9.2f}, 90, 0.3f, kFuelRed);
    sign(o, "DIESEL", {kerb + 2.9f, 3.3f, 9.2f}, 90, 0.22f, palette::signWhite);
}

/// The repair bay: a green gantry over the pavement edge, a tool wall, tyres, a compressor and a jack.
void repairStop(Object& o) {
    MeshBuilder b;
    const float kerb = 1.15f;
    for (float z : {-7.0f, 7.0f}) {
        part(b, Glossy, kRepairGreen, {kerb + 3.4f, 2.9f, z}, {0.4f, 5.8f, 0.4f}, 0.04f);
        solid(o, {kerb + 3.4f, 2.9f, z}, {0.44f, 5.8f, 0.44f});
    }
    part(b, Glossy, kRepairGreen, {kerb + 2.0f, 5.6f, 0}, {3.4f, 0.5f, 14.8f}, 0.06f);
    part(b, Glossy, palette::paintWhite, {kerb + 2.0f, 5.3f, 0}, {3.5f, 0.14f, 14.9f}, 0.03f);
    part(b, Glow, palette::lampGlass, {kerb + 1.0f, 5.32f, 0}, {0.6f, 0.05f, 12.0f}, 0);
    // The tool wall at the back of the pavement.
    part(b, Matte, palette::metalShedDark, {kerb + 3.75f, 1.4f, 0}, {0.3f, 2.8f, 6.0f}, 0.03f);
    part(b, Matte, palette::metalShed, {kerb + 3.55f, 1.5f, 0}, {0.1f, 2.2f, 5.6f}, 0.02f);
    for (int i = 0; i < 6; ++i)
        part(b, Glossy, palette::chrome, {kerb + 3.45f, 1.2f + float(i % 3) * 0.5f, -2.0f + float(i) * 0.8f},
             {0.06f, 0.36f, 0.08f}, 0.01f);
    solid(o, {kerb + 3.75f, 1.4f, 0}, {0.4f, 2.8f, 6.0f});
    // A tool chest, a stack of tyres and a compressor.
    part(b, Glossy, palette::paintRed, {kerb + 2.9f, 0.55f, 4.6f}, {0.9f, 1.1f, 1.4f}, 0.05f);
    for (int d = 0; d < 3; ++d)
        part(b, Glossy, palette::chrome, {kerb + 2.43f, 0.3f + float(d) * 0.3f, 4.6f}, {0.03f, 0.04f, 0.9f}, 0);
    solid(o, {kerb + 2.9f, 0.55f, 4.6f}, {0.9f, 1.1f, 1.4f});
    b.setSlot(Matte);
    b.color = palette::rubber;
    for (int i = 0; i < 4; ++i) {
        models::TransformScope t(b, models::translation({kerb + 2.8f, float(i) * 0.28f, -4.6f}));
        models::lathe(b, {{0.2f, 0}, {0.5f, 0.02f}, {0.52f, 0.14f}, {0.5f, 0.26f}, {0.2f, 0.28f}}, 18, true, true);
    }
    solid(o, {kerb + 2.8f, 0.56f, -4.6f}, {1.04f, 1.12f, 1.04f});
    part(b, Glossy, palette::paintBlue, {kerb + 1.9f, 0.45f, -2.6f}, {0.6f, 0.7f, 1.0f}, 0.08f);
    solid(o, {kerb + 1.9f, 0.45f, -2.6f}, {0.6f, 0.8f, 1.0f});
    bayLines(b, palette::laneWhite, 11.5f);
    meshObject(o, "RepairStop", b);
    bayArrows(o, palette::laneWhite, 5, true);
    sign(o, "REPAIR", {kerb + 2.0f, 5.6f, -7.5f}, 0, 0.34f, palette::signWhite);
    sign(o, "REPAIR", {kerb + 2.0f, 5.6f, 7.5f}, 180, 0.34f, palette::signWhite);
}

/// The map icon: a disc in the station's colour with a white centre.
TexturePtr stationIcon(Color c) {
    return Texture::procedural(
        48, 48,
        [c](int x, int y) {
            const float dx = float(x) - 23.5f, dy = float(y) - 23.5f, r = std::sqrt(dx * dx + dy * dy);
            if (r > 23) return Color(0, 0, 0, 0);
            if (r > 20) return Color(1, 1, 1, 1);
            if (r < 8) return Color(1, 1, 1, 1);
            return c;
        },
        "StationIcon");
}

/// The station proper: hidden until the player is routed to it.
Object& station(Object& root, const Site& s, bool repair) {
    using content::levels::Pose;
    Object& st = content::levels::destination(root, s.name + "Stop", Pose{s.position, s.yaw}, 3.2f);
    if (auto beacon = st.findChild("Beacon")) beacon->transform().setLocalPosition({-0.3f, 0, 0});
    if (auto ring = st.findChild("BeaconRing")) ring->transform().setLocalPosition({-0.3f, 0, 0});
    Object& area = Object::create(repair ? "RepairArea" : "FuelArea", &st);
    area.tag = repair ? VehicleTags::RepairStation : VehicleTags::FuelStation;
    area.addWith<BoxCollider>([](BoxCollider& b) {
        b.isTrigger = true;
        b.center = {-1.7f, 2, 0};
        b.size = {6.2f, 4, 22};
    });
    // The ride ends across the street, a little ahead of where a vehicle pulling in stops, looking back at it
    // and the pumps.
    Object& cam = Object::create("CameraPos", &st);
    const Vec3 from{-9.0f, 4.6f, 7.5f}, at{0.8f, 1.4f, -5.5f};
    cam.transform().setLocalPosition(from);
    cam.transform().setLocalRotation(lookRotation(glm::normalize(at - from), axis::up));
    st.addWith<fuelStationScript>([&](fuelStationScript& f) { f.CameraPos = cam.ref(); });
    // A sign over the marker that turns to the driver, wherever the route brings them from.
    Object& pivot = Object::create("MarkerSign", &st);
    pivot.transform().setLocalPosition({-0.3f, 7.4f, 0});
    Object& face = Object::create("Face", &pivot);
    face.addWith<TextMesh>([&](TextMesh& t) {
        t.text = repair ? "REPAIR" : "FUEL";
        t.font = "Noto Sans Bold";
        t.characterSize = 0.9f;
        t.color = repair ? kRepairGreen : kFuelRed;
    });
    pivot.addWith<LookAtTruckCamera>([&](LookAtTruckCamera& l) {
        l.Objects.push_back(pivot.ref());
        l.onlyYRotation = true;
    });
    return st;
}

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

void buildStations(const District& d, Object& parent) {
    Object& root = Object::create("Stations", &parent);
    auto hub = GameManager::instance;
    if (hub) {
        if (!hub->FuelIcon) hub->FuelIcon = stationIcon(kFuelRed);
        if (!hub->RepairIcon) hub->RepairIcon = stationIcon(kRepairGreen);
    }
    for (const Site& s : d.sites) {
        const bool fuel = startsWith(s.name, siteName::FuelStationPrefix);
        const bool repair = startsWith(s.name, siteName::RepairStationPrefix);
        if (!fuel && !repair) continue;
        Object& stop = Object::create(s.name, &root);
        stop.transform().setPose(s.position, euler(0, s.yaw, 0));
        repair ? repairStop(stop) : fuelStop(stop);
        Object& st = station(root, s, repair);
        if (!hub) continue;
        (repair ? hub->RepairStations : hub->FuelStations).push_back(st.ref());
    }
    if (hub)
        while (hub->RepairStationInstanciated.count() <
               std::max(hub->FuelStations.count(), hub->RepairStations.count()))
            hub->RepairStationInstanciated.push_back({});
}

}  // namespace hy::world
