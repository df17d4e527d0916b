#include "content/levels/CargoVehicles.h"

#include "content/models/kit/MeshBuilder.h"
#include "content/models/kit/Shapes.h"
#include "content/models/vehicles/Trailers.h"
#include "content/models/vehicles/VehicleAssembly.h"
#include "content/vehicles/PlayerVehicles.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Time.h"
#include "game/levels/Keys.h"
#include "game/levels/cargo/AttachTrailer.h"
#include "game/vehicles/TruckController.h"
#include "game/vehicles/controllers/CameraAdjust.h"
#include "kits/vehicle/CarController.h"
#include "kits/vehicle/Trailer.h"
#include "kits/vehicle/Tunings.h"

namespace hy::content::cargo {

namespace {

/// Remembers where a waiting trailer stood when a hook-up hid it, so that the tractor's own trailer can take
/// its place instead of jumping straight behind the tractor.
class ParkedTrailer : public Component {
public:
    static inline Quat lastRotation{1, 0, 0, 0};
    static inline double lastHiddenAt = -1;

protected:
    void onDisable() override {
        lastRotation = transform().rotation();
        lastHiddenAt = time::time();
    }
};

/// On a tractor's own trailer: couples it to the tractor whenever it is shown.
class CoupleOnShow : public Component {
public:
    Ref<vehicle::CarController> tractor;

protected:
    // Goes with its tractor when a scene hides it (a finish cut-scene shows a model instead).
    void onUpdate() override {
        if (tractor && !tractor->object().activeInHierarchy()) object().setActive(false);
    }
    void onEnable() override {
        // Made as the tractor's child so that it comes and goes with it; it drives as a body of its own.
        if (object().parentPtr()) object().setParent(nullptr, true);
        auto trailer = object().get<vehicle::Trailer>();
        if (!tractor || !trailer) return;
        const bool fromParked = ParkedTrailer::lastHiddenAt >= 0 && time::time() - ParkedTrailer::lastHiddenAt < 0.5;
        if (!fromParked) {
            trailer->attach(*tractor, true);
            return;
        }
        // Turn the trailer as the waiting one stood, about the tractor's hitch.
        trailer->placeOnHitch(tractor->transform().transformPoint(tractor->hitchPoint), ParkedTrailer::lastRotation);
        ParkedTrailer::lastHiddenAt = -1;
        trailer->attach(*tractor, false);
    }
};

/// Couples a second trailer to the first one's fifth wheel whenever it is shown, lined up behind it.
class CoupleBehind : public Component {
public:
    Ref<vehicle::Trailer> lead;
    Vec3 leadHitch{0};

protected:
    void onUpdate() override {
        if (lead && !lead->object().activeInHierarchy()) object().setActive(false);
    }
    void onEnable() override {
        if (object().parentPtr()) object().setParent(nullptr, true);
        auto trailer = object().get<vehicle::Trailer>();
        if (!lead || !trailer || !lead->body() || !trailer->body()) return;
        trailer->placeOnHitch(lead->transform().transformPoint(leadHitch), lead->transform().rotation(),
                              lead->body()->velocity());
        if (joint_) Object::destroy(joint_.get());
        joint_ =
            Ref<ConfigurableJoint>(&vehicle::addHitchJoint(object(), lead->body(), trailer->attachPoint, leadHitch));
        if (trailer->legs) trailer->legs->setActive(false);
        // It is coupled to a trailer, not to a tractor: it rolls free and the tractor and lead brake the rig.
        trailer->parkingBrakeTorque = 0;
    }

private:
    Ref<ConfigurableJoint> joint_;
};

const models::VehicleModel& boxModel() {
    static const models::VehicleModel m = models::makeBoxTrailer();
    return m;
}

const models::VehicleModel& tankModel() {
    static const models::VehicleModel m = models::makeTankTrailer({palette::paintSilver, palette::paintBlue});
    return m;
}

const std::vector<models::VehicleModel>& doubleModels() {
    static const std::vector<models::VehicleModel> m =
        models::makeDoubleTrailer({palette::paintWhite, palette::paintRed});
    return m;
}

const models::VehicleModel& modelOf(TrailerKind kind, Color paint) {
    if (kind == TrailerKind::Tank) return tankModel();
    if (paint == palette::paintWhite) return boxModel();
    static std::vector<std::pair<uint32_t, models::VehicleModel>> painted;
    const uint32_t key = uint32_t(paint.r * 255) << 16 | uint32_t(paint.g * 255) << 8 | uint32_t(paint.b * 255);
    for (auto& [k, m] : painted)
        if (k == key) return m;
    models::TrailerStyle style;
    style.paint = paint;
    painted.emplace_back(key, models::makeBoxTrailer(style));
    return painted.back().second;
}

/// A drivable trailer on `root`: the model, its body, wheels, legs and the trailer component.
vehicle::Trailer& buildTrailer(Object& root, const models::VehicleModel& m) {
    const vehicle::VehicleTuning t = vehicle::tunings::semiTrailer();
    models::assembleVehicle(m, &root);
    addVehicleBody(root, m, t);
    std::vector<Ref<WheelCollider>> wheels;
    for (auto& w : m.wheels) {
        auto& wc = hangWheel(root, w, t);
        vehicle::applyWheelTuning(t, wc, false);
        wc.radius = w.radius;
        wheels.push_back(Ref<WheelCollider>(wc));
    }
    // The landing legs carry the front while the trailer stands alone.
    Object& legs = Object::create("Legs", &root);
    const Vec3 pin = m.anchorPosition(models::anchorName::KingPin);
    legs.transform().setLocalPosition({0, 0.35f, pin.z - 2.0f});
    legs.addWith<BoxCollider>([](BoxCollider& b) { b.size = {2.0f, 0.7f, 0.4f}; });
    auto& tr = root.addWith<vehicle::Trailer>([&](vehicle::Trailer& x) {
        x.attachPoint = pin;
        x.wheels = wheels;
        x.legs = legs.ref();
    });
    vehicle::applyTuning(t, tr);
    return tr;
}

/// A ring of glowing chevrons on the ground: the mark of where to back the tractor.
Object& couplingMarker(Object& parent) {
    models::MeshBuilder b;
    b.color = Color::hex(0xffc83a);
    for (int i = 0; i < 3; ++i) {
        const float z = -1.2f - float(i) * 1.1f;
        for (float s : {-1.f, 1.f}) {
            models::TransformScope t(b, models::trs({s * 0.42f, 0, z}, euler(0, -s * 35, 0)));
            models::box(b, {0, 0.02f, 0}, {0.9f, 0.04f, 0.25f});
        }
    }
    Object& o = Object::create("Marker", &parent);
    auto& r = o.add<MeshRenderer>();
    r.mesh = b.build("CouplingMarker");
    r.setSharedMaterial(Material::createGlow("CouplingMarker", Color(1.0f, 0.75f, 0.2f, 1)));
    return o;
}

}  // namespace

Vec3 trailerKingPin(TrailerKind kind) {
    return modelOf(kind, palette::paintWhite).anchorPosition(models::anchorName::KingPin);
}

namespace {
/// The tractor with its coupling and its own trailer(s) waiting hidden behind it.
void buildRig(Object& root, TrailerKind kind) {
    {
        playerTractorTemplate()->builder()(root);
        auto car = root.get<vehicle::CarController>();

        // The fifth wheel's trigger: generous, so that backing roughly under the king pin hooks up.
        Object& hitch = Object::create("HitchTrigger", &root);
        hitch.transform().setLocalPosition(car ? car->hitchPoint : Vec3(0, 1.27f, -1.65f));
        hitch.addWith<BoxCollider>([](BoxCollider& b) {
            b.isTrigger = true;
            b.size = {1.4f, 1.0f, 1.6f};
        });
        hitch.add<AttachTrailer>();

        // Pulling its trailer, the view rides high and looks down more steeply than behind a lone tractor, so
        // that the road a truck's length ahead of the cab shows over the trailer's roof and the cab's.
        if (auto c = root.get<CameraAdjust>()) {
            c->distance2 = 17;
            c->height2 = 9.5f;
            c->pitchAngle2 = 17;
        }

        // The tractor's own trailer waits hidden behind it until a level shows it.
        Object& own = Object::create("OwnTrailer", &root);
        const models::VehicleModel& lead =
            kind == TrailerKind::Double ? doubleModels()[0] : modelOf(kind, palette::paintWhite);
        auto& trailer = buildTrailer(own, lead);
        if (car) own.transform().setLocalPosition(car->hitchPoint - trailer.attachPoint);
        own.addWith<CoupleOnShow>([&](CoupleOnShow& c) { c.tractor = car; });
        own.setActive(false);
        auto tc = root.get<TruckController>();
        if (tc) tc->Trailer = own.ref();
        if (kind == TrailerKind::Double) {
            // The second trailer hangs on the lead's own fifth wheel.
            Object& second = Object::create("OwnTrailer2", &root);
            auto& tr2 = buildTrailer(second, doubleModels()[1]);
            const Vec3 leadHitch = lead.anchorPosition(models::anchorName::Hitch);
            second.transform().setLocalPosition(own.transform().localPosition() + leadHitch - tr2.attachPoint);
            second.addWith<CoupleBehind>([&](CoupleBehind& c) {
                c.lead = Ref<vehicle::Trailer>(trailer);
                c.leadHitch = leadHitch;
            });
            second.setActive(false);
            if (tc) tc->Trailer2 = second.ref();
        }
    }
}
}  // namespace

Ref<Object> tractorWithTrailerTemplate(TrailerKind kind) {
    static Ref<Object> t[3];
    Ref<Object>& slot = t[int(kind)];
    static const char* names[3] = {"CargoTractor", "TankerTractor", "DoubleTractor"};
    if (!slot) slot = makeCopyOnlyTemplate(names[int(kind)], [kind](Object& root) { buildRig(root, kind); });
    return slot;
}

Object& parkedTrailer(Object& parent, Vec3 position, float yaw, Color paint, TrailerKind kind) {
    Object& o = Object::create("ParkedTrailer", &parent);
    o.transform().setPose(position, euler(0, yaw, 0));
    auto& tr = buildTrailer(o, modelOf(kind, paint));
    o.add<ParkedTrailer>();
    Object& coupling = Object::create("Coupling", &o);
    coupling.tag = Tags::AttachTrailerPoint;
    coupling.transform().setLocalPosition(tr.attachPoint);
    // Reaches out ahead of the nose, so that the hitch meets it before the tractor's cab touches the trailer.
    coupling.addWith<BoxCollider>([](BoxCollider& b) {
        b.isTrigger = true;
        b.center = {0, 0, 1.3f};
        b.size = {1.4f, 1.2f, 3.2f};
    });
    coupling.add<AttachTrailer>();
    couplingMarker(coupling);
    return o;
}

}  // namespace hy::content::cargo
