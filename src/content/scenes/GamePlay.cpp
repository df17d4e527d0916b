// The gameplay scene: the hub, its HUD and screens, the on-foot character and its camera, and the driving
// camera. The hub loads the mode's scene and the city on top of it.
#include "content/models/people/People.h"
#include "content/models/people/Wardrobe.h"
#include "content/scenes/Scenes.h"
#include "content/screens/EquipmentHud.h"
#include "content/screens/GameplayHud.h"
#include "content/screens/Theme.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Stick.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/character/CharacterCustomization.h"
#include "game/levels/GameManager.h"
#include "game/levels/Keys.h"
#include "game/navigation/NavigatorPlayer.h"
#include "game/vehicles/DriveVehicle.h"
#include "game/vehicles/GameControl.h"
#include "kits/vehicle/DrivingCamera.h"
#include "kits/walker/CharacterMotor.h"
#include "kits/walker/FollowCamera.h"
#include "kits/walker/PlayerWalkInput.h"

namespace hy::content::scenes {

namespace {

using theme::ButtonStyle;

/// Feeds the on-screen stick into the walking controls each frame.
class StickToWalker : public Component {
public:
    Ref<Stick> stick;
    Ref<walker::PlayerWalkInput> walk;

protected:
    void onUpdate() override {
        if (stick && walk) walk->stick = stick->value();
    }
    void onDisable() override {
        if (walk) walk->stick = Vec2(0);
    }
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
/// character so that they put on the player's saved look, hair and clothes included.
void registerBodies() {
    resources::addTemplate("Male_Combined_HP Variant", people::customisableTemplate(true));
    resources::addTemplate("Female_Combined_HP Variant", people::customisableTemplate(false));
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
void walkingControls(GameManager& hub, walker::PlayerWalkInput& walk) {
    Object& controls = *hub.charControls;
    auto& base = theme::panel(controls, "WalkStick", {0, 0}, {230, 230}, {40, 40}, Color(0.08f, 0.11f, 0.18f, 0.45f));
    base.cornerRadius = 115;
    base.outlineWidth = 3;
    base.outlineColor = Color(1, 1, 1, 0.5f);
    auto& knob = theme::panel(base.object(), "Knob", {0.5f, 0.5f}, {96, 96}, {0, 0}, Color(1, 1, 1, 0.85f));
    knob.cornerRadius = 48;
    knob.raycastTarget = false;
    auto& stick = base.object().addWith<Stick>([&](Stick& s) {
        s.handle = knob.object().get<RectTransform>();
        s.range = 70;
    });
    Object& feeder = Object::create("StickToWalker", &controls);
    feeder.addWith<StickToWalker>([&](StickToWalker& f) {
        f.stick = Ref<Stick>(stick);
        f.walk = Ref<walker::PlayerWalkInput>(walk);
    });

    auto& crouch = theme::button(controls, "Crouch", "CROUCH", {1, 0}, {150, 64}, {-40, 40}, ButtonStyle::Ghost);
    crouch.object().add<EventTrigger>().key = input::Key::C;
    hub.crouch = crouch.object().ref();
    auto& jump = theme::button(controls, "Jump", "JUMP", {1, 0}, {150, 64}, {-206, 40}, ButtonStyle::Ghost);
    jump.key = input::Key::Space;
    Ref<walker::PlayerWalkInput> w(walk);
    jump.onClick.add([w] {
        if (w) w->jump = true;
    });
    // A jab and a cross, and a front kick, for the fun of it.
    Ref<Object> who = hub.character;
    for (auto [name, text, trigger, key, x] :
         {std::tuple{"Punch", "PUNCH", people::params::Punch, input::Key::F, -206.f},
          std::tuple{"Kick", "KICK", people::params::Kick, input::Key::G, -40.f}}) {
        auto& b = theme::button(controls, name, text, {1, 0}, {150, 64}, {x, 116}, ButtonStyle::Ghost);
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
    registerBodies();
    Object& root = Object::create("GamePlay");

    Object& hubObj = Object::create("GameManager", &root);
    auto& hub = hubObj.add<GameManager>();

    buildGameplayHud(hub, root);
    buildEquipmentHud(hub);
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
    truckCam.setActive(false);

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

    Object& charCam = camera("CharacterCamera", root, 330);
    auto& follow = charCam.addWith<walker::FollowCamera>([&](walker::FollowCamera& f) {
        f.target = ch.ref();
        f.distance = 4.5f;
        f.pitch = 14;
    });
    walk.camera = Ref<walker::FollowCamera>(follow);
    hub.charCamera = charCam.ref();
    charCam.setActive(false);

    walkingControls(hub, walk);
    hints(hub);
    if (hub.smallWinUI) hub.smallWinUI->addWith<HideAfter>([](HideAfter& h) { h.seconds = 2.5f; });
}

}  // namespace

void registerGamePlay() { hy::scenes::add("GamePlay", index::GamePlay, build); }

}  // namespace hy::content::scenes
