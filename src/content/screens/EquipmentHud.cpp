#include "content/screens/EquipmentHud.h"

#include "content/levels/LevelKit.h"
#include "content/screens/Theme.h"
#include "content/vehicles/VehicleEffects.h"
#include "engine/input/Keys.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Stick.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/levels/FirstLevelTutorial.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelData.h"
#include "game/levels/excavator/ExcavatorMission.h"
#include "game/levels/fire/Fire.h"
#include "game/levels/fire/WaterCollision.h"
#include "game/levels/fire/fireTruckMission.h"
#include "game/levels/forklift/ForliftMission.h"
#include "game/vehicles/controllers/LifterController.h"
#include "game/vehicles/controllers/MobileCraneController.h"
#include "game/vehicles/controllers/sets/AssignCraneControls.h"
#include "game/vehicles/controllers/sets/AssignExcavatorControls.h"
#include "game/vehicles/controllers/sets/AssignGarbageTruck3Controls.h"
#include "game/vehicles/controllers/sets/AssignMovingCraneControls.h"
#include "game/vehicles/controllers/sets/AssignTowTruck1Controls.h"
#include "game/vehicles/controllers/sets/AssignTowTruck3Controls.h"

namespace hy::content {

namespace {
namespace color = theme::color;
namespace type = theme::type;
using input::Key;
using theme::stretched;

constexpr Color hudFace = Color(0.08f, 0.11f, 0.18f, 0.72f);
constexpr Color holdFace = Color(0.10f, 0.14f, 0.22f, 0.82f);
constexpr Color holdPressed = Color::hex(0xffb627);
constexpr float margin = 24;
constexpr Vec2 holdSize{92, 76};
constexpr float gap = 10;

/// A hold button: a dark rounded face with a glyph and its key in the corner; yellow while held.
Ref<EventTrigger> holdButton(Object& parent, const std::string& name, const std::string& glyph, Key key, Vec2 anchor,
                             Vec2 offset) {
    auto& face = theme::panel(parent, name, anchor, holdSize, offset, holdFace);
    face.outlineColor = Color(1, 1, 1, 0.28f);
    face.outlineWidth = 2;
    auto& g = theme::label(face.object(), "Glyph", glyph, type::heading, color::white, TextAnchor::MiddleCenter, true);
    g.raycastTarget = false;
    auto& trigger = face.object().add<EventTrigger>();
    trigger.key = key;
    Ref<Image> img(&face);
    Ref<Text> glyphText(&g);
    trigger.onPointerDownEvent.add([img, glyphText] {
        if (img) img->color = holdPressed;
        if (glyphText) glyphText->color = color::ink;
    });
    trigger.onPointerUpEvent.add([img, glyphText] {
        if (img) img->color = holdFace;
        if (glyphText) glyphText->color = color::white;
    });
    return Ref<EventTrigger>(&trigger);
}

/// A caption over a pair of buttons, on a dark shadow that keeps it legible over pale pavement and sky.
void caption(Object& parent, const std::string& text, Vec2 anchor, Vec2 offset) {
    auto& t = theme::label(parent, "Caption" + text, text, type::caption, color::white, TextAnchor::MiddleCenter, true);
    t.raycastTarget = false;
    t.shadowColor = Color(0.05f, 0.07f, 0.12f, 0.9f);
    t.shadowOffset = {2, -2};
    ui::rectOf(t.object()).setAnchor(anchor, {2 * holdSize.x + gap, 24}, offset);
}

/// A pair of hold buttons side by side under a caption, anchored bottom right (or bottom left): `at` is the
/// pair's outer bottom corner, measured from the screen's corner.
std::pair<Ref<EventTrigger>, Ref<EventTrigger>> pair(Object& panel, const std::string& name, const std::string& a,
                                                     Key ka, const std::string& b, Key kb, Vec2 at,
                                                     Vec2 anchor = {1, 0}) {
    // From the outer edge inward: the second button, then the first (left to right on either side).
    const float in = anchor.x > 0.5f ? -1.f : 1.f;
    const float firstX = in < 0 ? 1.5f * holdSize.x + gap : 0.5f * holdSize.x;
    const float secondX = in < 0 ? 0.5f * holdSize.x : 1.5f * holdSize.x + gap;
    caption(panel, name, anchor, at + Vec2(in * (holdSize.x + gap * 0.5f), holdSize.y + 40));
    auto first = holdButton(panel, name + "A", a, ka, anchor, at + Vec2(in * firstX, holdSize.y * 0.5f));
    auto second = holdButton(panel, name + "B", b, kb, anchor, at + Vec2(in * secondX, holdSize.y * 0.5f));
    return {first, second};
}

}  // namespace

Object& equipmentPanel(Object& parent, const std::string& name) {
    Object& p = stretched(parent, name);
    p.setActive(false);
    return p;
}

Ref<EventTrigger> captionedHoldButton(Object& group, const std::string& name, const std::string& text,
                                      const std::string& glyph, Key key, float x, float y, bool shown) {
    Ref<EventTrigger> b = holdButton(group, name, glyph, key, {1, 0}, {x, y});
    // High enough over the button that the key's cap on its corner stays clear of the caption's last letters.
    caption(b->object(), text, {0.5f, 1}, {0, 30});
    b->object().setActive(shown);
    return b;
}

namespace {

/// Shows its hint on a level that teaches (one with the first levels' tutorial) until the player has done
/// what it explains for long enough.
class FirstLevelHint : public Component {
public:
    Ref<Object> hint;
    std::function<bool()> doing;
    float needed = 1;  ///< s
    bool waitToBeShown = false;
    bool everyLevel = false;

protected:
    void onUpdate() override {
        if (!hint) return;
        if (finished_) {
            if (hint->activeSelf()) hint->setActive(false);
            return;
        }
        auto level = LevelData::instance;
        const bool teaching =
            level && level->object().activeInHierarchy() && (everyLevel || level->object().has<FirstLevelTutorial>());
        if (!waitToBeShown && hint->activeSelf() != teaching) hint->setActive(teaching);
        if (!teaching || !hint->activeSelf()) return;
        if (doing && doing()) done_ += time::deltaTime();
        if (done_ >= needed) finished_ = true;
    }

private:
    float done_ = 0;
    bool finished_ = false;
};

}  // namespace

Object& firstLevelHint(Object& parent, const std::string& name, const std::string& text, Vec2 anchor, Vec2 offset,
                       float width, std::function<bool()> doing, float seconds, bool waitToBeShown, bool everyLevel) {
    auto& face = theme::panel(parent, name, anchor, {width, 58}, offset, color::accent);
    face.outlineColor = color::accentDark;
    face.outlineWidth = 2;
    face.raycastTarget = false;
    auto& t = theme::label(face.object(), "Text", text, type::caption, color::ink, TextAnchor::MiddleCenter, true);
    t.raycastTarget = false;
    ui::rectOf(t.object()).stretch(12, 4, 12, 4);
    auto& tip =
        theme::label(face.object(), "Pointer", "\u25BC", type::body, color::accentDark, TextAnchor::MiddleCenter);
    tip.raycastTarget = false;
    ui::rectOf(tip.object()).setAnchor({0.5f, 0}, {40, 28}, {0, -12});
    face.object().setActive(false);
    parent.addWith<FirstLevelHint>([&](FirstLevelHint& h) {
        h.hint = face.object().ref();
        h.doing = std::move(doing);
        h.needed = seconds;
        h.waitToBeShown = waitToBeShown;
        h.everyLevel = everyLevel;
    });
    return face.object();
}

namespace {

/// The crane set's buttons in the two bottom corners, so that the middle of the work view stays clear for the
/// hook and its load: swing and boom (or the tower crane's carrier) at the left, hook and reach at the right.
/// Its hint (`workHint`) shows on the levels that teach, or on every level where the crane works (`everyLevel`).
template <class Set>
Object& cranePanel(Object& parent, const std::string& name, bool tower, const char* workHint, bool everyLevel) {
    Object& panel = stretched(parent, name);
    panel.setActive(false);
    const float row = holdSize.y + 56;
    const Vec2 left{0, 0};
    Ref<EventTrigger> up1, down1, up2, down2, up3, down3, up4, down4, swingLeft, swingRight;
    std::tie(swingLeft, swingRight) = pair(panel, "SWING", "\u25C0", Key::A, "\u25B6", Key::D, {margin, margin}, left);
    std::tie(down4, up4) = pair(panel, "HOOK", "\u25B2", Key::R, "\u25BC", Key::F, {-margin, margin});
    if (tower) {
        std::tie(down3, up3) = pair(panel, "TROLLEY", "\u25C0", Key::Q, "\u25B6", Key::E, {margin, margin + row}, left);
    } else {
        std::tie(down2, up2) = pair(panel, "BOOM", "\u25BC", Key::S, "\u25B2", Key::W, {margin, margin + row}, left);
        std::tie(down1, up1) = pair(panel, "REACH", "\u2212", Key::Q, "+", Key::E, {-margin, margin + row});
    }
    auto& help = theme::button(panel, "HelpAutoAttach", "HOOK IT", {1, 0}, {180, 56},
                               {-margin - 90, margin + 2 * row + 20}, theme::ButtonStyle::Secondary);
    help.key = Key::H;
    // Shown by the first level's tutorial when the player needs a hand.
    help.object().setActive(false);
    Object& hint = ui::node("HelpAutoAttachHint", panel);
    auto& hintFace = theme::panel(hint, "Face", {1, 0}, {300, 52}, {-margin - 90, margin + 2 * row + 84}, hudFace);
    hintFace.raycastTarget = false;
    auto& hintText = theme::label(hintFace.object(), "Text", "Stuck? Let the hook take it", type::caption, color::white,
                                  TextAnchor::MiddleCenter, true);
    hintText.raycastTarget = false;
    hint.setActive(false);
    firstLevelHint(
        panel, "FirstCraneHint", workHint, {0, 0}, {margin + 280, margin + 2 * row + 20}, 560,
        [] {
            auto crane = MobileCraneController::instance;
            return crane && crane->playerNeedsSomething;
        },
        2.5f, false, everyLevel);
    panel.addWith<Set>([&](Set& s) {
        s.Up1 = up1;
        s.Down1 = down1;
        s.Up2 = up2;
        s.Down2 = down2;
        s.Up3 = up3;
        s.Down3 = down3;
        s.Up4 = up4;
        s.Down4 = down4;
        s.Left = swingLeft;
        s.Right = swingRight;
        // The crane lifter's set has no help button: it stays hidden there.
        if constexpr (requires { s.Help_Auto_attach; }) {
            s.Help_Auto_attach = Ref<Button>(&help);
            s.Help_Auto_attach_Tut = hint.ref();
        }
    });
    return panel;
}

/// A tow arm's pair of hold buttons, bottom right.
template <class Set>
Object& towArmPanel(Object& parent, const std::string& name) {
    Object& panel = stretched(parent, name);
    panel.setActive(false);
    auto [up, down] = pair(panel, "TOW ARM", "\u25B2", Key::R, "\u25BC", Key::F, {-margin, margin});
    panel.addWith<Set>([&](Set& s) {
        s.Up1 = up;
        s.Down1 = down;
    });
    return panel;
}

/// One of the tow steps' buttons, bottom right, hidden until the step needs it.
Object& towStepButton(Object& parent, GameManager& hub, const std::string& name, const std::string& text, Key key,
                      void (GameManager::*step)()) {
    auto& b = theme::button(parent, name, text, {1, 0}, {300, 72}, {-margin - 150, margin + 60});
    b.key = key;
    Ref<GameManager> h(&hub);
    b.onClick.add([h, step] {
        if (auto* g = h.tryGet()) (g->*step)();
    });
    b.object().setActive(false);
    return b.object();
}

Object& excavatorPanel(Object& parent) {
    Object& panel = stretched(parent, "ExcavatorControls");
    panel.setActive(false);
    const float col = 2 * holdSize.x + gap + 28;
    const float row = holdSize.y + 56;
    auto [left, right] = pair(panel, "SWING", "\u25C0", Key::A, "\u25B6", Key::D, {-margin, margin});
    auto [up3, down3] = pair(panel, "BUCKET", "\u25B2", Key::R, "\u25BC", Key::F, {-margin, margin + row});
    auto [up1, down1] = pair(panel, "BOOM", "\u25B2", Key::W, "\u25BC", Key::S, {-margin - col, margin});
    auto [up2, down2] = pair(panel, "ARM", "\u25B2", Key::Q, "\u25BC", Key::E, {-margin - col, margin + row});
    panel.addWith<AssignExcavatorControls>([&](AssignExcavatorControls& s) {
        s.Up1 = up1;
        s.Down1 = down1;
        s.Up2 = up2;
        s.Down2 = down2;
        s.Up3 = up3;
        s.Down3 = down3;
        s.Left = left;
        s.Right = right;
    });
    return panel;
}

/// The fork stick: a round base on the right with a handle; the arrow keys work it too.
Object& forkliftPanel(Object& parent) {
    Object& panel = stretched(parent, "ForkliftControls");
    panel.setActive(false);
    auto& base = theme::panel(panel, "ForkStick", {1, 0}, {190, 190}, {-margin - 95 - 200, margin + 95}, hudFace);
    base.cornerRadius = 95;
    base.outlineColor = Color(1, 1, 1, 0.3f);
    base.outlineWidth = 2;
    auto& handle = theme::panel(base.object(), "Handle", {0.5f, 0.5f}, {78, 78}, {0, 0}, color::accent);
    handle.cornerRadius = 39;
    handle.raycastTarget = false;
    auto& lbl =
        theme::label(base.object(), "Caption", "FORKS", type::caption, color::white, TextAnchor::MiddleCenter, true);
    lbl.raycastTarget = false;
    ui::rectOf(lbl.object()).setAnchor({0.5f, 1}, {220, 24}, {0, 18});
    // The keys at the stick's four ends.
    struct End {
        const char* text;
        Vec2 at;
    };
    for (const End& e :
         {End{"\u25B2 R", {0, 62}}, End{"\u25BC F", {0, -62}}, End{"Q \u25C0", {-58, 0}}, End{"\u25B6 E", {58, 0}}}) {
        auto& k = theme::label(base.object(), std::string("Key") + e.text, e.text, type::caption, Color(1, 1, 1, 0.75f),
                               TextAnchor::MiddleCenter, true);
        k.raycastTarget = false;
        ui::rectOf(k.object()).setAnchor({0.5f, 0.5f}, {70, 24}, e.at);
    }
    base.object().addWith<Stick>([&](Stick& s) {
        s.handle = Ref<RectTransform>(&ui::rectOf(handle.object()));
        s.range = 60;
        s.horizontalAxisName = "HorizontalFork";
        s.verticalAxisName = "VerticalFork";
    });
    firstLevelHint(panel, "FirstForkHint", "Push up to raise the forks, down to lower them", {1, 0},
                   {-margin - 95 - 200, margin + 95 + 150}, 520, [] {
                       auto lift = LifterController::liftcon;
                       return lift && (lift->upButtonClicked || lift->downButtonClicked);
                   });
    return panel;
}

/// A counter card at the top left: a caption and "done / total".
std::pair<Ref<Text>, Ref<Text>> counter(Object& card, const std::string& what) {
    auto& cap = theme::label(card, "Caption", what, type::caption, color::accent, TextAnchor::MiddleLeft, true);
    ui::rectOf(cap.object()).stretch(20, 58, 20, 8);
    auto& done = theme::label(card, "Done", "0", type::heading, color::white, TextAnchor::MiddleRight, true);
    ui::rectOf(done.object()).stretch(20, 8, 138, 34);
    auto& slash = theme::label(card, "Slash", "/", type::heading, Color(1, 1, 1, 0.6f), TextAnchor::MiddleCenter);
    ui::rectOf(slash.object()).stretch(102, 8, 108, 34);
    auto& total = theme::label(card, "Total", "0", type::heading, color::white, TextAnchor::MiddleLeft, true);
    ui::rectOf(total.object()).stretch(132, 8, 20, 34);
    for (Text* t : {&cap, &done, &slash, &total}) t->raycastTarget = false;
    return {Ref<Text>(&done), Ref<Text>(&total)};
}

Image& counterCard(Object& parent, const std::string& name) {
    // Under the minimap, clear of the driving gauges.
    auto& card = theme::panel(parent, name, {0, 1}, {240, 92}, {margin + 120, -392 - 46}, hudFace);
    card.raycastTarget = false;
    card.object().setActive(false);
    return card;
}

/// Where the fire engine's cannon aims: at the nearest fire still burning ahead of the engine within reach,
/// otherwise straight ahead; it moves there smoothly, so the cannon swings rather than jumps.
class CannonAim : public Component {
public:
    float reach = 30;     ///< m
    float cone = 50;      ///< degrees either side of straight ahead
    float ahead = 14;     ///< m, with no fire in reach
    float follow = 2.5f;  ///< per second

protected:
    void onLateUpdate() override {
        auto gm = GameManager::instance;
        auto level = LevelData::instance;
        if (!gm || !gm->Player || !level || !level->FireTruck) return;
        const Transform& truck = gm->Player->transform();
        Vec3 fwd = truck.forward();
        fwd.y = 0;
        if (glm::length(fwd) < 1e-3f) return;
        fwd = glm::normalize(fwd);
        Vec3 want = truck.position() + fwd * ahead + Vec3(0, 1, 0);
        float best = reach;
        for (auto& o : Object::findAllWithTag("Fire")) {
            auto fire = o->get<Fire>();
            if (!fire || fire->currentIntensity < 0 || !o->activeInHierarchy()) continue;
            Vec3 d = o->transform().position() - truck.position();
            d.y = 0;
            const float dist = glm::length(d);
            if (dist > best || dist < 1) continue;
            if (glm::degrees(std::acos(std::clamp(glm::dot(d / dist, fwd), -1.f, 1.f))) > cone) continue;
            best = dist;
            want = o->transform().position() + Vec3(0, 0.8f, 0);
        }
        Vec3 p = transform().position();
        if (glm::length(p - want) > 40) p = want;
        transform().setPosition(glm::mix(p, want, 1 - std::exp(-follow * time::deltaTime())));
        frameTheJet(truck, fwd, gm->releasewater);
    }

public:
    /// While the water runs, this camera watches from off the engine's left flank, the jet and its fire in view.
    Ref<Object> camera;

private:
    void frameTheJet(const Transform& truck, Vec3 fwd, bool spraying) {
        if (!camera) return;
        if (camera->activeSelf() != spraying) {
            camera->setActive(spraying);
            camPos_ = Vec3(0);
        }
        if (!spraying) return;
        const Vec3 left{fwd.z, 0, -fwd.x};
        const Vec3 aim = transform().position();
        const Vec3 want = truck.position() - left * 12.f - fwd * 5.f + Vec3(0, 7.5f, 0);
        const float k = camPos_ == Vec3(0) ? 1.f : 1 - std::exp(-2.f * time::deltaTime());
        camPos_ = glm::mix(camPos_, want, k);
        camera->transform().setPosition(camPos_);
        camera->transform().lookAt(glm::mix(truck.position() + Vec3(0, 3, 0), aim, 0.6f));
    }
    Vec3 camPos_{0};
};

/// The fire engine's water: a round hold button (and G) and the fires-out counter; the jet and its aim.
Object& waterCannonPanel(GameManager& hub, Object& parent) {
    Object& panel = stretched(parent, "WaterCannonButton");
    panel.setActive(false);
    auto& face = theme::panel(panel, "Water", {1, 0}, {170, 170}, {-margin - 95 - 200, margin + 105}, holdFace);
    face.cornerRadius = 85;
    face.outlineColor = Color(1, 1, 1, 0.3f);
    face.outlineWidth = 2;
    auto& g =
        theme::label(face.object(), "Glyph", "WATER", type::heading, color::white, TextAnchor::MiddleCenter, true);
    g.raycastTarget = false;
    auto& keyLabel = theme::label(face.object(), "Key", "hold  G", type::caption, Color(1, 1, 1, 0.75f),
                                  TextAnchor::MiddleCenter, true);
    keyLabel.raycastTarget = false;
    ui::rectOf(keyLabel.object()).setAnchor({0.5f, 0}, {140, 24}, {0, 34});
    auto& trigger = face.object().add<EventTrigger>();
    trigger.key = Key::G;
    Ref<Image> img(&face);
    Ref<GameManager> gm(&hub);
    trigger.onPointerDownEvent.add([img, gm] {
        if (img) img->color = Color::hex(0x3a8ee6);
        if (gm) gm->releaseWater(true);
    });
    trigger.onPointerUpEvent.add([img, gm] {
        if (img) img->color = holdFace;
        if (gm) gm->releaseWater(false);
    });

    firstLevelHint(
        panel, "FirstWaterHint", "Hold WATER to put the fire out", {1, 0}, {-margin - 95 - 200, margin + 105 + 130},
        340, [gm] { return gm && gm->releasewater; }, 1.5f);

    auto& card = counterCard(panel, "FiresUI");
    card.object().setActive(true);
    auto [out, total] = counter(card.object(), "FIRES OUT");
    card.object().addWith<fireTruckMission>([&](fireTruckMission& m) {
        m.extinguished = out;
        m.totalCars = total;
    });

    // The jet, carried by the cannon of whichever engine is driven, and the point it aims at.
    Object& jet = Object::create("WaterJet", &hub.object());
    hub.particleSystem = Ref<ParticleSystem>(&waterJet(jet));
    jet.add<WaterCollision>();
    Object& aim = Object::create("WaterCannonTarget", &hub.object());
    Object& cam = levels::viewCamera(hub.object(), "WaterCannonCamera", 4);
    cam.setActive(false);
    aim.addWith<CannonAim>([&](CannonAim& a) { a.camera = cam.ref(); });
    hub.targetforWaterCannon = aim.ref();
    return panel;
}

}  // namespace

void buildEquipmentHud(GameManager& hub) {
    if (!hub.ControllerButtons) return;
    Object& controls = *hub.ControllerButtons;
    hub.TCraneControls =
        cranePanel<AssignCraneControls>(controls, "TCraneControls", true,
                                        "Run the trolley over the load, then lower the hook onto it", false)
            .ref();
    hub.TMovingCraneControls =
        cranePanel<AssignMovingCraneControls>(controls, "TMovingCraneControls", false,
                                              "Swing over the load, then lower the hook onto it", false)
            .ref();
    hub.ExcavatorControls = excavatorPanel(controls).ref();
    hub.ForkliftControls = forkliftPanel(controls).ref();
    hub.WaterCannonButton = waterCannonPanel(hub, controls).ref();
    hub.TowTruck1Controls = towArmPanel<AssignTowTruck1Controls>(controls, "TowTruck1Controls").ref();
    hub.TowTruck3Controls = towArmPanel<AssignTowTruck3Controls>(controls, "TowTruck3Controls").ref();
    // The crane truck's crane has the moving crane's controls. The crane trucks' jobs come after the levels
    // that teach, so their hints show wherever the crane works, until the player has worked it a while.
    hub.TowTruck2Controls =
        cranePanel<AssignMovingCraneControls>(controls, "TowTruck2Controls", false,
                                              "Swing over the car, then lower the hook onto it", true)
            .ref();
    hub.GarbageTruck3Controls =
        cranePanel<AssignGarbageTruck3Controls>(controls, "GarbageTruck3Controls", false,
                                                "Swing over the bottle bank, then lower the hook onto it", true)
            .ref();
    hub.towVehicleUp =
        towStepButton(controls, hub, "towVehicleUp", "LIFT THE CAR", Key::T, &GameManager::towvehicleUp).ref();
    hub.towVehicleDown =
        towStepButton(controls, hub, "towVehicleDown", "SET IT DOWN", Key::T, &GameManager::towvehicledown).ref();
    hub.DetachTowTuck =
        towStepButton(controls, hub, "DetachTowTuck", "RELEASE THE CAR", Key::T, &GameManager::detachTrailer).ref();

    Object& main = hub.MainCanvas ? *hub.MainCanvas : controls;
    // Stones and sand.
    auto& ex = counterCard(main, "ExcavatorstonesUI");
    Object& stones = stretched(ex.object(), "StonePanel");
    auto [dropped, total] = counter(stones, "STONES");
    Object& sand = stretched(ex.object(), "SandPanel");
    auto& sandCap =
        theme::label(sand, "Caption", "SAND LOAD", type::caption, color::accent, TextAnchor::MiddleLeft, true);
    ui::rectOf(sandCap.object()).stretch(20, 58, 20, 8);
    sandCap.raycastTarget = false;
    Object& trackO = ui::node("Track", sand);
    ui::rectOf(trackO).stretch(20, 16, 20, 54);
    auto& track = trackO.add<Image>();
    track.color = Color(1, 1, 1, 0.15f);
    track.cornerRadius = 11;
    track.raycastTarget = false;
    auto& fill = theme::barFill(track.object(), color::accent, 3, 0, 0);
    auto& percent = theme::label(sand, "Percent", "0%", type::body, color::white, TextAnchor::MiddleRight, true);
    ui::rectOf(percent.object()).stretch(20, 56, 20, 8);
    percent.raycastTarget = false;
    ex.object().addWith<ExcavatorMission>([&](ExcavatorMission& m) {
        m.stonesDropped = dropped;
        m.totalStones = total;
        m.sandPercent = Ref<Text>(&percent);
        m.sandFillImage = Ref<Image>(&fill);
        m.StonePanel = stones.ref();
        m.SandPanel = sand.ref();
    });
    hub.ExcavatorstonesUI = ex.objectRef();

    auto& boxes = counterCard(main, "ForkliftBoxesUI");
    auto [placed, totalBoxes] = counter(boxes.object(), "PALLETS");
    boxes.object().addWith<ForliftMission>([&](ForliftMission& m) {
        m.boxesPlaced = placed;
        m.totalBoxes = totalBoxes;
    });
    hub.ForkliftBoxesUI = boxes.objectRef();
}

}  // namespace hy::content
