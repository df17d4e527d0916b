// The driving controls and the dashboard in the gameplay HUD: where they sit from 4:3 to 21:9, and what
// the gear buttons and gauges show.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../engine/ui/UiFixture.h"
#include "content/screens/GameplayHud.h"
#include "content/screens/Theme.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/levels/GameManager.h"
#include "game/menu/Customizations.h"
#include "game/menu/language/LanguageLabel.h"
#include "game/menu/language/Translations.h"
#include "game/vehicles/controllers/SirenController.h"
#include "kits/vehicle/CarController.h"
#include "kits/vehicle/VehicleManager.h"
#include "kits/vehicle/VehicleSettings.h"

using namespace hy;

namespace {

// Builds the gameplay HUD on a GameManager that stays disabled, then drives it from outside: tests
// change settings, preferences or cars, let frames pass or switch the controls off and on, and
// read back rectangles, lamps, gauges and labels. The hub holds the references to the HUD's
// pieces, and the pads are looked up by name below its truckControls. Vehicle settings, the
// vehicle manager, the language preference and GameManager::instance are shared beyond one test,
// so a test that changes the language sets it back itself, while the fixture resets the settings
// and the manager.
struct DrivingHud : UiFixture {
    Ref<GameManager> hub;
    void SetUp() override {
        UiFixture::SetUp();
        // The settings are global and the tests write automaticGear, so they are reset on both
        // sides of a test.
        vehicle::resetSettings();
        Object& root = Object::create("Gameplay");
        theme::backdrop(theme::canvas("View", -1, &root), "Sky", Color::hex(0x7fa7c9), Color::hex(0x5d6b4f));
        // Disabled while it is being added, so the hub's own start-up does not run;
        // buildGameplayHud fills its fields instead.
        hub = Ref<GameManager>(root.addWith<GameManager>([](GameManager& g) { g.setEnabled(false); }));
        content::buildGameplayHud(*hub, root);
        hub->ControllerButtons->setActive(true);
        frame();
    }
    void TearDown() override {
        // Two tests register cars here; without the reset the next test would start with a player
        // vehicle.
        vehicle::manager::reset();
        vehicle::resetSettings();
        UiFixture::TearDown();
    }
    // Also has to find hidden objects, as the automatic gearbox checks ask for pads that are
    // switched off. An unknown name only records a failure: the test goes on with an empty
    // reference.
    Ref<Object> find(const char* name) const {
        auto o = hub->truckControls->findDeep(name);
        EXPECT_TRUE(o) << name;
        return o;
    }
    static Rect rectOf(const Ref<Object>& o) { return o->get<RectTransform>()->screenRect(); }
    // Pictures are for looking at, not compared with anything. Nothing is written when drawNow()
    // reports false, and a later run overwrites the same names in the temporary folder.
    void shot(const std::string& name) {
        if (!ui::drawNow()) return;
        ui::saveScreenshot((std::filesystem::temp_directory_path() / ("hy-driving-hud-" + name + ".png")).string());
    }
};

TEST_F(DrivingHud, ThumbSizedControlsKeepClearOfTheHudAndTheMiddleFromFourThirdsToUltraWide) {
    vehicle::settings().automaticGear = false;  // every control shows
    GameManager& g = *hub;
    // These pieces are switched on together so that the pads are measured against the most crowded
    // HUD. The toast, smallWinUI, hides itself after a while, but the three widths use only six
    // frames in all.
    for (auto& o :
         {g.FuelBarUI, g.RepairBarUI, g.MainCanvas->findDeep("LowFuelWarning"), g.Minimap, g.TimePanel, g.smallWinUI})
        o->setActive(true);
    const std::vector<const char*> pads = {"Left",   "Right",  "Gas",      "Brake", "Handbrake", "Nitro",  "Horn",
                                           "Lights", "GearUp", "GearDown", "Drive", "Neutral",   "Reverse"};
    // The order carries meaning, as the checks below go by index: 0 to 12 are the pads, 13 is the
    // dashboard, and from 14 (`ours`) on come the hub's nine other pieces.
    std::vector<Ref<Object>> all;
    for (const char* p : pads) all.push_back(find(p));
    all.push_back(find("Dashboard"));
    const size_t ours = all.size();
    for (auto& o : {g.FuelBarUI, g.RepairBarUI, g.MainCanvas->findDeep("LowFuelWarning"), g.Minimap, g.TimePanel,
                    g.smallWinUI, g.pauseBtn, g.ResetButton, g.GetoutButton})
        all.push_back(o);

    ui::ensureDrawingSurface(1680, 720);
    input::inject::keyDown(input::Key::F2);  // the keyboard has been used: key caps show
    input::inject::keyUp(input::Key::F2);
    // At a height of 720 these widths are 4:3, 16:9 and 21:9.
    for (int w : {960, 1280, 1680}) {
        SCOPED_TRACE(w);
        screenSize(w, 720);
        frame(2);
        shot(std::to_string(w));
        const Rect screenR{0, 0, float(w), 720};
        // The middle 40% each way is kept free for the view: at 1280 wide that is x 384 to 896 and
        // y 216 to 504.
        const Rect middle{w * 0.3f, 720 * 0.3f, w * 0.4f, 720 * 0.4f};
        for (size_t i = 0; i < all.size(); ++i) {
            Rect a = rectOf(all[i]);
            EXPECT_TRUE(all[i]->activeInHierarchy()) << all[i]->name;
            // The part on the screen equals the whole rectangle only if nothing sticks out.
            EXPECT_EQ(screenR.intersect(a), a) << all[i]->name << " is cut off";
            // The hub's other pieces need only be showing and whole here; they still take part
            // below as the partners the pads and dashboard must not overlap.
            if (i >= ours) continue;
            EXPECT_FALSE(a.overlaps(middle)) << all[i]->name << " covers the middle";
            // The shorter side counts, so a wide but flat pad fails. The dashboard is not pressed
            // and has no minimum size.
            if (i < pads.size()) {
                EXPECT_GE(std::min(a.width, a.height), 70.f) << all[i]->name << " is too small";
            }
            // Starting at i + 1 compares each pair once.
            for (size_t j = i + 1; j < all.size(); ++j)
                EXPECT_FALSE(a.overlaps(rectOf(all[j]))) << all[i]->name << " overlaps " << all[j]->name;
        }
    }

    // With the automatic gearbox the gear pads and buttons go.
    vehicle::settings().automaticGear = true;
    screenSize(1280, 720);
    frame(2);
    EXPECT_FALSE(find("GearUp")->activeInHierarchy());
    EXPECT_FALSE(find("Reverse")->activeInHierarchy());
    EXPECT_TRUE(find("Gas")->activeInHierarchy());
    shot("automatic");
}

TEST_F(DrivingHud, GearButtonsSwitchTheCarAndTheGaugesFollowIt) {
    vehicle::settings().automaticGear = false;
    Object& v = Object::create("car");
    // Kinematic body and disabled controller: nothing drives this car, so the speed and revs set
    // by hand below stay as they are.
    v.addWith<Rigidbody>([](Rigidbody& r) { r.isKinematic = true; });
    auto& car = v.addWith<vehicle::CarController>([](vehicle::CarController& c) { c.setEnabled(false); });
    vehicle::manager::registerPlayerVehicle(car);
    hub->PlayerVKT = car;
    GameManager::instance = hub;  // its own start-up never runs here
    // The speed readout takes the hub's car when it is switched on.
    hub->truckControls->setActive(false);
    hub->truckControls->setActive(true);
    frame();

    // Reads the lamp's own switch, whatever its parents' state.
    auto lamp = [&](const char* n) { return find(n)->activeSelf(); };
    auto slider = find("GearSlider")->get<Slider>();
    tap(centre(*find("Reverse")->get<Button>()));
    EXPECT_TRUE(lamp("ReverseLamp"));
    EXPECT_FALSE(lamp("DriveLamp"));
    EXPECT_FLOAT_EQ(slider->value(), 1);
    tap(centre(*find("Neutral")->get<Button>()));
    EXPECT_TRUE(car.neutralGear);
    EXPECT_TRUE(lamp("ReverseLamp")) << "neutral leaves the direction lamps alone";
    EXPECT_FLOAT_EQ(slider->value(), 0);
    tap(centre(*find("Drive")->get<Button>()));
    EXPECT_FALSE(car.neutralGear);
    EXPECT_TRUE(lamp("DriveLamp"));
    EXPECT_FALSE(lamp("ReverseLamp"));

    // 36.6 must show as 37, so the readout rounds rather than cuts off the decimals.
    car.speed = 36.6f;
    // The glow's fill is a share of a full circle: 0.125 (45°) comes before the scale starts and
    // 0.75 (270°) is the scale itself, so half the revs give 0.125 + 0.375 = 0.5.
    car.engineRPM = car.maxEngineRPM / 2;
    frame(120);
    EXPECT_EQ(find("Value")->get<Text>()->text, "37");
    // Half the revs: the needle half way round its 270°, the glow as far as the needle.
    EXPECT_NEAR(find("Glow")->get<Image>()->fillAmount, 0.125f + 0.75f * 0.5f, 0.01f);
}

// The speed readout follows the vehicle driven now: in a level that starts at the wheel the player's vehicle
// (the hub gets into none), and the one the hub gets into after the dashboard is shown.
TEST_F(DrivingHud, TheSpeedReadoutFollowsTheVehicleDrivenNow) {
    GameManager::instance = hub;  // its own start-up never runs here
    // The controls come on while there is no car at all, so a readout that looked for its car only
    // at this moment would fail the checks below.
    hub->truckControls->setActive(false);
    hub->truckControls->setActive(true);
    frame();
    auto car = [](float speed) -> vehicle::CarController& {
        Object& v = Object::create("car");
        v.addWith<Rigidbody>([](Rigidbody& r) { r.isKinematic = true; });
        auto& c = v.addWith<vehicle::CarController>([](vehicle::CarController& c) { c.setEnabled(false); });
        c.speed = speed;
        return c;
    };
    vehicle::manager::registerPlayerVehicle(car(36.6f));
    frame();
    EXPECT_EQ(find("Value")->get<Text>()->text, "37") << "the player's vehicle, the hub in none";
    // The first car stays registered with the manager, so 12 instead of 37 shows that the hub's
    // vehicle goes first. The controls are not switched off and on in between.
    hub->PlayerVKT = car(12.2f);
    frame();
    EXPECT_EQ(find("Value")->get<Text>()->text, "12") << "the vehicle the hub got into";
}

TEST_F(DrivingHud, ThePadsAreNamedInTheChosenLanguage) {
    // Each caption is a child named after its pad, such as "BrakeLabel" under "Brake".
    auto label = [&](const char* pad) { return find(pad)->findChild(std::string(pad) + "Label")->get<Text>(); };
    struct Case {
        int language;
        const char *brake, *horn;
    } cases[] = {{4, "BREMSE", "HUPE"}, {3, "FREIN", "KLAXON"}, {0, "BRAKE", "HORN"}};
    // Each case expects words that differ from the one before, so a label that failed to change
    // cannot pass.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        prefs::setInt("LanguageSet", c.language);
        // Switching the controls off and on makes the labels take up the new language. They are
        // read without a frame in between, so the change has to happen during activation.
        hub->truckControls->setActive(false);
        hub->truckControls->setActive(true);
        EXPECT_EQ(label("Brake")->text, c.brake);
        EXPECT_EQ(label("Horn")->text, c.horn);
    }
    // Every pad's name is in the catalogue, and a script of its own draws whole.
    prefs::setInt("LanguageSet", 8);
    hub->truckControls->setActive(false);
    hub->truckControls->setActive(true);
    for (const char* pad : {"Gas", "Brake", "Handbrake", "Nitro", "Horn", "Lights"}) {
        SCOPED_TRACE(pad);
        // The label's text for language 0 is the key into the catalogue, and its entry for
        // language 8 is what the pad must show.
        EXPECT_EQ(label(pad)->text, *i18n::find(8, *label(pad)->object().get<LanguageLabel>()->textFor(0)));
        EXPECT_EQ(label(pad)->missingGlyphs(), 0);
    }
    // The preference would otherwise carry over into tests that expect English.
    prefs::setInt("LanguageSet", 0);
}

