/*
 * Builds the parts of the menu garage: vehicle templates that can be customised, the option sets
 * they share, and the screen that changes them. The options come from one lazily built set, whose
 * lists pair by index: a choice's number picks its picture, its template and its object on the
 * vehicle. Each vehicle template fills a Customizations and a truckStats with references to its
 * own materials, mounts, light sets and decals. The screen builder hands its widgets to the panel,
 * the stats page and the menu, and wires the buttons to them. Much of what it makes starts
 * switched off and waits for a choice or a click.
 */
#include "content/scenes/MainMenuGarage.h"

#include <cmath>
#include <map>

#include "content/models/Palette.h"
#include "content/models/kit/MeshBuilder.h"
#include "content/models/kit/Shapes.h"
#include "content/models/vehicles/VehicleAssembly.h"
#include "content/models/vehicles/VehicleParts.h"
#include "content/screens/Theme.h"
#include "content/vehicles/PlayerVehicles.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/menu/Customizations.h"
#include "game/menu/MenuManager.h"
#include "game/menu/VehicleLightsGarage.h"
#include "game/menu/Wallet.h"
#include "game/menu/customizationPanel.h"
#include "game/menu/truckStats.h"
#include "game/menu/vehicleStatsUI.h"
#include "kits/vehicle/CarController.h"
#include "kits/vehicle/VehicleLight.h"

