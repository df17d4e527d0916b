// The gameplay scene: the hub, its HUD and screens, the on-foot character and its camera, and the driving
// camera. The hub loads the mode's scene and the city on top of it.
#include <cstring>

#include "content/models/people/People.h"
#include "content/models/people/Wardrobe.h"
#include "content/scenes/Scenes.h"
#include "content/screens/EquipmentHud.h"
#include "content/screens/GameplayHud.h"
#include "content/screens/GarbageHud.h"
#include "content/screens/Theme.h"
#include "content/screens/TransporterHud.h"
#include "content/world/District.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Stick.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/character/CharacterCustomization.h"
#include "game/character/OnFootHelpers.h"
#include "game/levels/GameManager.h"
#include "game/levels/Keys.h"
#include "game/levels/helpers/UiAnimation.h"
#include "game/navigation/NavigatorPlayer.h"
#include "game/vehicles/DriveVehicle.h"
#include "game/vehicles/GameControl.h"
#include "game/vehicles/RigRecovery.h"
#include "game/vehicles/controllers/SmoothFollow.h"
#include "kits/camera/CameraBrain.h"
#include "kits/vehicle/DrivingCamera.h"
#include "kits/vehicle/Skidmarks.h"
#include "kits/walker/CharacterMotor.h"
#include "kits/walker/FollowCamera.h"
#include "kits/walker/PlayerWalkInput.h"

namespace hy::content::scenes {

namespace {

using theme::ButtonStyle;

/// Feeds the on-screen stick into the walking controls each frame, and shows the walking keys on its knob.
class StickToWalker : public Component {
public:
    Ref<Stick> stick;
    Ref<walker::PlayerWalkInput> walk;

protected:
    void onUpdate() override {
        if (!stick) return;
        stick->showDirection(walker::PlayerWalkInput::keyDirection());
        if (walk) walk->stick = stick->value();
    }
    void onDisable() override {
        if (walk) walk->stick = Vec2(0);
    }
};

/// Turns the on-foot camera by the look axes that drags across the screen fill, once for each drag event.
class LookAxesToCamera : public Component {
public:
    Ref<CharacterCameraScript> area;
    Ref<walker::FollowCamera> camera;
    /// Degrees of view turned per axis unit (the area gives one unit per five pixels).
    float degreesPerUnit = 1.5f;

protected:
    void onUpdate() override {
        if (!area || !camera || area->dragEvents == seen_) return;
        seen_ = area->dragEvents;
        const Vec2 axes{VirtualAxis::read(area->HorizontalAxis.name), VirtualAxis::read(area->VerticalAxis.name)};
        if (camera->lookSensitivity > 0) camera->look(axes * degreesPerUnit / camera->lookSensitivity);
    }

private:
    int seen_ = 0;
};

/// A soft dark patch on the ground under the walker: the sun's shadow map is too coarse to join a person's
/// shadow to their feet, and without it the walker seems to hover. It fades out while the walker is in
/// the air, and while the body is handed to a vehicle (getting in, seated, climbing out).
class FeetShadow : public Component {
public:
    Ref<Object> walker;
    float strength = 0.42f;  ///< alpha at the middle, standing on the ground

