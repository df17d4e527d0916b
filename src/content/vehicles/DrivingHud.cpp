#include "content/vehicles/DrivingHud.h"

#include "content/screens/Theme.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/levels/GameManager.h"
#include "game/levels/Show.h"
#include "game/menu/Customizations.h"
#include "game/menu/language/LanguageLabel.h"
#include "game/menu/language/Translations.h"
#include "game/vehicles/controllers/AssignLightControls.h"
#include "game/vehicles/controllers/SirenController.h"
#include "game/vehicles/dashboard/RpmNeedleGlow.h"
#include "game/vehicles/dashboard/SemiAutoGear.h"
#include "game/vehicles/dashboard/SpeedoMeter.h"
#include "kits/vehicle/DashboardNeedle.h"
#include "kits/vehicle/DrivingControls.h"
#include "kits/vehicle/DrivingControlsUi.h"

namespace hy::content {

namespace {
namespace color = theme::color;

/// The HUD's translucent face over the 3D view, as on the rest of the gameplay HUD.
constexpr Color hudFace = Color(0.08f, 0.11f, 0.18f, 0.72f);
constexpr float margin = 24;
/// Room the minimap takes in the bottom-left corner (its size and margin).
constexpr float minimapCorner = 220 + margin;

vehicle::DrivingControlsLook themedLook() {
    vehicle::DrivingControlsLook look;
    look.face = hudFace.withAlpha(0.62f);
    look.edge = Color(1, 1, 1, 0.35f);
    look.gas = color::go.withAlpha(0.88f);
    look.brake = color::stop.withAlpha(0.88f);
    look.boost = color::sky.withAlpha(0.9f);
    look.label = color::white;
    look.font = theme::fontBold;
    look.labelSize = theme::type::body;
    look.cornerRadius = theme::radius;
    look.margin = margin;
    look.leftInset = minimapCorner + 20;
    return look;
}

Image& disc(Object& parent, const std::string& name, float size, Color c) {
    Object& o = ui::node(name, parent);
    ui::rectOf(o).setAnchor({0.5f, 0.5f}, {size, size}, {0, 0});
    auto& img = o.add<Image>();
    img.color = c;
    img.cornerRadius = size * 0.5f;
    img.raycastTarget = false;
    return img;
}

/// The rev counter: a dark dial with a glowing arc that follows the needle from 7:30 clockwise to 4:30.
void revCounter(Object& panel) {
    Object& dial = ui::node("RevCounter", panel);
    ui::rectOf(dial).setAnchor({0, 0.5f}, {132, 132}, {8, 0});
    auto& face = dial.add<Image>();
    face.color = Color(0.03f, 0.05f, 0.09f, 0.85f);
    face.cornerRadius = 66;
    face.raycastTarget = false;
    face.outlineWidth = 2;
    face.outlineColor = Color(1, 1, 1, 0.25f);

    // The arc's track, then the glow over it; a disc in the middle leaves a ring.
    auto& track = disc(dial, "Track", 118, Color(1, 1, 1, 0.18f));
    track.type = Image::Type::Filled;
    track.fillMethod = Image::FillMethod::Radial360;
    track.fillOrigin = 0;
    track.fillAmount = 0.875f;
    auto& glow = disc(dial, "Glow", 118, color::accent);
    glow.type = Image::Type::Filled;
    glow.fillMethod = Image::FillMethod::Radial360;
    glow.fillOrigin = 0;
    glow.fillClockwise = true;
    glow.fillAmount = 0.125f;
    // The bottom quarter, between the rev limit (4:30) and zero (7:30), stays dark.
    for (bool clockwise : {true, false}) {
        auto& gap = disc(dial, clockwise ? "GapLeft" : "GapRight", 120, Color(0.03f, 0.05f, 0.09f, 1));
        gap.type = Image::Type::Filled;
        gap.fillMethod = Image::FillMethod::Radial360;
        gap.fillOrigin = 0;
        gap.fillClockwise = clockwise;
        gap.fillAmount = 0.125f;
    }
    disc(dial, "Inner", 92, Color(0.03f, 0.05f, 0.09f, 1));

    // The needle turns about the dial's centre; its arm points at the zero mark (7:30) at rest.
    Object& needle = ui::node("Needle", dial);
    ui::rectOf(needle).setAnchor({0.5f, 0.5f}, {0, 0}, {0, 0});
    needle.add<vehicle::DashboardNeedle>();
    Object& arm = ui::node("Arm", needle);
    auto& armRect = ui::rectOf(arm);
    armRect.setAnchor({0.5f, 0.5f}, {6, 56}, {0, 0});
    armRect.pivot = {0.5f, 0.1f};
    arm.transform().setLocalEulerAngles({0, 0, 135});
    auto& armImg = arm.add<Image>();
    armImg.color = color::white;
    armImg.cornerRadius = 3;
    armImg.raycastTarget = false;
    disc(dial, "Hub", 14, color::white);

    glow.object().addWith<RpmNeedleGlow>([&](RpmNeedleGlow& g) {
        g.needle = needle.ref();
        // Needle angle 0..270° clockwise from 7:30 onto a clockwise fill from 6 o'clock.
        g.x1 = 0;
        g.x2 = 270;
        g.y1 = 0.125f;
        g.y2 = 0.875f;
    });

    auto& rpm = theme::label(dial, "Caption", "RPM", theme::type::caption * 0.8f, color::white.withAlpha(0.7f),
                             TextAnchor::MiddleCenter, true);
    ui::rectOf(rpm.object()).setAnchor({0.5f, 0}, {80, 22}, {0, 14});
    rpm.raycastTarget = false;
}

/// The speed in big digits with its unit.
void speedReadout(Object& panel) {
    Object& box = ui::node("Speed", panel);
    ui::rectOf(box).setAnchor({1, 0.5f}, {104, 120}, {-8, 0});
    auto& value =
        theme::label(box, "Value", "0", theme::type::display * 0.75f, color::white, TextAnchor::MiddleCenter, true);
    ui::rectOf(value.object()).setAnchor({0.5f, 1}, {104, 60}, {0, -18});
    value.raycastTarget = false;
    value.object().add<SpeedoMeter>();
    auto& unit = theme::label(box, "Unit", "km/h", theme::type::caption, color::accent, TextAnchor::MiddleCenter, true);
    ui::rectOf(unit.object()).setAnchor({0.5f, 0}, {104, 28}, {0, 22});
    unit.raycastTarget = false;
}

/// Drive, neutral and reverse, with a lamp under the selected direction and the gear slider beneath.
void gearButtons(Object& parent) {
    Object& row = ui::node("GearButtons", parent);
    ui::rectOf(row).setAnchor({0, 0}, {264, 100}, {margin, 216});
    auto& gear = row.add<SemiAutoGear>();
    Ref<SemiAutoGear> g(gear);
    const char* names[] = {"Drive", "Neutral", "Reverse"};
    const char* labels[] = {"D", "N", "R"};
    for (int i = 0; i < 3; ++i) {
        auto& b =
            theme::button(row, names[i], labels[i], {0, 1}, {80, 80}, {float(i) * 92, 0}, theme::ButtonStyle::Ghost);
        const int dir = i;
        b.onClick.add([g, dir] {
            if (g) g->ChangeGear(dir);
        });
        // The lamp under the selected direction.
        if (i != 1) {
            Object& lamp = ui::node(std::string(names[i]) + "Lamp", row);
            ui::rectOf(lamp).setAnchor({0, 0}, {56, 8}, {float(i) * 92 + 12, 10});
            auto& img = lamp.add<Image>();
            img.color = i == 0 ? color::go : color::stop;
            img.cornerRadius = 4;
            img.raycastTarget = false;
            (i == 0 ? gear.DriveButton : gear.reverseButton) = lamp.ref();
            lamp.setActive(i == 0);
        }
    }
    // The gear slider: drive at the left end, reverse at the right.
    Object& dash = ui::node("GearSlider", row);
    ui::rectOf(dash).setAnchor({0, 0}, {264, 6}, {0, 0});
    auto& track = dash.add<Image>();
    track.color = Color(1, 1, 1, 0.25f);
    track.cornerRadius = 3;
    track.raycastTarget = false;
    Object& handle = ui::node("Handle", dash);
    ui::rectOf(handle).setAnchor({0, 0.5f}, {80, 6}, {0, 0});
    auto& himg = handle.add<Image>();
    himg.color = color::white;
    himg.cornerRadius = 3;
    himg.raycastTarget = false;
    auto& slider = dash.addWith<Slider>([&](Slider& s) {
        s.handleRect = Ref<RectTransform>(ui::rectOf(handle));
        s.wholeNumbers = true;
        s.interactable = false;
        s.showKeyCap = false;
    });
    (void)slider;
    gear.VKT_UIDash = dash.ref();
}
}  // namespace

/// The light-bar button as the driving starts: it wakes the vehicle's chosen bar (which then runs when the
/// vehicle has it on by default) and names what it works, or leaves when the chosen set is no bar.
class LightBarButtonStart : public Component {
public:
    Ref<Text> label;

protected:
    void onEnable() override {
        auto gm = GameManager::instance;
        auto look = gm && gm->Player ? gm->Player->get<Customizations>() : Ref<Customizations>();
        Ref<SirenController> bar;
        if (look && look->SelectedLights >= 0 && look->SelectedLights < look->Lights.count())
            if (Ref<Object> set = look->Lights[size_t(look->SelectedLights)]) bar = set->get<SirenController>();
        if (!bar) {
            object().setActive(false);
            return;
        }
        if (label) {
            // In the chosen language; the label's own translations follow what the button works.
            const char* english = bar->PoliceSiren ? "SIREN" : "BEACON";
            if (auto l = label->object().get<LanguageLabel>()) l->fill(english);
            label->text = i18n::tr(english);
        }
        bar_ = bar;
        // Once the button has started and can show its faces.
        invoke(&LightBarButtonStart::wake, 0.1f);
    }

private:
    void wake() {
        if (bar_) bar_->Delay();
    }
    Ref<SirenController> bar_;
};

/// The light-bar button above the lights: lit while the bar runs. Shown by the hub when the vehicle carries
/// a light set.
void lightBarButton(GameManager& hub, Object& holder) {
    auto& face = theme::panel(holder, "EmergencyLights", {0, 0}, {112, 84}, {margin, margin + 192}, hudFace);
    face.outlineColor = Color(1, 1, 1, 0.18f);
    Object& o = face.object();
    auto lit = [&](const char* name, Color c) -> Object& {
        Object& f = ui::node(name, o);
        ui::rectOf(f).stretch(4, 4, 4, 4);
        auto& img = f.add<Image>();
        img.color = c;
        img.cornerRadius = 10;
        img.raycastTarget = false;
        return f;
    };
    Object& on = lit("On", Color(1.f, 0.62f, 0.1f, 0.85f));
    Object& off = lit("Off", Color(0, 0, 0, 0));
    on.setActive(false);
    Text& label = theme::label(o, "Label", "SIREN", theme::type::body, color::white, TextAnchor::MiddleCenter, true);
    label.raycastTarget = false;
    auto& trigger = o.add<EventTrigger>();
    trigger.key = input::Key::B;
    o.addWith<AssignLightControls>([&](AssignLightControls& a) {
        a.button = Ref<EventTrigger>(trigger);
        a.onButton = on.ref();
        a.offButton = off.ref();
    });
    o.addWith<LightBarButtonStart>([&](LightBarButtonStart& s) { s.label = Ref<Text>(label); });
    hub.emergencyLights = o.ref();
    o.setActive(false);
}

void buildDrivingHud(GameManager& hub) {
    if (!hub.truckControls) return;
    Object& holder = *hub.truckControls;
    Object& controls = vehicle::buildDrivingControls(holder, themedLook());
    // The pads' names in the chosen language, as the rest of the HUD.
    for (auto& t : controls.getAllInChildren<Text>(true)) theme::followLanguage(*t);

    auto& panel = theme::panel(holder, "Dashboard", {1, 1}, {256, 148}, {-margin, -108}, hudFace);
    panel.outlineColor = Color(1, 1, 1, 0.18f);
    panel.raycastTarget = false;
    revCounter(panel.object());
    speedReadout(panel.object());

    if (auto dc = controls.get<vehicle::DrivingControls>(); dc && dc->gearGroup) gearButtons(*dc->gearGroup);
    lightBarButton(hub, holder);
}

}  // namespace hy::content