TEST_F(DrivingHud, TheLightBarButtonNamesWhatItWorksInTheChosenLanguage) {
    Object& truck = Object::create("Truck");
    Object& beacon = Object::create("Beacon", &truck);
    Object& siren = Object::create("Siren", &truck);
    beacon.add<SirenController>();
    // The PoliceSiren flag tells the two lights apart: the label reads SIREN where it is set and
    // BEACON where it is not.
    siren.addWith<SirenController>([](SirenController& s) { s.PoliceSiren = true; });
    Ref<Customizations> look = truck.addWith<Customizations>([&](Customizations& c) {
        // SelectedLights is an index into this list, so the order matters to the cases below: 0 is
        // the beacon, 1 the siren.
        c.Lights = {beacon.ref(), siren.ref()};
    });
    // The button gets to the lights through the hub's Player, so both this and the instance are
    // set before it is switched on.
    hub->Player = truck.ref();
    GameManager::instance = hub;
    auto button = hub->emergencyLights;
    auto label = button->findChild("Label")->get<Text>();
    struct Case {
        int language, lights;
        const char* shows;
    } cases[] = {{0, 0, "BEACON"}, {0, 1, "SIREN"}, {4, 0, "WARNLICHT"}, {4, 1, "SIRENE"}, {8, 1, "サイレン"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        prefs::setInt("LanguageSet", c.language);
        look->SelectedLights = c.lights;
        // The selection and language are set first, because the label is worked out when the
        // button itself comes on.
        button->setActive(false);
        button->setActive(true);
        EXPECT_EQ(label->text, c.shows);
        EXPECT_EQ(label->missingGlyphs(), 0);
    }
    prefs::setInt("LanguageSet", 0);
}

}  // namespace
