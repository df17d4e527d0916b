// The garage: previews, applies and discards each kind of option, buys an engine level and is refused one
// it cannot afford, and finds it all again at the next launch.
#include <fmt/format.h>

#include <cstdlib>
#include <string>

#include "engine/input/Keys.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/menu/Customizations.h"
#include "game/menu/truckStats.h"
#include "kits/vehicle/VehicleLight.h"
#include "playtest/Autopilot.h"
#include "playtest/Scenario.h"
#include "playtest/scenarios/LevelSteps.h"

using namespace hy;

namespace {

using playtest::Autopilot;
using playtest::isShownNow;
using playtest::ScenarioFailure;

/// The paint the vehicle on show wears, as the screen shows it.
Color paintShown() {
    auto c = Customizations::instance;
    if (!c || !c->_truckStats || c->_truckStats->ChangeableMainBody.empty()) return {};
    return c->_truckStats->ChangeableMainBody[0]->color();
}

/// How many lamps of a kind are lit on the vehicle on show, and how many it has.
std::pair<int, int> lampsLit(vehicle::LightType kind) {
    auto c = Customizations::instance;
    int lit = 0, all = 0;
    if (!c) return {0, 0};
    for (auto& l : c->object().getAllInChildren<vehicle::VehicleLight>(true))
        if (l->lightType == kind && l->lamp && l->lamp->parent()->activeInHierarchy()) {
            ++all;
            if (l->lamp->activeInHierarchy()) ++lit;
        }
    return {lit, all};
}

int coinsShown(Autopilot& ap) {
    auto o = ap.findObject("Wallet");
    if (!o || !o->activeInHierarchy()) return -1;
    auto t = o->get<Text>();
    return t ? std::atoi(t->text.c_str()) : -1;
}

void openCustomisation(Autopilot& ap) {
    ap.tapName("Garage");
    ap.waitForText("GARAGE", 10);
    ap.wait(1.2);
    // One way out of the garage: no second button beside BACK that leads to the same menu.
    if (ap.findText("BACK") && ap.findText("MENU"))
        throw ScenarioFailure("the garage shows both BACK and MENU, which lead to the same place");
    ap.tapName("Vehicle4");
    ap.wait(0.5);
    ap.tapName("Customise");
    ap.waitForText("CUSTOMISE", 5);
    ap.wait(0.4);
}

/// Opens a tab, previews an option and applies it.
void applyOption(Autopilot& ap, const std::string& tab, int option) {
    // A tab already open shows its chosen look in place of its button.
    if (isShownNow(ap, "Tab" + tab)) ap.tapName("Tab" + tab);
    ap.wait(0.3);
    ap.tapName("Option" + std::to_string(option));
    ap.waitFor([&] { return isShownNow(ap, "Apply"); }, 2, "the apply button after a preview in " + tab);
    ap.shot("preview-" + tab);
    ap.tapName("Apply");
    ap.waitFor([&] { return !isShownNow(ap, "Apply"); }, 2, "the apply button to go once " + tab + " is applied");
}

/// Where the vehicle on show lies on the screen (pixels, y up): the rect its bounding box's corners project to.
Rect vehicleOnScreen() {
    auto c = Customizations::instance;
    Ref<Camera> cam = Camera::main();
    if (!c || !cam) throw ScenarioFailure("no vehicle on show or no camera");
    bool any = false;
    Bounds box{};
    for (auto& r : c->object().getAllInChildren<Renderer>()) {
        if (!any)
            box = r->bounds();
        else
            box.encapsulate(r->bounds());
        any = true;
    }
    if (!any) throw ScenarioFailure("the vehicle on show draws nothing");
    Vec2 lo{1e9f}, hi{-1e9f};
    for (int k = 0; k < 8; ++k) {
        const Vec3 corner{k & 1 ? box.max().x : box.min().x, k & 2 ? box.max().y : box.min().y,
                          k & 4 ? box.max().z : box.min().z};
        const Vec3 p = cam->worldToScreenPoint(corner);
        lo = glm::min(lo, Vec2(p.x, p.y));
        hi = glm::max(hi, Vec2(p.x, p.y));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

/// Drags a sideways list until one of its buttons shows whole.
void scrollIntoView(Autopilot& ap, const Ref<Object>& list, const Ref<Object>& button) {
    for (int tries = 0; tries < 20; ++tries) {
        const Rect l = ui::rectOf(*list).screenRect(), b = ui::rectOf(*button).screenRect();
        if (b.x >= l.x && b.xMax() <= l.xMax()) return;
        const float by = std::min(l.width * 0.5f, std::fabs(b.center().x - l.center().x));
        ap.drag(l.center(), l.center() + Vec2(b.center().x > l.center().x ? -by : by, 0), 0.4);
        ap.wait(0.4);
    }
    throw ScenarioFailure(fmt::format("{} does not scroll into view", button->name));
}

/// The first of the screen's buttons, outside the list of vehicles, that the vehicle's box on the screen
/// runs behind, or null.
Ref<Object> buttonOver(const Rect& vehicle, const Ref<Object>& list) {
    for (auto& s : Object::findAllOfType<Selectable>()) {
        Object& o = s->object();
        bool inList = false;
        for (Object* p = &o; p && !inList; p = p->parent().tryGet()) inList = p == list.tryGet();
        if (inList || !ui::isTappable(o)) continue;
        const Rect b = ui::visibleRect(o);
        if (!b.empty() && std::min(b.xMax(), vehicle.xMax()) > std::max(b.x, vehicle.x) &&
            std::min(b.yMax(), vehicle.yMax()) > std::max(b.y, vehicle.y))
            return o.ref();
    }
    return {};
}

/// Every vehicle of the garage, at a wide and a 4:3 window: its box shows whole, above the list of vehicles
/// and clear of the screen's buttons (the tallest and longest machines ran past the top and behind the list,
/// the car transporters behind CUSTOMISE).
void everyVehicleInView(Autopilot& ap) {
    ap.tapName("Garage");
    ap.waitForText("GARAGE", 10);
    ap.wait(1.2);
    const Ref<Object> strip = ap.findObject("vehicleButtonsGaragePanel");
    if (!strip) throw ScenarioFailure("the garage shows no list of vehicles");
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{960, 720}}) {
        ap.resizeWindow(w, h);
        ap.wait(0.5);
        for (int i = 0;; ++i) {
            Ref<Object> button = ap.findObject("Vehicle" + std::to_string(i));
            if (!button || !button->activeInHierarchy()) break;
            const Rect list = ui::rectOf(*strip).screenRect();
            scrollIntoView(ap, strip, button);
            ap.tap(button);
            ap.wait(2.5);
            const Rect v = vehicleOnScreen();
            // From behind the showroom's walls (11.8 m out) the camera sees nothing but their backs.
            const Vec3 eye = Camera::main()->transform().position();
            if (glm::length(Vec2(eye.x, eye.z)) > 11.8f)
                throw ScenarioFailure(
                    fmt::format("at {} x {} for vehicle {} the camera stands behind the walls, "
                                "{:.1f} m out",
                                w, h, i, glm::length(Vec2(eye.x, eye.z))));
            const bool whole = v.y >= list.yMax() && v.yMax() <= float(screen::height()) && v.x >= 0 &&
                               v.xMax() <= float(screen::width());
            if (!whole)
                throw ScenarioFailure(
                    fmt::format("at {} x {} vehicle {} spans x {:.0f} to {:.0f}, y {:.0f} to {:.0f} of "
                                "the screen, whose list of vehicles reaches up to {:.0f}",
                                w, h, i, v.x, v.xMax(), v.y, v.yMax(), list.yMax()));
            if (Ref<Object> b = buttonOver(v, strip)) {
                const Rect r = ui::visibleRect(*b);
                throw ScenarioFailure(
                    fmt::format("at {} x {} vehicle {} (x {:.0f} to {:.0f}, y {:.0f} to {:.0f}) runs "
                                "behind \"{}\" (x {:.0f} to {:.0f}, y {:.0f} to {:.0f})",
                                w, h, i, v.x, v.xMax(), v.y, v.yMax(), b->name, r.x, r.xMax(), r.y, r.yMax()));
            }
            ap.shot(fmt::format("vehicle{}-{}x{}", i, w, h));
        }
    }
    ap.resizeWindow(1280, 720);
    ap.wait(0.5);
    scrollIntoView(ap, strip, ap.findObject("Vehicle0"));
    ap.pressKey(input::Key::Escape);
    ap.waitFor([&] { return isShownNow(ap, "Play"); }, 5, "the main menu");
}

playtest::Scenario garage("garage", [](Autopilot& ap) {
    playtest::toTheMenu(ap, true);
    everyVehicleInView(ap);
    openCustomisation(ap);
    ap.shot("customise");
    applyOption(ap, "PAINT", 3);
    Color applied = paintShown();
    applyOption(ap, "WHEELS", 2);
    applyOption(ap, "WINDOWS", 2);
    applyOption(ap, "LIGHTS", 2);
    ap.waitFor([&] { return isShownNow(ap, "LightSet2"); }, 2, "the roof lamps");
    // On show the vehicle has its high beams and hazards on, the chosen set's lamps with them.
    ap.waitFor(
        [&] {
            auto [lit, all] = lampsLit(vehicle::LightType::HighBeam);
            auto [head, heads] = lampsLit(vehicle::LightType::HeadLight);
            return all > 0 && lit == all && heads > 0 && head == heads;
        },
        2, "the head lamps and the roof lamps lit");
    for (bool on : {true, false})
        ap.waitFor([&] { return (lampsLit(vehicle::LightType::IndicatorLeft).first > 0) == on; }, 2,
                   on ? "the hazard lights to flash on" : "the hazard lights to flash off");
    ap.shot("lamps-lit");
    applyOption(ap, "DECALS", 2);
    ap.waitFor([&] { return isShownNow(ap, "Decal2"); }, 2, "the twin stripes");
    ap.shot("decal-applied");
    // The stored paint over the decal asks for nothing; another paint applied takes the decal away.
    ap.tapName("TabPAINT");
    ap.wait(0.3);
    ap.tapName("Option3");
    ap.wait(0.3);
    if (isShownNow(ap, "Apply")) throw ScenarioFailure("the stored paint offered to be applied");
    applyOption(ap, "PAINT", 5);
    ap.waitFor([&] { return !isShownNow(ap, "Decal2"); }, 2, "the decal to go with a new paint");
    applied = paintShown();

    // A preview left unapplied: the question, and discarding brings the stored paint back.
    ap.tapName("Option7");
    ap.waitFor([&] { return paintShown() != applied; }, 2, "the previewed paint");
    ap.tapName("CustomiseBack");
    ap.waitForText("Keep the new paint?", 3);
    ap.shot("keep-paint");
    ap.tapName("DiscardPaint");
    ap.waitFor([&] { return isShownNow(ap, "Customise"); }, 3, "the vehicle selection");
    ap.waitFor([&] { return paintShown() == applied; }, 2, "the stored paint after discarding");

    // The engine: one level bought, the next refused for want of coins.
    ap.tapName("Customise");
    ap.waitForText("CUSTOMISE", 5);
    ap.tapName("TabENGINE");
    ap.waitForText("Lvl 0", 3);
    ap.waitForText("500", 3);
    ap.shot("engine");
    int before = coinsShown(ap);
    ap.tapName("BuyUpgrade");
    ap.waitForText("Lvl 1", 3);
    ap.waitFor([&] { return coinsShown(ap) == before - 500; }, 3, "the wallet to lose 500");
    // Each stat reads "now/top": a level bought never takes a stat past the top level's.
    ap.wait(0.5);
    for (int i = 0; i < 5; ++i) {
        auto value = ap.findObject("Value" + std::to_string(i));
        const std::string text = value && value->get<Text>() ? value->get<Text>()->text : std::string();
        const auto slash = text.find('/');
        if (slash == std::string::npos) throw ScenarioFailure(fmt::format("stat {} reads \"{}\"", i, text));
        if (std::atof(text.c_str()) > std::atof(text.c_str() + slash + 1))
            throw ScenarioFailure(fmt::format("stat {} reads {}: past its top level", i, text));
    }
    ap.waitForText("1000", 3);
    ap.tapName("BuyUpgrade");
    ap.waitForText("Not enough coins", 3);
    ap.wait(0.5);
    if (!ap.findText("Lvl 1")) throw ScenarioFailure("a refused purchase changed the level");
    if (coinsShown(ap) != before - 500) throw ScenarioFailure("a refused purchase took coins");
    // The message stands clear of the card whose rows the player reads, and wholly on the screen.
    {
        const Rect note = ui::rectOf(*ap.findObject("NotEnoughCoins")).screenRect();
        const Rect card = ui::rectOf(*ap.findObject("customizationpanel")->findChild("Card")).screenRect();
        if (note.overlaps(card)) throw ScenarioFailure("\"Not enough coins\" covers the customise card");
        if (note.x < 0 || note.xMax() > float(screen::width()))
            throw ScenarioFailure("\"Not enough coins\" runs off the screen");
    }
    ap.shot("refused");
    ap.pressKey(input::Key::Escape);
    ap.waitFor([&] { return isShownNow(ap, "Customise"); }, 3, "the vehicle selection");
    ap.pressKey(input::Key::Escape);
    ap.waitFor([&] { return isShownNow(ap, "Play"); }, 5, "the main menu");
});

// The next launch: the car wears what was applied, and its engine level and the wallet are as left.
playtest::Scenario garageRelaunch("garage-relaunch", [](Autopilot& ap) {
    if (prefs::getInt("Vehicle4EngineLevel") != 1) throw ScenarioFailure("no garage run on this data folder");
    playtest::toTheMenu(ap, false);
    openCustomisation(ap);
    ap.waitFor([&] { return isShownNow(ap, "LightSet2"); }, 3, "the applied light set");
    ap.waitFor([&] { return !isShownNow(ap, "Decal2"); }, 3, "no decal");
    if (isShownNow(ap, "TabPAINT")) ap.tapName("TabPAINT");
    ap.waitFor([&] { return isShownNow(ap, "Option5") && ap.findObject("Option5")->findChild("Chosen")->activeSelf(); },
               3, "the applied paint marked");
    ap.tapName("TabWHEELS");
    ap.waitFor([&] { return ap.findObject("Option2")->findChild("Chosen")->activeSelf(); }, 3, "the applied wheels");
    ap.tapName("TabENGINE");
    ap.waitForText("Lvl 1", 3);
    ap.shot("kept");
});

}  // namespace