    static MeshPtr disc() {
        static MeshPtr m = [] {
            auto mesh = std::make_shared<Mesh>();
            mesh->name = "Feet shadow";
            constexpr int n = 20;
            mesh->positions.push_back({0, 0, 0});
            mesh->colors.push_back(Color(0, 0, 0, 1));
            for (auto [r, a] : {std::pair{0.2f, 0.85f}, std::pair{0.42f, 0.f}})
                for (int i = 0; i < n; ++i) {
                    const float t = float(i) / n * 2 * kPi;
                    mesh->positions.push_back({std::cos(t) * r, 0, std::sin(t) * r * 0.8f});
                    mesh->colors.push_back(Color(0, 0, 0, a));
                }
            for (size_t i = 0; i < mesh->positions.size(); ++i) {
                mesh->normals.push_back({0, 1, 0});
                mesh->uv.push_back({0.5f, 0.5f});
            }
            for (uint32_t i = 0; i < n; ++i) {
                const uint32_t a = 1 + i, b = 1 + (i + 1) % n, c = 1 + n + i, d = 1 + n + (i + 1) % n;
                mesh->indices.insert(mesh->indices.end(), {0u, b, a, a, b, d, a, d, c});
            }
            mesh->recalculateBounds();
            return mesh;
        }();
        return m;
    }

protected:
    void onCreate() override {
        auto& r = object().add<MeshRenderer>();
        r.mesh = disc();
        auto mat = Material::create("Feet shadow", ShaderKind::Particles);
        mat->doubleSided = true;
        r.setMaterial(mat);
        r.castShadows = false;
        r.receiveShadows = false;
        renderer_ = Ref<MeshRenderer>(r);
    }
    void onLateUpdate() override {
        if (!renderer_) return;
        float want = 0;
        Vec3 at{0}, normal{0, 1, 0};
        if (walker && walker->activeInHierarchy()) {
            auto body = walker->get<Rigidbody>();
            const Vec3 feet = walker->transform().position();
            if (body && !body->isKinematic && groundUnder(feet)) {
                const float height = std::max(0.f, feet.y - ground_.point.y);
                want = strength * clamp01(1 - height / 1.2f);
                at = ground_.point + ground_.normal * 0.02f;
                normal = ground_.normal;
                heading_ = walker->transform().eulerAngles().y;
            }
        }
        shown_ += (want - shown_) * clamp01(time::deltaTime() * 8);
        renderer_->setEnabled(shown_ > 0.01f);
        if (shown_ <= 0.01f) return;
        if (want > 0) {
            const Vec3 tiltAxis = glm::cross(axis::up, normal);
            const Quat tilt = glm::length(tiltAxis) > 1e-4f
                                  ? angleAxis(std::acos(std::clamp(normal.y, -1.f, 1.f)) * kRad2Deg, tiltAxis)
                                  : identityQuat();
            transform().setPose(at, tilt * euler(0, heading_, 0));
        }
        if (auto m = renderer_->material()) m->setColor(Color(1, 1, 1, shown_));
    }

private:
    /// The ground below the feet into `ground_`, cast again only when the feet or what lies below them moved.
    bool groundUnder(Vec3 feet) {
        const Vec3 from = feet + Vec3(0, 0.3f, 0), to = from + Vec3(0, -2.5f, 0), margin(0.01f);
        if (!memo_.changed(glm::min(from, to) - margin, glm::max(from, to) + margin) &&
            std::memcmp(&feet, &castFrom_, sizeof feet) == 0)
            return found_;
        castFrom_ = feet;
        found_ = physics::raycast(from, {0, -1, 0}, ground_, 2.5f, physics::DefaultRaycastLayers,
                                  QueryTriggerInteraction::Ignore);
        return found_;
    }