namespace hy::content::scenes::garage {

namespace {

using theme::ButtonStyle;
using theme::quiet;

/// The wallet, kept up to date on its text.
class WalletLabel : public Component {
public:
    // Polls the wallet every frame, so a purchase shows without anyone telling the label. The
    // label may start empty, as its first update fills it.
    void onUpdate() override {
        if (auto t = object().get<Text>()) {
            std::string now = std::to_string(wallet::coins());
            // Assigns only on a change, so the text isn't touched on frames where the count stands
            // still.
            if (t->text != now) t->text = now;
        }
    }
};

/// Runs a call each time its object is shown.
class OnEnableCall : public Component {
public:
    std::function<void()> call;
    void onEnable() override {
        // An unset call is allowed: the component can be added first and given its call
        // afterwards.
        if (call) call();
    }
};

/// A round picture: a rim with `spokes` spokes in `c` on a dark tyre (0 spokes: the plain own wheel).
TexturePtr rimPicture(Color c, int spokes) {
    // Works in wheel units: the middle of the 96 pixels is 47.5, so dx and dy run from -1 to 1 and
    // r is 1 at the tyre's edge. The tests go by radius, and the first that fits gives the pixel
    // its colour.
    return Texture::procedural(96, 96, [c, spokes](int x, int y) {
        float dx = (float(x) - 47.5f) / 47.5f, dy = (float(y) - 47.5f) / 47.5f;
        float r = std::sqrt(dx * dx + dy * dy);
        if (r > 1) return Color(0, 0, 0, 0);
        if (r > 0.72f) return Color::hex(0x22252b);
        if (r < 0.16f) return palette::mix(c, Color(1, 1, 1, 1), 0.3f);
        if (spokes == 0) return r > 0.6f ? Color::hex(0xc9ced3) : Color::hex(0x9aa1a8);
        float a = std::atan2(dy, dx);
        // Turns the angle into a position from 0 to 1 within one spoke's sector. atan2 can be
        // negative and fmod keeps the sign, so 10 is added first: with 5 spokes an angle of -pi
        // gives -2.5 + 10 = 7.5, hence 0.5, between two spokes. The whole number 10 shifts no
        // spoke and is enough for up to 20 of them.
        float s = std::fmod(a * float(spokes) / 6.2831853f + 10.f, 1.f);
        // A spoke takes 28% of its sector; beyond 0.64 the metal closes into a ring that joins the
        // spokes' ends to the tyre.
        bool spoke = s < 0.28f || r > 0.64f;
        return spoke ? c : palette::mix(c, Color(0, 0, 0, 1), 0.7f);
    });
}

/// A wheel option: a rim cover laid on the outside of the wheel, one unit in radius (its mount scales it to
/// the wheel), facing -x (its right-hand mounts turn it round). Option 0 is an empty object: the model's own.
Ref<Object> rimTemplate(int i, Color c, int spokes) {
    // The lambda captures by value because the template may be built after this call has returned.
    return makeTemplate("Rim" + std::to_string(i), [c, spokes, i](Object& o) {
        if (i == 0) return;
        // One mesh per option, built on first use and shared by later builds. The cache goes by i
        // alone, so an option must keep its spoke count, and i must stay below 8.
        static std::vector<MeshPtr> meshes(8);
        if (!meshes[size_t(i)]) {
            models::MeshBuilder b;
            b.color = Color(1, 1, 1, 1);
            {
                // The quarter turn about z lays the cylinder's axis along x, the wheel's axle. The
                // disc, the spokes and the hub sit at x = -0.02, -0.045 and -0.06, each further
                // out, so that the later ones stand proud of the earlier.
                models::TransformScope t(b, models::trs({-0.02f, 0, 0}, euler(0, 0, 90)));
                models::cylinder(b, 0.68f, -0.018f, 0.018f, 28, 0.01f);
            }
            // The mesh holds only white and a shade of it. The option's own colour comes from the
            // material, so the mesh needs no knowledge of it.
            b.color = palette::shade(Color(1, 1, 1, 1), 0.55f);
            for (int k = 0; k < spokes; ++k) {
                // Spreads the spokes evenly: 5 of them stand at 0, 72, 144, 216 and 288 degrees.
                // Each reaches from 0.08 to 0.58 of the radius, so the hub of 0.16 covers the
                // inner ends and the disc of 0.68 backs the outer ones.
                float a = float(k) * 360.f / float(spokes);
                models::TransformScope t(b, models::trs({-0.045f, 0, 0}, euler(a, 0, 0)));
                models::box(b, {0, 0.33f, 0}, {0.03f, 0.5f, 0.12f}, 0.01f);
            }
            b.color = Color(1, 1, 1, 1);
            {
                models::TransformScope t(b, models::trs({-0.06f, 0, 0}, euler(0, 0, 90)));
                models::cylinder(b, 0.16f, -0.02f, 0.02f, 16, 0.01f);
            }
            meshes[size_t(i)] = b.build("Rim" + std::to_string(i));
        }
        auto& r = o.add<MeshRenderer>();
        r.mesh = meshes[size_t(i)];
        auto m = Material::create("Rim Cover " + std::to_string(i), ShaderKind::Lit, c);
        m->setFloat("_Glossiness", 0.7f);
        r.setSharedMaterial(m);
    });
}

TexturePtr lightsPicture(int set) {
    // Pixel rows count upwards here: the cabin has a higher y than the body, the fog lamps a lower
    // one.
    return Texture::procedural(96, 96, [set](int x, int y) {
        Color bg(0, 0, 0, 0);
        Color body = Color::hex(0x3c4252);
        Color lamp = Color::hex(0xfff1b8);
        // A car seen from the front: body, two headlamps, and the set's own lamps.
        bool inBody = y > 20 && y < 62 && x > 8 && x < 88;
        bool cabin = y >= 62 && y < 82 && x > 22 && x < 74;
        auto disc = [&](float cx, float cy, float r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r; };
        // The lamps are tested before the body, since the first match wins; the other way round
        // the body would cover the headlamps.
        if (disc(24, 48, 7) || disc(72, 48, 7)) return lamp;
        if (set == 1 && (disc(22, 28, 5) || disc(74, 28, 5))) return Color::hex(0xffd25a);
        // The bar is cut into strips 8 pixels wide by whole-number division: x from 27 to 31 gives
        // 3, a lamp, and 32 to 39 gives 4, a dark gap. That makes three lit strips across the
        // roof.
        if (set == 2 && y >= 82 && y < 90 && x > 26 && x < 70) return (x / 8) % 2 ? lamp : Color::hex(0x202530);
        if (inBody || cabin) return body;
        return bg;
    });
}

TexturePtr decalPicture(int d) {
    // The numbers match those of decalObject: 1 is one band, 2 a pair of stripes, 3 a checker, and
    // 0 falls to the default, plain paint.
    return Texture::procedural(128, 64, [d](int x, int y) {
        Color paint = Color::hex(0xf0efe9);
        Color ink = Color::hex(0x1d2433), red = Color::hex(0xd23a32);
        switch (d) {
            case 1:
                return y > 22 && y < 42 ? ink : paint;
            case 2:
                return (y > 16 && y < 26) || (y > 38 && y < 48) ? red : paint;
            case 3:
                // Two rows of squares 14 pixels wide. The upper row adds 1 to the column number,
                // so at x = 0 the lower square is paint and the upper one ink.
                return y > 18 && y < 46 ? (((x / 14) + (y > 32 ? 1 : 0)) % 2 ? ink : paint) : paint;
            default:
                return paint;
        }
    });
}

/// A decal on a vehicle: bands along both sides of the body, within its box.
Ref<Object> decalObject(Object& vehicle, int d, const Bounds& box) {
    Object& o = Object::create("Decal" + std::to_string(d), &vehicle);
    // No decal is still an object, though an empty one, so the list of decal objects keeps the
    // same numbering as the pictures.
    if (d == 0) {
        o.setActive(false);
        return o.ref();
    }
    models::MeshBuilder b;
    // Along both sides at the shoulder, above the wheel arches, from the front wing to the rear one.
    float halfW = box.extents.x + 0.006f;
    // The box is in the vehicle's own space, and the band's middle lies 47% of the way up from its
    // underside.
    float h = box.size().y, y = box.min().y + h * 0.47f;
    // Trims 12% of the length off the rear and 16% off the front, the front being the larger z. A
    // body from z = -2 to 2 gets a band from -1.52 to 1.36: 2.88 long, centred on -0.08.
    float z0 = box.min().z + box.size().z * 0.12f, z1 = box.max().z - box.size().z * 0.16f;
    float len = z1 - z0, zc = (z0 + z1) * 0.5f;
    Color ink = Color::hex(0x1d2433), red = Color::hex(0xd23a32);
    for (float s : {-1.f, 1.f}) {
        // Measured from x = 0, so the body must be centred there. The band is 0.01 thick and
        // centred 0.006 outside the box, which leaves its inner face 0.001 clear of the side
        // instead of flush with it.
        float x = s * halfW;
        if (d == 1) {
            b.color = ink;
            models::box(b, {x, y, zc}, {0.01f, h * 0.07f, len}, 0.003f);
        } else if (d == 2) {
            b.color = red;
            models::box(b, {x, y + h * 0.035f, zc}, {0.01f, h * 0.025f, len}, 0.002f);
            models::box(b, {x, y - h * 0.035f, zc}, {0.01f, h * 0.025f, len}, 0.002f);
        } else {
            int n = 14;
            float cell = len / float(n);
            b.color = ink;
            // Fills every second cell of a grid of 14 by 2, so each side gets 14 boxes, 7 to a
            // row. The cell's length follows the band's, and the pattern fits a long or a short
            // body without a cut square.
            for (int k = 0; k < n; ++k)
                for (int row = 0; row < 2; ++row)
                    if ((k + row) % 2 == 0)
                        models::box(b, {x, y + (float(row) - 0.5f) * cell * 0.8f, z0 + cell * (float(k) + 0.5f)},
                                    {0.01f, cell * 0.8f, cell}, 0.002f);
        }
    }
    auto& r = o.add<MeshRenderer>();
    r.mesh = b.build("Decal" + std::to_string(d));
    r.setSharedMaterial(Material::create("Decal", ShaderKind::Lit));
    // Starts hidden, so a new vehicle shows no decal until one is chosen.
    o.setActive(false);
    return o.ref();
}

/// A light set: 0 the model's own lamps only, 1 fog lamps under the front bumper, 2 a bar of lamps on the
/// roof.
Ref<Object> lightSet(Object& vehicle, int set, const Bounds& box) {
    Object& o = Object::create("LightSet" + std::to_string(set), &vehicle);
    // Set 0 adds nothing of its own but is still returned as an object, which keeps the sets in
    // step with their pictures.
    if (set > 0) {
        // Two meshes, because the lamps need an emissive material of their own and are switched
        // apart from the housing.
        models::MeshBuilder housing, glow;
        float front = box.max().z;
        if (set == 1) {
            for (float s : {-1.f, 1.f}) {
                housing.color = Color::hex(0x22252b);
                models::box(housing, {s * box.extents.x * 0.62f, 0.3f, front + 0.02f}, {0.24f, 0.12f, 0.1f}, 0.02f);
                glow.color = Color(1, 1, 1, 1);
                // The housing's face is at front + 0.07 and the lamp's at front + 0.085, so the
                // lamp stands out of its housing and isn't buried in it.
                models::box(glow, {s * box.extents.x * 0.62f, 0.3f, front + 0.075f}, {0.2f, 0.08f, 0.02f}, 0.01f);
            }
        } else {
            float top = box.max().y;
            housing.color = Color::hex(0x22252b);
            models::box(housing, {0, top + 0.02f, box.center.z + box.size().z * 0.08f},
                        {box.extents.x * 1.3f, 0.1f, 0.2f}, 0.03f);
            glow.color = Color(1, 1, 1, 1);
            for (int k = 0; k < 4; ++k) {
                // Centres the row of four: k - 1.5 gives -1.5, -0.5, 0.5 and 1.5, so the lamps sit
                // at 45% and 15% of the half-width on either side. Each is 24% wide at a spacing
                // of 30%, which leaves narrow gaps.
                float x = (float(k) - 1.5f) * box.extents.x * 0.3f;
                models::box(glow, {x, top + 0.02f, box.center.z + box.size().z * 0.08f + 0.105f},
                            {box.extents.x * 0.24f, 0.07f, 0.02f}, 0.01f);
            }
        }
        Object& h = Object::create("Housing", &o);
        auto& hr = h.add<MeshRenderer>();
        hr.mesh = housing.build("LightHousing" + std::to_string(set));
        hr.setSharedMaterial(Material::create("Light Housing", ShaderKind::Lit));
        // vehicleTemplate finds this child by the name "Lamps" to give it a switch; the two names
        // must change together.
        Object& g = Object::create("Lamps", &o);
        auto& gr = g.add<MeshRenderer>();
        gr.mesh = glow.build("LightGlow" + std::to_string(set));
        auto lit = Material::create("Light Glow", ShaderKind::Emissive,
                                    set == 1 ? Color::hex(0xffd25a) : Color::hex(0xfff6d8));
        lit->setColor("_EmissionColor", set == 1 ? Color::hex(0xffc640) : Color::hex(0xfff0c8));
        gr.setSharedMaterial(lit);
    }
    o.setActive(false);
    return o.ref();
}

}  // namespace

// Built on the first call and kept for the rest of the run. Every vehicle and the screen use this
// same set, so its textures and templates exist once however many vehicles there are.
const Looks& looks() {
    static const Looks l = [] {
        Looks out;
        out.paints = {palette::paintRed,   palette::paintBlue,   palette::paintYellow, palette::paintGreen,
                      palette::paintWhite, palette::paintSilver, palette::paintOrange, palette::paintTeal,
                      palette::paintBlack, Color::hex(0x7b3fa8), Color::hex(0x8a1f2b), Color::hex(0x9dd35a)};
        struct Rim {
            Color c;
            int spokes;
        };
        // The first entry stands for the vehicle's own wheel. With 0 spokes its colour reaches
        // only the hub of the picture, and rimTemplate leaves the object empty.
        Rim rims[] = {{palette::rim, 0},         {palette::chrome, 5},      {Color::hex(0x2a2d33), 6},
                      {Color::hex(0xd9a637), 7}, {Color::hex(0xd23a32), 4}, {Color::hex(0xf0efe9), 10}};
        for (int i = 0; i < 6; ++i) {
            // The template and its picture are pushed together, so the same index fits both lists.
            out.wheels.push_back(rimTemplate(i, rims[i].c, rims[i].spokes));
            out.wheelPictures.push_back(rimPicture(rims[i].c, rims[i].spokes));
        }
        // Window tints multiply the glass: clear, smoke, dark and blue; the darker ones let less through.
        const float clear = models::vehicleParts::kGlassOpacity;
        out.tints = {Color(1, 1, 1, clear), Color(0.62f, 0.62f, 0.64f, clear + 0.1f),
                     Color(0.26f, 0.27f, 0.3f, clear + 0.25f), Color(0.55f, 0.78f, 1.0f, clear)};
        for (int s = 0; s < 3; ++s) out.lightPictures.push_back(lightsPicture(s));
        for (int d = 0; d < 4; ++d) {
            out.decals.push_back(decalPicture(d));
            out.decalPictures.push_back(decalPicture(d));
        }
        out.swatch = Texture::procedural(64, 64, [](int x, int y) {
            float dx = float(x) - 31.5f, dy = float(y) - 31.5f;
            // The disc's radius of 30 leaves a small clear margin inside the 64 pixels.
            return dx * dx + dy * dy < 30.f * 30.f ? Color(1, 1, 1, 1) : Color(1, 1, 1, 0);
        });
        out.windowSwatch = Texture::procedural(64, 64, [](int x, int y) {
            // A pane with a glint.
            bool glint = std::abs((x - y) - 10) < 5;
            return glint ? Color(1, 1, 1, 1) : Color(0.85f, 0.9f, 0.95f, 1);
        });
        return out;
    }();
    return l;
}

// Flattens an object's tree into a list of parts, each with its mesh, its materials and its place
// relative to the root. A null object gives a model without parts.
models::VehicleModel lookOf(const Ref<Object>& built) {
    models::VehicleModel m;
    if (!built) return m;
    m.name = built->name;
    const Transform& root = built->transform();
    // Undoes the root's rotation, so the result is the same wherever the template stands and
    // whichever way it faces.
    const Quat back = glm::inverse(root.rotation());
    // Templates never run, so what shows is what is switched on up to the object.
    auto shown = [&](const Object& o) {
        // The walk stops before the root, whose own switch therefore doesn't count. One parent
        // switched off on the way hides the whole branch, which leaves unchosen decals and light
        // sets out of the look.
        for (const Object* p = &o; p && p != built.get(); p = p->parentPtr())
            if (!p->activeSelf()) return false;
        return true;
    };
    // Asks for the inactive renderers too, because shown decides which ones count.
    for (auto& r : built->getAllInChildren<MeshRenderer>(true)) {
        if (!r->enabled() || !shown(r->object()) || !r->mesh) continue;
        const Transform& t = r->object().transform();
        models::PartModel p;
        p.name = r->object().name;
        p.mesh = r->mesh;
        // Takes the shared materials and makes no copies, so reading a look leaves the template's
        // renderers as they were.
        p.materials = r->sharedMaterials();
        p.position = back * (t.position() - root.position());
        p.rotation = back * t.rotation();
        m.parts.push_back(std::move(p));
    }
    return m;
}

models::VehicleModel lookOf(const std::string& name, const std::function<void(Object&)>& build, const char* only) {
    static std::map<std::string, Ref<Object>> built;
    // Templates are kept by name, and build runs only the first time a name is seen. A name must
    // therefore stand for one build: a second one under the same name would be ignored and get the
    // first one's look.
    Ref<Object>& t = built[name];
    if (!t) t = makeTemplate(name, build);
    // With only given, the look covers just that named child, and positions are measured from it
    // instead of from the template.
    return lookOf(only ? t->findChild(only) : t);
}

// Prepares the colours at once, but builds the vehicle inside the template's lambda. That lambda
// captures its values by copy, because it runs after this function has returned.
Ref<Object> vehicleTemplate(int id, std::function<models::VehicleModel()> model, Color own, Handling handling,
                            bool decals, float scale) {
    // The vehicle's own colour comes first, so option 0 is always the paint it was made with. A
    // palette paint equal to it is skipped. The limit of 12 matches the screen's option buttons:
    // an own colour from the palette leaves room for all its paints, while any other pushes out
    // the last one.
    std::vector<Color> colours{own};
    for (Color c : looks().paints)
        if (c != own && colours.size() < 12) colours.push_back(c);
    // Only copies are shown, so the vehicle is built only for the ones the garage puts out.
    return makeCopyOnlyTemplate(
        "Vehicle" + std::to_string(id), [id, model, colours, handling, decals, scale](Object& o) {
            const Looks& L = looks();
            models::VehicleModel m = model();
            Object& v = models::assembleVehicle(m, &o);
            // Scales the vehicle and not its holder. The mounts, light sets and decals are added
            // under the vehicle later and are sized in its unscaled space, so they grow with it.
            if (scale != 1) v.transform().setLocalScale(Vec3(scale));
            auto& stats = o.add<truckStats>();
            // Every renderer's own copy of the paint and the glass: painting this vehicle changes no other.
            for (auto& r : v.getAllInChildren<MeshRenderer>(true)) {
                const auto& shared = r->sharedMaterials();
                for (size_t k = 0; k < shared.size(); ++k) {
                    if (!shared[k]) continue;
                    // Paint and glass are known by their material's name alone; a part whose
                    // material has another name is never recoloured.
                    if (shared[k]->name == "Vehicle Paint") stats.ChangeableMainBody.push_back(r->materials()[k]);
                    if (shared[k]->name == "Vehicle Glass") stats.ChangeableWindows.push_back(r->materials()[k]);
                }
            }
            stats.DefaultTopSpeed = handling.topSpeed;
            stats.DefaultAcceleration = handling.acceleration;
            stats.DefaultHandling = handling.handling;
            stats.DefaultTraction = handling.traction;
            stats.DefaultNitroBoost = handling.nitro;
            auto& c = o.add<Customizations>();
            c._truckStats = Ref<truckStats>(stats);
            c.ID = id;
            c.BodyColors = colours;
            c.WheelCustomization = true;
            c.LightCustomization = true;
            c.WindowColorCustomization = true;
            c.WindowColors = L.tints;
            c.wheelSelectionImages = L.wheelPictures;
            for (auto& w : L.wheels) c.wheelSelection.push_back(w);
            // A mount on the outside of every wheel, turning with it.
            for (auto& w : m.wheels) {
                auto wheelObj = v.findChild(w.part.name);
                // A wheel with no object of that name gets no mount, and the other wheels are
                // still handled.
                if (!wheelObj) continue;
                // The sign of x tells left from right; a wheel exactly on the centre line counts
                // as right.
                float side = w.part.position.x < 0 ? -1.f : 1.f;
                Object& mount = Object::create("RimMount", wheelObj.get());
                Quat back = glm::inverse(w.part.rotation);
                // The mount is a child of the wheel, so the wheel's own rotation is undone for
                // both the offset and the facing. The offset then points sideways in the vehicle's
                // space: a right-hand wheel 0.3 wide gets its mount at 0.15 + 0.012 = 0.162 from
                // the wheel's middle.
                mount.transform().setLocalPose(back * Vec3(side * (w.width * 0.5f + 0.012f), 0, 0), back);
                // The covers are modelled for a radius of one, so the scale is the wheel's radius
                // less 3%: a wheel of 0.4 gives 0.388.
                mount.transform().setLocalScale(Vec3(w.radius * 0.97f));
                (side < 0 ? c.wheelsL : c.wheelsR).push_back(mount.ref());
            }
            const Bounds box = m.bodyBounds;
            // One set for each of the three light pictures, in the same order.
            for (int s = 0; s < 3; ++s) c.Lights.push_back(lightSet(v, s, box));
            // The lamps follow a car controller that never drives here (no wheels, a body that gravity leaves
            // alone): the garage puts the high beams and hazards on, and the chosen light set's lamps with them.
            o.addWith<Rigidbody>([](Rigidbody& b) {
                b.isKinematic = true;
                b.useGravity = false;
            });
            o.add<vehicle::CarController>();
            Object& switches = addLampSwitches(o, v, m);
            for (auto& set : c.Lights)
                if (auto lamps = set->findChild("Lamps")) {
                    // The switch hangs under the common switches object and not under its set, so
                    // it stays there while the set is off.
                    Object& sw = Object::create(set->name + "Switch", &switches);
                    sw.addWith<vehicle::VehicleLight>([&](vehicle::VehicleLight& l) {
                        l.lightType = vehicle::LightType::HighBeam;
                        l.lamp = lamps;
                    });
                }
            o.add<VehicleLightsGarage>();
            c.lightsSprite = L.lightPictures;
            c.hasDecals = decals;
            if (decals) {
                c.Decals = L.decals;
                c.DecalsPics = L.decalPictures;
                // Four objects, numbered as the decal textures and pictures are. A vehicle without
                // decals gets none of the three lists.
                for (int d = 0; d < 4; ++d) c.DecalObjects.push_back(decalObject(v, d, box));
            }
        });
}

// ---- The customisation screen ---------------------------------------------------------------------

void customisationScreen(Object& garage, Object& select, customizationPanel& panel, MenuManager& menu) {
    // Builds the whole screen once. The panel, stats and menu receive references to the widgets
    // they later fill and switch, while the buttons hold references to the panel and check them on
    // every click, as the panel may be gone by then.
    const Looks& L = looks();
    panel.bodyColorSprite = L.swatch;
    panel.WindowColorSprite = L.windowSwatch;
    Object& screen = ui::node("customizationpanel", garage);
    ui::rectOf(screen).stretch();
    panel.customizationpanel = screen.ref();
    // A card on the right; the vehicle stays in view on the left.
    constexpr Vec2 kCardSize{500, 600}, kCardOffset{-24, -20};
    auto& card = theme::panel(screen, "Card", {1, 0.5f}, kCardSize, kCardOffset);
    theme::popIn(card.object());
    auto& title = theme::label(card.object(), "Title", "CUSTOMISE", theme::type::heading, theme::color::ink,
                               TextAnchor::MiddleLeft, true);
    ui::rectOf(title.object()).setAnchor({0, 1}, {300, 50}, {28, -14});

    // Tabs: the five categories, then the engine.
    const char* tabNames[] = {"PAINT", "WHEELS", "WINDOWS", "LIGHTS", "DECALS", "ENGINE"};
    Ref<customizationPanel> pr(panel);
    Object& pages = ui::node("Panels", card.object());
    ui::rectOf(pages).stretch();
    panel.Panels = pages.ref();
    // The options and the engine page fill the same area, so whoever shows one must hide the
    // other.
    Object& options = ui::node("Options", pages);
    ui::rectOf(options).stretch();
    Object& engine = ui::node("EnginePage", pages);
    ui::rectOf(engine).stretch();
    engine.setActive(false);
    Ref<Object> optionsRef = options.ref(), engineRef = engine.ref();
    std::vector<Ref<Object>> engineTabLooks;
    for (int i = 0; i < 6; ++i) {
        // Two rows of three, by whole-number division: tab 4 is column 1 of row 1, at x = 176 and
        // y = -130.
        Vec2 at{20 + float(i % 3) * 156, -72 - float(i / 3) * 58};
        auto& normal = quiet(theme::button(pages, std::string("Tab") + tabNames[i], tabNames[i], {0, 1}, {148, 50}, at,
                                           ButtonStyle::Ghost));
        // The chosen look is a separate panel laid exactly over the button. Changing tabs means
        // switching one off and the other on.
        auto& chosen = theme::panel(pages, std::string("Tab") + tabNames[i] + "Selected", {0, 1}, {148, 50}, at,
                                    theme::color::accent);
        chosen.outlineColor = theme::color::accentDark;
        chosen.raycastTarget = false;
        theme::label(chosen.object(), "Text", tabNames[i], theme::type::body, theme::color::ink,
                     TextAnchor::MiddleCenter, true);
        chosen.object().setActive(false);
        // The category's number is the tab's index, and the two lists pushed here follow it. The
        // engine tab stays out of them: it is no category, and its looks are switched by the
        // listeners below.
        if (i < 5) {
            normal.onClick.add([pr, optionsRef, engineRef, i] {
                if (engineRef) engineRef->setActive(false);
                if (optionsRef) optionsRef->setActive(true);
                if (auto* p = pr.tryGet()) {
                    // The options are visible before the category starts. CUSTOMISE makes the same
                    // three calls in the same order.
                    p->StartCustomizations(i);
                    p->ApplyButtonListeners();
                    p->HighlightButton();
                }
            });
            panel.unSelectedCustomizationButtons.push_back(normal.objectRef());
            panel.SelectedCustomizationButtons.push_back(chosen.objectRef());
        } else {
            engineTabLooks = {normal.objectRef(), chosen.objectRef()};
        }
    }
    // The engine tab: the categories' tabs go back to their normal looks.
    if (engineTabLooks.size() == 2) {
        Ref<Object> n = engineTabLooks[0], ch = engineTabLooks[1];
        if (auto b = n->get<Button>())
            b->onClick.add([pr, optionsRef, engineRef, n, ch] {
                auto* p = pr.tryGet();
                if (!p) return;
                // No category has the number -1, so the highlight that follows finds no tab to
                // mark. It must be set before HighlightButton is called.
                p->customizationVlaue = -1;
                p->HighlightButton();
                // The same call as DISCARD makes.
                p->defaultSettings();
                if (optionsRef) optionsRef->setActive(false);
                if (engineRef) engineRef->setActive(true);
                n->setActive(false);
                ch->setActive(true);
            });
        // Opening a category tab gives the engine tab its normal look again.
        for (auto& t : panel.unSelectedCustomizationButtons)
            if (auto b = t->get<Button>())
                b->onClick.add([n, ch] {
                    n->setActive(true);
                    ch->setActive(false);
                });
    }

    // The option grid: 12 buttons, each a background, a swatch, two spare marks and the selection mark.
    Object& grid = ui::node("Grid", options);
    ui::rectOf(grid).stretch(20, 100, 20, 200);
    // Four columns make three rows of the 12 buttons; a row is 4 * 104 + 3 * 10 = 446 wide, which
    // fits the card's 500.
    theme::columns(grid, 4, {104, 80}, 10);
    for (int i = 0; i < 12; ++i) {
        auto& b =
            theme::button(grid, "Option" + std::to_string(i), "", {0.5f, 0.5f}, {104, 80}, {0, 0}, ButtonStyle::Ghost);
        auto& face = *b.object().get<Image>();
        face.color = Color(1, 1, 1, 1);
        face.outlineColor = theme::color::paperEdge;
        auto& back = theme::panel(b.object(), "Back", {0.5f, 0.5f}, {64, 64}, {0, 0}, Color::hex(0xe6e2d8));
        back.raycastTarget = false;
        back.outlineWidth = 0;
        // Half the side of 64, which makes the square a circle.
        back.cornerRadius = 32;
        Object& swatchObj = ui::node("Swatch", b.object());
        ui::rectOf(swatchObj).setAnchor({0.5f, 0.5f}, {56, 56}, {0, 0});
        auto& sw = swatchObj.add<Image>();
        sw.raycastTarget = false;
        sw.preserveAspect = true;
        Object& spare1 = ui::node("Spare1", b.object());
        spare1.setActive(false);
        auto& mark = theme::panel(b.object(), "Chosen", {1, 1}, {26, 26}, {-4, -4}, theme::color::go);
        mark.cornerRadius = 13;
        mark.outlineColor = theme::color::white;
        mark.raycastTarget = false;
        theme::label(mark.object(), "Tick", "✓", theme::type::caption, theme::color::white, TextAnchor::MiddleCenter,
                     true);
        mark.object().setActive(false);
        Object& spare2 = ui::node("Spare2", b.object());
        spare2.setActive(false);
        // A button's place in this list is the number of the option it stands for.
        panel.Buttons.push_back(b.objectRef());
    }
    auto& frame = theme::panel(grid, "Highlight", {0.5f, 0.5f}, {114, 90}, {0, 0}, Color(1, 1, 1, 0));
    frame.outlineColor = theme::color::accent;
    frame.outlineWidth = 5;
    frame.raycastTarget = false;
    // The frame lives in the grid so that it can be placed over a button, but it must not take a
    // cell of its own, which would disturb the layout.
    frame.object().add<LayoutElement>().ignoreLayout = true;
    frame.object().setActive(false);
    panel.HighlightedButton = frame.objectRef();
    auto& applyBtn = theme::button(options, "Apply", "APPLY", {0.5f, 0}, {220, 64}, {0, 24}, ButtonStyle::Confirm);
    applyBtn.onClick.add(&panel, &customizationPanel::apply);
    applyBtn.object().setActive(false);
    panel.Apply = applyBtn.objectRef();

    // The engine page: five stat bars, the levels and the purchase.
    auto& stats = engine.add<vehicleStatsUI>();
    // Every number rises from one level to the next, so a later level is better throughout and
    // costs more.
    stats.EngineUpgradelvl = {{{8, 30, 40, 40, 4}, 500},
                              {{10, 35, 50, 50, 5}, 1000},
                              {{12, 40, 60, 60, 6}, 2000},
                              {{14, 45, 70, 70, 7}, 3500},
                              {{16, 50, 80, 80, 8}, 5500}};
    panel.VehicleStatsPanels.push_back(Ref<vehicleStatsUI>(stats));
    const char* statNames[] = {"TOP SPEED", "ACCELERATION", "HANDLING", "TRACTION", "NITRO"};
    for (int i = 0; i < 5; ++i) {
        // Rows are 52 apart, from -196 down to -404, with each bar 26 below its label. Every list
        // filled in this loop gets one entry per row, so the index of a stat is the same in all of
        // them.
        float y = -196 - float(i) * 52;
        auto& name = theme::label(engine, std::string("Stat") + std::to_string(i), statNames[i], theme::type::caption,
                                  theme::color::inkSoft, TextAnchor::MiddleLeft, true);
        ui::rectOf(name.object()).setAnchor({0, 1}, {200, 24}, {28, y});
        auto& value = theme::label(engine, std::string("Value") + std::to_string(i), "", theme::type::caption,
                                   theme::color::ink, TextAnchor::MiddleRight, true);
        ui::rectOf(value.object()).setAnchor({1, 1}, {200, 24}, {-28, y});
        stats.FinalValues.push_back(Ref<Text>(value));
        auto& track = theme::panel(engine, std::string("Track") + std::to_string(i), {0.5f, 1}, {444, 14}, {0, y - 26},
                                   Color::hex(0xe6e2d8));
        track.outlineWidth = 0;
        track.cornerRadius = 7;
        track.raycastTarget = false;
        auto bar = [&](const char* nm, Color c) -> Image& {
            // Each fill is as large as the track, so a fillAmount of 1 is the full bar.
            auto& f = theme::panel(track.object(), nm, {0.5f, 0.5f}, {444, 14}, {0, 0}, c);
            f.outlineWidth = 0;
            f.cornerRadius = 7;
            f.raycastTarget = false;
            f.type = Image::Type::Filled;
            f.fillMethod = Image::FillMethod::Horizontal;
            f.fillAmount = 0;
            return f;
        };
        // The order of creation is the order of drawing: the current value covers the next one,
        // which covers the potential. Only what a longer bar adds beyond a shorter one stays
        // visible.
        stats.FinalFillamountUpgradePotential.push_back(Ref<Image>(bar("Potential", Color::hex(0xd5cfc2))));
        stats.FinalFillamountUpgrade.push_back(Ref<Image>(bar("Next", theme::color::go)));
        stats.FinalFillamount.push_back(Ref<Image>(bar("Current", theme::color::sky)));
        auto& inc = theme::label(engine, std::string("Increase") + std::to_string(i), "", theme::type::caption,
                                 theme::color::go, TextAnchor::MiddleRight, true);
        ui::rectOf(inc.object()).setAnchor({1, 1}, {80, 24}, {-236, y});
        inc.object().setActive(false);
        stats.UpgradeAmount.push_back(Ref<Text>(inc));
    }
    auto& cur =
        theme::label(engine, "CurrentLevel", "", theme::type::body, theme::color::ink, TextAnchor::MiddleLeft, true);
    ui::rectOf(cur.object()).setAnchor({0, 0}, {140, 40}, {28, 100});
    stats.CurrentLvl = Ref<Text>(cur);
    auto& next =
        theme::label(engine, "NextLevel", "", theme::type::body, theme::color::go, TextAnchor::MiddleLeft, true);
    ui::rectOf(next.object()).setAnchor({0, 0}, {140, 40}, {150, 100});
    stats.NextLvl = Ref<Text>(next);
    // What the next level brings reads as a step up: an arrow to it, and its points as a gain; both hide
    // with the next level at the top.
    auto& arrow = theme::label(next.object(), "Arrow", "\u2192", theme::type::body, theme::color::go,
                               TextAnchor::MiddleCenter, true);
    ui::rectOf(arrow.object()).setAnchor({0, 0.5f}, {30, 40}, {-40, 0});
    // The plus and the number share this holder, so one switch hides both. The number starts 16
    // from the left, which leaves the space before it to the plus.
    Object& pointsHolder = ui::node("Points", engine);
    ui::rectOf(pointsHolder).setAnchor({0, 0}, {90, 40}, {262, 100});
    auto& points =
        theme::label(pointsHolder, "Value", "", theme::type::body, theme::color::go, TextAnchor::MiddleLeft, true);
    ui::rectOf(points.object()).stretch(16, 0, 0, 0);
    stats.UpgradePoints = Ref<Text>(points);
    auto& plus =
        theme::label(pointsHolder, "Plus", "+", theme::type::body, theme::color::go, TextAnchor::MiddleLeft, true);
    ui::rectOf(plus.object()).stretch(0, 0, 72, 0);
    auto& walletCoin = theme::panel(engine, "WalletCoin", {0, 0}, {26, 26}, {22, 43}, theme::color::accent);
    walletCoin.cornerRadius = 15;
    walletCoin.outlineColor = theme::color::accentDark;
    walletCoin.raycastTarget = false;
    auto& wallet =
        theme::label(engine, "Wallet", "", theme::type::body, theme::color::ink, TextAnchor::MiddleLeft, true);
    ui::rectOf(wallet.object()).setAnchor({0, 0}, {84, 36}, {54, 38});
    wallet.object().add<WalletLabel>();
    auto& buy = theme::button(engine, "BuyUpgrade", "", {0.5f, 0}, {240, 64}, {20, 24}, ButtonStyle::Primary);
    // A coin of a brighter gold, ringed dark, so that it reads as a coin on the yellow button.
    auto& buyCoin = theme::panel(buy.object(), "Coin", {0, 0.5f}, {30, 30}, {26, 0}, Color::hex(0xffe08a));
    buyCoin.cornerRadius = 15;
    buyCoin.outlineColor = Color::hex(0x9a6200);
    buyCoin.outlineWidth = 3;
    buyCoin.raycastTarget = false;
    auto& cost =
        theme::label(buy.object(), "Cost", "", theme::type::heading, theme::color::ink, TextAnchor::MiddleCenter, true);
    ui::rectOf(cost.object()).stretch(60, 4, 16, 4);
    buy.onClick.add(&stats, &vehicleStatsUI::BuyLevelUpgrade);
    stats.UpgradeButton = buy.objectRef();
    stats.UpgradeCost = Ref<Text>(cost);
    // The message that the upgrade costs more than the wallet holds, which hides itself: beside the card, level
    // with the price, over the showroom's floor, where it covers none of the card's rows.
    constexpr Vec2 kNoteSize{400, 64};
    // The middle of the BUY button, measured from the screen's middle: the card's bottom is at -20
    // - 300 = -320, the button starts 24 above it and is 64 high, which gives -264.
    const float noteY = kCardOffset.y - kCardSize.y * 0.5f + 24 + 32;
    menu.notEnoughCoinsPanel = theme::notice(screen, "NotEnoughCoins", "Not enough coins", {1, 0.5f}, kNoteSize,
                                             {kCardOffset.x - kCardSize.x - 16, noteY})
                                   .ref();
    // Opening the page shows the vehicle on show, with the next level's preview.
    Ref<vehicleStatsUI> sr(stats);
    // The page is already switched off at this point, so the call is in place before it is first
    // shown.
    engine.add<OnEnableCall>().call = [sr] {
        if (auto* s = sr.tryGet()) s->showOnDisplay();
    };

    // Back: an unapplied paint asks first.
    auto& back =
        quiet(theme::button(card.object(), "CustomiseBack", "BACK", {1, 1}, {140, 50}, {-20, -14}, ButtonStyle::Ghost));
    back.key = input::Key::Escape;
    Ref<MenuManager> mr(menu);
    // Shared by BACK, SAVE and DISCARD, so that all three return to the same place: which one
    // depends on how the garage was entered, and that is read at the click.
    auto leave = [pr] {
        if (auto* p = pr.tryGet()) {
            if (p->OtherWorldGarage)
                p->backBtnAfterMode();
            else
                p->BackToVehicleSelection();
        }
    };
    back.onClick.add([pr, leave] {
        auto* p = pr.tryGet();
        if (!p) return;
        // QuitPanel comes first because it may put up the question. Only if none is showing does
        // the screen close; otherwise SAVE or DISCARD does the leaving.
        p->QuitPanel();
        if (!(p->SaveChanges && p->SaveChanges->activeSelf())) leave();
    });

    // The save-changes question.
    Object& ask = ui::node("SaveChanges", screen);
    ui::rectOf(ask).stretch();
    auto& askCard = theme::dimmedCard(ask, {560, 260});
    auto& askText = theme::label(askCard.object(), "Text", "Keep the new paint?", theme::type::heading,
                                 theme::color::ink, TextAnchor::MiddleCenter, true);
    ui::rectOf(askText.object()).setAnchor({0.5f, 1}, {520, 80}, {0, -30});
    auto& keep =
        theme::button(askCard.object(), "KeepPaint", "SAVE", {1, 0}, {220, 64}, {-30, 30}, ButtonStyle::Confirm);
    auto& discard =
        theme::button(askCard.object(), "DiscardPaint", "DISCARD", {0, 0}, {220, 64}, {30, 30}, ButtonStyle::Secondary);
    // Going back from the question leaves without the new paint, as the back key does everywhere else: the
    // covered BACK behind it would only ask again.
    discard.key = input::Key::Escape;
    Ref<Object> askRef = ask.ref();
    keep.onClick.add([pr, askRef, leave] {
        if (auto* p = pr.tryGet()) {
            // Category 0 is the paint. Setting it first makes apply act on the paint, whichever
            // tab was open when BACK was pressed.
            p->customizationVlaue = 0;
            p->apply();
        }
        // The question must be closed as well as the screen: left on, it would be up at the next
        // visit, and BACK would take it for a new one and stay.
        if (askRef) askRef->setActive(false);
        leave();
    });
    discard.onClick.add([pr, askRef, leave] {
        if (auto* p = pr.tryGet()) p->defaultSettings();
        if (askRef) askRef->setActive(false);
        leave();
    });
    ask.setActive(false);
    panel.SaveChanges = ask.ref();
    // Switched off only after everything in it is built and handed over; the references stay good
    // while it is hidden.
    screen.setActive(false);

    // The vehicle-selection screen's customise button.
    auto& customise =
        theme::button(select, "Customise", "CUSTOMISE", {1, 0}, {260, 72}, {-48, 260}, ButtonStyle::Secondary);
    Ref<Object> selectRef = select.ref(), screenRef = screen.ref();
    // Swaps the screens and resets the pages first, then opens the paint category, so each visit
    // starts there and not where the last one ended.
    customise.onClick.add([pr, selectRef, screenRef, optionsRef, engineRef] {
        auto* p = pr.tryGet();
        if (!p) return;
        if (selectRef) selectRef->setActive(false);
        if (screenRef) screenRef->setActive(true);
        if (engineRef) engineRef->setActive(false);
        if (optionsRef) optionsRef->setActive(true);
        p->BackBtninCustomization();
        p->StartCustomizations(0);
        p->ApplyButtonListeners();
        p->HighlightButton();
    });
    panel.customizeButton = customise.objectRef();
}

}  // namespace hy::content::scenes::garage