    Ref<MeshRenderer> renderer_;
    float shown_ = 0;
    float heading_ = 0;
    physics::QueryMemo memo_;
    Vec3 castFrom_{0};
    RaycastHit ground_;
    bool found_ = false;
};

/// Hides its object a while after each time it is shown (toasts that nobody else hides).
class HideAfter : public Component {
public:
    float seconds = 2;

protected:
    void onEnable() override {
        cancelInvoke(&HideAfter::hide);
        invoke(&HideAfter::hide, seconds);
    }

private:
    void hide() { object().setActive(false); }
};

/// The bodies the hub dresses the character in, by gender: the customisable bodies, named as the saved
/// character so that they put on the player's saved look, hair and clothes included. Each body and its
/// wardrobe is made when first dressed, so that a level pays only for the player's own.
void registerBodies() {
    resources::addLazyTemplate("Male_Combined_HP Variant", [] { return people::customisableTemplate(true); });
    resources::addLazyTemplate("Female_Combined_HP Variant", [] { return people::customisableTemplate(false); });
}

Object& camera(const std::string& name, Object& root, float far) {
    Object& o = Object::create(name, &root);
    o.tag = "MainCamera";
    auto& c = o.add<Camera>();
    c.fieldOfView = 60;
    c.nearClipPlane = 0.2f;
    c.farClipPlane = far;
    return o;
}

/// The walking controls: a stick at the bottom left, crouch and jump above the get-in button.
void walkingControls(GameManager& hub, walker::PlayerWalkInput& walk, walker::FollowCamera& follow) {
    Object& controls = *hub.charControls;
    // Under every other control: a drag anywhere else on the screen looks round.
    Object& look = ui::node("LookArea", controls);
    ui::rectOf(look).stretch();
    look.setAsFirstSibling();
    look.add<Image>().color = Color(0, 0, 0, 0);
    auto& area = look.add<CharacterCameraScript>();
    look.addWith<LookAxesToCamera>([&](LookAxesToCamera& l) {
        l.area = Ref<CharacterCameraScript>(area);
        l.camera = Ref<walker::FollowCamera>(follow);
    });
    // The walking controls stand on a dark veil, so that their white marks read over bright pavement.
    const Color veil(0.08f, 0.11f, 0.18f, 0.45f);
    auto onVeil = [veil](Button& b) {
        if (auto img = b.object().get<Image>()) {
            img->color = veil;
            img->outlineColor = Color(1, 1, 1, 0.5f);
        }
    };
    auto& base = theme::panel(controls, "WalkStick", {0, 0}, {230, 230}, {40, 40}, veil);
    base.cornerRadius = 115;
    base.outlineWidth = 3;
    base.outlineColor = Color(1, 1, 1, 0.5f);
    auto& knob = theme::panel(base.object(), "Knob", {0.5f, 0.5f}, {96, 96}, {0, 0}, Color(1, 1, 1, 0.85f));
    knob.cornerRadius = 48;
    knob.raycastTarget = false;
    auto& stick = base.object().addWith<Stick>([&](Stick& s) {
        s.handle = knob.object().get<RectTransform>();
        s.range = 70;
        s.keyCap = "WASD";
    });
    Object& feeder = Object::create("StickToWalker", &controls);
    feeder.addWith<StickToWalker>([&](StickToWalker& f) {
        f.stick = Ref<Stick>(stick);
        f.walk = Ref<walker::PlayerWalkInput>(walk);
    });

    auto& crouch = theme::button(controls, "Crouch", "CROUCH", {1, 0}, {150, 64}, {-40, 40}, ButtonStyle::Ghost);
    onVeil(crouch);
    crouch.object().add<EventTrigger>().key = input::Key::C;
    hub.crouch = crouch.object().ref();
    auto& jump = theme::button(controls, "Jump", "JUMP", {1, 0}, {150, 64}, {-206, 40}, ButtonStyle::Ghost);
    onVeil(jump);
    jump.key = input::Key::Space;
    Ref<walker::PlayerWalkInput> w(walk);
    jump.onClick.add([w] {
        if (w) w->jump = true;
    });
    // A jab and a cross, and a front kick, for the fun of it. The punch is on Q: F gets in at a door.
    Ref<Object> who = hub.character;
    for (auto [name, text, trigger, key, x] :
         {std::tuple{"Punch", "PUNCH", people::params::Punch, input::Key::Q, -206.f},
          std::tuple{"Kick", "KICK", people::params::Kick, input::Key::G, -40.f}}) {
        auto& b = theme::button(controls, name, text, {1, 0}, {150, 64}, {x, 116}, ButtonStyle::Ghost);
        onVeil(b);
        b.key = key;
        std::string t = trigger;
        b.onClick.add([who, t] {
            if (who)
                if (auto a = who->get<Animator>()) a->setTrigger(t);
        });
    }
    // The get-in button shows only while the character stands at a door handle.
    if (hub.GetinButton) hub.GetinButton->setActive(false);
}

/// Hints the level's places show: backing up to a trailer, and facing the wrong way in a bay.
void hints(GameManager& hub) {
    Object& main = *hub.MainCanvas;
    auto hint = [&](const std::string& name, const std::string& text, Color face) -> Object& {
        auto& p = theme::panel(main, name, {0.5f, 1}, {520, 60}, {0, -160}, face);
        p.raycastTarget = false;
        theme::label(p.object(), "Text", text, theme::type::body, theme::color::white, TextAnchor::MiddleCenter, true);
        p.object().setActive(false);
        return p.object();
    };
    hub.reverseTrailerAttachAnim =
        hint("ReverseTrailerHint", "Back up slowly under the trailer", Color(0.08f, 0.11f, 0.18f, 0.8f)).ref();
    hub.ReverseTruck =
        hint("ReverseTruck", "Wrong way round: turn and park facing the arrow", theme::color::stop).ref();
}

void build(SceneBuild& sb) {
    (void)sb;
    // The town is worked out on other threads from here on, while the hub is made and starts. After a restart
    // the old town is still there until this scene is: the new one is started once it has gone.
    if (GameManager::cityAhead && GameManager::playsInCity() && !hy::scenes::byName(SceneNames::City))
        GameManager::cityAhead();
    registerBodies();
    Object& root = Object::create("GamePlay");

    Object& hubObj = Object::create("GameManager", &root);
    auto& hub = hubObj.add<GameManager>();
    // A rig wedged, overturned or astray is put back on the road; the map and a margin round it are the world,
    // and a rig driven off the quay into the harbour is out of it.
    hubObj.addWith<RigRecovery>([](RigRecovery& r) {
        static const world::District town = world::city();
        const Bounds& map = town.area;
        r.playArea = Bounds{map.center, map.extents + Vec3(25, 100, 25)};
        if (town.waterSpan.y > town.waterSpan.x)
            r.lostIn.push_back(Bounds::fromMinMax({town.waterSpan.x, map.min().y - 100, map.min().z - 100},
                                                  {town.waterSpan.y, town.waterLevel - 0.5f, town.waterEdge}));
    });

    buildGameplayHud(hub, root);
    buildEquipmentHud(hub);
    buildTransporterHud(hub);
    buildGarbageHud(hub);
    auto& control = hub.MainCanvas->addWith<GameControl>([&](GameControl& g) {
        g.controlMode = ControlMode::touch;
        g.getInVehicle = hub.GetinButton;
        g.getOutVehicle = hub.GetoutButton;
    });
    (void)control;

    // The driving camera: follows whichever vehicle is the player's.
    Object& truckCam = camera("TruckCamera", root, 330);
    hub.truckCamera = truckCam.ref();
    hub.cameraComponent = truckCam.get<Camera>();
    hub.vktCamera = Ref<vehicle::DrivingCamera>(truckCam.addWith<vehicle::DrivingCamera>([](vehicle::DrivingCamera& c) {
        c.tpsDistance = 9;
        c.tpsHeight = 3.2f;
        c.tpsPitchAngle = 10;
    }));
    // A crash jolts the view: laid over the pose the driving camera has just given it.
    truckCam.addWith<CameraShakeEffect>([](CameraShakeEffect& s) {
        s.shakeDuration = 0.45f;
        s.shakeIntensity = 0.22f;
        s.shakeVibrato = 18;
        s.fovShakeAmount = 3;
        s.fovShakeDuration = 0.2f;
        s.shakeCooldown = 0.6f;
    });
    // Framing a load while it is worked (a forklift setting a pallet down); off while driving.
    truckCam.addWith<SmoothFollow>([](SmoothFollow& f) {
        f.rotationDamping = 2.5f;
        f.heightDamping = 2;
        f.setEnabled(false);
    });
    truckCam.setActive(false);

    // Every mode drives here: the marks that sliding tyres leave on the road.
    Object::create("Skidmarks", &root).add<vehicle::Skidmarks>();

    // The on-foot character: the hub dresses it in the saved body at the first frame.
    const bool woman = prefs::getInt(PrefKeys::GenderSelected) == 2;
    Object& ch = Object::create("Character", &root);
    ch.tag = "character";
    ch.addWith<Animator>(
        [&](Animator& a) { a.controller = woman ? people::womanController() : people::manController(); });
    auto& motor = ch.add<walker::CharacterMotor>();
    auto& walk = ch.addWith<walker::PlayerWalkInput>(
        [&](walker::PlayerWalkInput& w) { w.motor = Ref<walker::CharacterMotor>(motor); });
    ch.add<DriveVehicle>();
    ch.add<Tormund::Wayline::NavigatorPlayer>();
    hub.character = ch.ref();
    Object::create("FeetShadow", &root).addWith<FeetShadow>([&](FeetShadow& f) { f.walker = ch.ref(); });

    Object& charCam = camera("CharacterCamera", root, 330);
    auto& follow = charCam.addWith<walker::FollowCamera>([&](walker::FollowCamera& f) {
        f.target = ch.ref();
        f.distance = 4.5f;
        f.pitch = 14;
    });
    walk.camera = Ref<walker::FollowCamera>(follow);
    hub.charCamera = charCam.ref();
    charCam.setActive(false);

    // The get-in hint of a first level turns the view from the walker over to the vehicle and back: a camera
    // that blends between two views, both set off from where the walking camera stands.
    Object& focusCam = camera("FocusCamera", root, 330);
    focusCam.addWith<cam::CameraBrain>([](cam::CameraBrain& b) { b.blendTime = 1.2f; });
    focusCam.setActive(false);
    hub.FocusCameraLensvane = focusCam.ref();
    for (int i = 0; i < 2; ++i) {
        Object& view = Object::create(i == 0 ? "FocusOnWalker" : "FocusOnVehicle", &root);
        view.addWith<cam::VirtualCamera>([&](cam::VirtualCamera& v) {
            v.priority = 10 + i;
            v.lookAtOffset = i == 0 ? Vec3(0, 1.2f, 0) : Vec3(0, 1.5f, 0);
            v.aimDamping = 0.2f;
        });
        view.setActive(false);
        (i == 0 ? hub.FocusCameraVirtual1 : hub.FocusCameraVirtual2) = view.ref();
    }

    walkingControls(hub, walk, follow);
    hints(hub);
    if (hub.smallWinUI) hub.smallWinUI->addWith<HideAfter>([](HideAfter& h) { h.seconds = 2.5f; });
}

}  // namespace

void registerGamePlay() { hy::scenes::add("GamePlay", index::GamePlay, build); }

}  // namespace hy::content::scenes
