// Settings pages, free coins, the profile and the online gate of the main menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/platform/Device.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Quality.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/ScratchFolder.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/menu/CoinLabels.h"
#include "game/menu/Customizations.h"
#include "game/menu/GarageManager.h"
#include "game/menu/MenuManager.h"
#include "game/menu/PlayerName.h"
#include "game/menu/customizationPanel.h"
#include "game/menu/freecoins/DateTimeExtension.h"
#include "game/menu/freecoins/FreeCoinsScript.h"
#include "game/menu/freecoins/FreeCoinsUI.h"
#include "game/menu/settings/ControlSelection.h"
#include "game/menu/settings/DynamicResolutionController.h"
#include "game/menu/settings/OtherSettings.h"
#include "game/menu/settings/SettingsPanel.h"
#include "game/menu/settings/performancePanel.h"
#include "game/menu/smallDeviceExceptions.h"
#include "game/menu/truckStats.h"
#include "kits/vehicle/CarController.h"
#include "kits/vehicle/VehicleManager.h"
#include "kits/vehicle/VehicleSettings.h"

using namespace hy;

namespace {
// Fixture for the settings, free-coins, profile and garage tests. Vehicle settings, the fixed
// device and the calendar offset are process-wide, so a value left behind would carry into the
// next test. The first two are put back here; a test that moves the calendar resets it itself.
struct MenuOptions : testsupport::ScratchSceneTest {
    void SetUp() override {
        // Settings are reset before the scene starts, so nothing in the scene can pick up a
        // control type left by an earlier test.
        vehicle::resetSettings();
        startIn("hy-menuopt", "MainMenu", 1);
    }
    void TearDown() override {
        // The base goes first, so the scene is torn down while the device values the test fixed
        // still hold; only then are they released.
        ScratchSceneTest::TearDown();
        device::unfix();
        vehicle::resetSettings();
    }
    // Advances the engine by at least s seconds in steps of 0.02. The float sum can fall just
    // short of s and add one frame, so expectations keep a margin instead of counting exact
    // frames.
    static void run(float s) {
        for (float t = 0; t < s; t += 0.02f) runtime::frame(0.02f);
    }
    /// n entry objects under a new parent, all hidden.
    static List<Ref<Object>> entries(int n) {
        List<Ref<Object>> out;
        for (int i = 0; i < n; ++i) {
            Object& e = Object::create("Entry" + std::to_string(i));
            e.setActive(false);
            out.push_back(e.ref());
        }
        return out;
    }
    // Index of the single active entry, -1 when none is active and -2 as soon as a second one is
    // found. Comparing with an index therefore also proves that the other entries are hidden.
    static int shown(const List<Ref<Object>>& l) {
        int at = -1;
        for (size_t i = 0; i < l.size(); ++i)
            if (l[i]->activeSelf()) {
                if (at >= 0) return -2;
                at = int(i);
            }
        return at;
    }
    // Puts T on an inactive object, so a test can fill its lists and references and store its
    // preferences before setActive(true) brings the page up. Activating first would start the page
    // with empty fields.
    template <class T>
    static T& component() {
        Object& o = Object::create(typeid(T).name());
        o.setActive(false);
        return o.add<T>();
    }
};
}  // namespace

// Traffic levels are stored from 1 to 4 while the entries count from 0, so level 2 lights entry 1.
// The stored 0 lies outside that range and lights nothing.
TEST_F(MenuOptions, TrafficPageStepsAndWrapsOverItsFourLevelsFromAnyStoredValue) {
    auto& p = component<performancePanel>();
    p.trafficLevel = entries(4);
    p.drawLevel = entries(4);
    Object& badge = Object::create("Badge");
    p.recommendedTD = badge.ref();
    // A first start on a small device stores 0: nothing shows, and next picks level 2.
    prefs::setInt("TD", 0);
    // The badge follows this value: it shows while TD is 2 and goes as soon as the choice moves to
    // 3.
    prefs::setInt("RecommendedTD", 2);
    p.object().setActive(true);
    EXPECT_EQ(shown(p.trafficLevel), -1);
    p.NextTDbtn();
    EXPECT_EQ(prefs::getInt("TD"), 2);
    EXPECT_EQ(shown(p.trafficLevel), 1);
    EXPECT_TRUE(badge.activeSelf());
    p.NextTDbtn();
    EXPECT_EQ(prefs::getInt("TD"), 3);
    EXPECT_FALSE(badge.activeSelf());
    // Two steps from 3: the first reaches 4, the second wraps to 1. The step back below then wraps
    // the other way, from 1 to 4.
    p.NextTDbtn();
    p.NextTDbtn();
    EXPECT_EQ(prefs::getInt("TD"), 1);
    p.PreviousTDbtn();
    EXPECT_EQ(prefs::getInt("TD"), 4);
    // With 2048 MB both defaults come out as 2, whatever was chosen before; TD stood at 4 just
    // above.
    device::fix({.memoryMB = 2048});
    p.DefaultTD();
    p.DefaultDD();
    EXPECT_EQ(prefs::getInt("TD"), 2);
    EXPECT_EQ(prefs::getInt("DD"), 2);
}

// Unlike the traffic level, GL counts from 0, so the stored number is also the index of the entry
// shown: 3 is the last of four, and next wraps it to 0.
TEST_F(MenuOptions, GraphicsLevelIsStoredAndAppliedAtOnceAndDefaultFollowsMemory) {
    auto& p = component<SettingsPanel>();
    p.graphicsLevel = entries(4);
    prefs::setInt("GL", 3);
    p.object().setActive(true);
    EXPECT_EQ(shown(p.graphicsLevel), 3);
    p.NextGraphicsbtn();
    EXPECT_EQ(prefs::getInt("GL"), 0);
    // The engine's quality level has to change with the step itself; there is no separate
    // confirmation after NextGraphicsbtn().
    EXPECT_EQ(quality::level(), 0);
    p.PreviousGraphicsbtn();
    EXPECT_EQ(prefs::getInt("GL"), 3);
    struct Case {
        int mb, gl;
    };
    // One memory size for each of the four levels. Only these points are pinned; where the borders
    // between them lie is not checked here. The size is streamed on failure to tell which one
    // missed.
    for (Case c : {Case{1024, 0}, Case{2048, 1}, Case{4096, 2}, Case{8192, 3}}) {
        device::fix({.memoryMB = c.mb});
        p.Default();
        EXPECT_EQ(prefs::getInt("GL"), c.gl) << c.mb;
    }
}

// applyStored() is static and reads only the preferences, so a stored choice takes effect before
// any ControlSelection object exists. Stored values are 0 for touch buttons, 1 for the wheel and 2
// for tilt.
TEST_F(MenuOptions, SteeringAndGearboxReachTheVehiclePackageWithoutOpeningThePage) {
    // Tilt counts only on a device with a sensor, so the sensor is fixed as present. Without this
    // line the result would depend on the machine running the test.
    device::fix({.tiltSensor = true});
    prefs::setInt("ControlSelection", 2);
    ControlSelection::applyStored();
    EXPECT_EQ(vehicle::settings().mobileController, vehicle::MobileControllerType::Tilt);
    prefs::setInt("ControlSelection", 7);  // not a control type: left as it was
    ControlSelection::applyStored();
    EXPECT_EQ(vehicle::settings().mobileController, vehicle::MobileControllerType::Tilt);

    auto& c = component<ControlSelection>();
    c.Controls = entries(3);
    c.transmission = entries(2);
    Object& gear = Object::create("Gear");
    c.Gear = gear.ref();
    // Both choices are stored before activation, because the page reads them as it comes up and
    // hands the steering type to the vehicle settings.
    prefs::setInt("ControlSelection", 1);
    prefs::setInt("TransmissionSelection", 1);
    c.object().setActive(true);
    EXPECT_EQ(vehicle::settings().mobileController, vehicle::MobileControllerType::SteeringWheel);
    EXPECT_EQ(shown(c.Controls), 1);
    // The gear object goes with transmission 1 and is hidden for 0. Stepping on from 1 in a list
    // of two wraps to 0, which hides it.
    EXPECT_TRUE(gear.activeSelf());
    c.nextPressedTransmission();
    EXPECT_EQ(prefs::getInt("TransmissionSelection"), 0);
    EXPECT_FALSE(gear.activeSelf());
    // Two steps back from 1: first to 0, then round to 2. The wrap lands on tilt because this
    // device has the sensor.
    c.previousPressedHandling();
    c.previousPressedHandling();
    EXPECT_EQ(prefs::getInt("ControlSelection"), 2);
}

// Without a tilt sensor the page offers buttons and the wheel alone; tilt chosen on a device that had one steers
// by the buttons here, and the page shows them, keeping the choice until another is made.
TEST_F(MenuOptions, TiltIsOfferedOnlyWhereTheDeviceHasATiltSensor) {
    device::fix({.tiltSensor = false});
    prefs::setInt("ControlSelection", 2);
    ControlSelection::applyStored();
    EXPECT_EQ(vehicle::settings().mobileController, vehicle::MobileControllerType::TouchButtons);

    auto& c = component<ControlSelection>();
    c.Controls = entries(3);
    c.transmission = entries(2);
    c.object().setActive(true);
    // The stored 2 is displayed as entry 0, and the next line checks that merely showing the page
    // did not overwrite it. Writing the fallback back would lose the player's choice for a device
    // that does have the sensor.
    EXPECT_EQ(shown(c.Controls), 0);
    EXPECT_EQ(prefs::getInt("ControlSelection"), 2);
    c.previousPressedHandling();  // from the buttons back round to the wheel, past no tilt
    EXPECT_EQ(prefs::getInt("ControlSelection"), 1);
    EXPECT_EQ(shown(c.Controls), 1);
    c.nextPressedHandling();
    EXPECT_EQ(prefs::getInt("ControlSelection"), 0);
    // Only two choices are left, so two steps go from 0 to 1 and back to 0. A list still counting
    // tilt would end on 2.
    c.nextPressedHandling();
    c.nextPressedHandling();
    EXPECT_EQ(prefs::getInt("ControlSelection"), 0);
    EXPECT_EQ(vehicle::settings().mobileController, vehicle::MobileControllerType::TouchButtons);
}

// All three objects are created active, so finding the badge and Yes hidden after activation
// proves that the page switched them off and did not merely leave them alone.
TEST_F(MenuOptions, OtherPageMarksOnlyTheRecommendedAdsChoiceAndStoresTheCounter) {
    auto& o = component<OtherSettings>();
    o.showPersAds = entries(2);
    Object& badge = Object::create("Badge");
    Object& yes = Object::create("Yes");
    Object& no = Object::create("No");
    o.recommended = badge.ref();
    o.Yes = yes.ref();
    o.No = no.ref();
    // With npa at 1 the badge stays off; it belongs to choice 0. Next wraps from 1 to 0 in the
    // list of two and brings it out.
    prefs::setInt("npa", 1);
    o.object().setActive(true);
    EXPECT_FALSE(badge.activeSelf());
    EXPECT_FALSE(yes.activeSelf());
    o.NextPAbtn();
    EXPECT_EQ(prefs::getInt("npa"), 0);
    EXPECT_TRUE(badge.activeSelf());
    // The argument is what gets stored under ShowFPS, and 1 shows Yes in place of No.
    o.FpsClick(1);
    EXPECT_EQ(prefs::getInt("ShowFPS"), 1);
    EXPECT_TRUE(yes.activeSelf());
    EXPECT_FALSE(no.activeSelf());
}

TEST_F(MenuOptions, DynamicResolutionJudgesFrameTimesInSeconds) {
    // Frames of 10 ms at a 60 fps target (16.7 ms budget) keep full size; 25 ms frames step down to the
    // minimum, one step per cool-down, and no further.
    auto& d = component<DynamicResolutionController>();
    // GL 3 selects the 60 fps target checked below. Set it before activation; levels 2 and 1 map
    // to 50 and 30 at the end of the test.
    prefs::setInt("GL", 3);
    d.object().setActive(true);
    graphics::captureFrameTimings();
    // Records one timing per engine frame. The recorded ms is what the controller judges, while
    // the engine clock moves on by 0.02 whatever ms is, so the cool-down can be timed apart from
    // the frame cost.
    auto frames = [&](double ms, float seconds) {
        for (float t = 0; t < seconds; t += 0.02f) {
            graphics::recordFrameTiming(ms, ms * 0.5);
            runtime::frame(0.02f);
        }
    };
    frames(10, 1);
    EXPECT_EQ(d.targetFPS, 60);
    EXPECT_FLOAT_EQ(d.m_widthScale, 1);
    // The average over the last 60 frames passes the budget after about 28 slow frames.
    frames(25, 0.4f);
    EXPECT_FLOAT_EQ(d.m_widthScale, 1);
    frames(25, 0.3f);
    EXPECT_NEAR(d.m_widthScale, 0.9f, 1e-4);
    // By the end of this stretch about 1.6 s have passed since the first step and the size still
    // holds. The 0.6 s that follow take it to about 2.2 s, and the second step falls in between.
    frames(25, 1.5f);
    EXPECT_NEAR(d.m_widthScale, 0.9f, 1e-4);
    frames(25, 0.6f);
    EXPECT_NEAR(d.m_widthScale, 0.8f, 1e-4);
    // Three more steps lead from 0.8 to 0.5, needing roughly 6 s. The rest of the 12 s shows that
    // 0.5 is the floor although the frames stay slow.
    frames(25, 12);
    EXPECT_NEAR(d.m_widthScale, 0.5f, 1e-4);
    EXPECT_NEAR(d.m_heightScale, 0.5f, 1e-4);
    EXPECT_EQ(DynamicResolutionController::targetFor(2), 50);
    EXPECT_EQ(DynamicResolutionController::targetFor(1), 30);
    // The buffer scale belongs to the renderer and not to the component, so it is put back to full
    // size before later tests run.
    quality::resizeBuffers(1, 1);
}

// Covers the stored time both ways: what format() writes parse() must read back to the same
// second, and text it can't read must yield nothing instead of some wrong moment.
TEST_F(MenuOptions, StoredMomentsRoundTripAndAnUnreadableOneCountsAsDue) {
    int64_t now = time::calendarSeconds();
    auto back = DateTimeExtension::parse(DateTimeExtension::format(now));
    // An assertion and not an expectation, because the next line dereferences the result.
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, now);
    // Parts are printed without leading zeros, so 7 seconds give 7 and not 07. Whole days are
    // dropped: 26 hours and 5 seconds become 2:0:5.
    EXPECT_EQ(DateTimeExtension::countdownText(59 * 60 + 7), "0:59:7");
    EXPECT_EQ(DateTimeExtension::countdownText(26 * 3600 + 5), "2:0:5");
    for (const char* bad : {"", "tomorrow", "31.12.2026 10:00:00", "13/40/2026 10:00:00", "12/29/2026 10:00"})
        EXPECT_FALSE(DateTimeExtension::parse(bad)) << bad;

    // A date written in another regional format can't be parsed. The script then treats the reward
    // as due; waiting on a moment it can't read would keep the coins locked.
    prefs::setString("SavedDate", "2026年12月29日 10時");
    auto& script = component<FreeCoinsScript>();
    script.object().setActive(true);
    run(0.1f);
    EXPECT_TRUE(script.RewardBool);
}

// The UI and the timer script sit on one object and are linked by hand before activation, since
// the UI's buttons follow the script's state.
TEST_F(MenuOptions, HourlyCoinsPayOnceThenWaitAnHourOnTheClock) {
    prefs::setInt("Coins", 1000);
    Object& o = Object::create("FreeCoins");
    o.setActive(false);
    auto& ui = o.add<FreeCoinsUI>();
    auto& script = o.add<FreeCoinsScript>();
    ui.FreeCoinsssScript = Ref<FreeCoinsScript>(script);
    Object& collect = Object::create("Collect");
    Object& waiting = Object::create("Waiting");
    ui.CollectFreeCoinBtn = collect.ref();
    ui.CollectFreeCoinWaitingBtn = waiting.ref();
    o.setActive(true);
    run(0.1f);
    EXPECT_TRUE(collect.activeSelf());
    EXPECT_FALSE(waiting.activeSelf());
    // Collecting pays 100 coins, from 1000 to 1100, and swaps the two buttons. The frames after it
    // give the script and the UI time to show the new wait.
    ui.GetFreeCoinsRewards();
    run(0.1f);
    EXPECT_EQ(prefs::getInt("Coins"), 1100);
    EXPECT_FALSE(collect.activeSelf());
    EXPECT_TRUE(waiting.activeSelf());
    // Two texts are accepted because the real clock may or may not have ticked over a second since
    // the coins were collected.
    EXPECT_TRUE(script.Timerr == "0:59:59" || script.Timerr == "1:0:0") << script.Timerr;
    // The wait is measured on the calendar: an hour later the coins are back.
    time::setCalendarOffset(3601);
    run(2.2f);
    EXPECT_TRUE(collect.activeSelf());
    // The offset is global and the fixture does not reset it, so a test that moves the calendar
    // has to bring it back.
    time::setCalendarOffset(0);
}

// The menu object is left inactive throughout; the profile methods are called directly and need
// only the name field and the panel assigned here.
TEST_F(MenuOptions, ProfileKeepsANameAndStoresATypedOneCleaned) {
    Object& o = Object::create("Menu");
    o.setActive(false);
    auto& m = o.add<MenuManager>();
    Object& field = Object::create("NameField");
    auto& input = field.add<InputField>();
    Object& panel = Object::create("Profile");
    panel.setActive(false);
    m.characterNameField = field.ref();
    m.characterSelection = panel.ref();
    // No name yet: one is made up.
    m.ShowUserDetailPanel();
    std::string made = prefs::getString("UserName");
    // rfind with position 0 tests the prefix alone. What follows it in a made-up name is left
    // open.
    EXPECT_EQ(made.rfind("User_", 0), 0u);
    EXPECT_TRUE(panel.activeSelf());
    // Opening again keeps it.
    m.ShowUserDetailPanel();
    EXPECT_EQ(prefs::getString("UserName"), made);
    // Each opening adds an entry to the waiting queue, even for the same panel, so two openings
    // give two.
    EXPECT_EQ(m.PanelsWaitingQueue.size(), 2u);
    struct Case {
        std::string typed, stored;
    };
    // Digits alone are a valid name, control characters vanish wherever they stand, 40 letters are
    // cut to 20, and accented or Chinese letters survive. The last case is a control character
    // that takes two bytes in UTF-8. Its literal is joined to Bo with + because a B directly after
    // the hex escape would be read as another hex digit.
    for (const Case& c : {Case{"Ana", "Ana"}, Case{"12345", "12345"}, Case{"A\tn\na\x7f", "Ana"},
                          Case{std::string(40, 'x'), std::string(20, 'x')}, Case{"Zoë Łukasz 李", "Zoë Łukasz 李"},
                          Case{std::string("\xc2\x85") + "Bo", "Bo"}}) {
        input.setText(c.typed, false);
        // The field's own filter may already have cut it; the store cleans whatever reaches it.
        EXPECT_EQ(MenuManager::cleanName(c.typed), c.stored);
        m.ChangeCharacterName();
        EXPECT_EQ(prefs::getString("UserName"), MenuManager::cleanName(input.text()));
    }
}

// The name has several readers: the top bar's label, the profile's input field and
// playerName::shown(). Whatever is stored under UserName, all of them must end with the text that
// is in the preferences.
TEST_F(MenuOptions, AWronglyTypedNameReadsAsOneNameOnTheTopBarAndInTheProfile) {
    EXPECT_EQ(playerName::shown(), "") << "no name yet: choosing the driver makes one up";
    // Asking for the name must not create the key, or a plain read would already count as having
    // chosen one.
    EXPECT_FALSE(prefs::hasKey("UserName"));
    struct Case {
        const char* what;
        std::function<void()> store;
        std::string reads;  // empty: a made-up one
    };
    // A value stored under the wrong type is not turned into text: the number 12345 gives way to a
    // made-up name, although the same digits typed as text are kept. Text is cleaned instead, and
    // is replaced only when nothing remains of it.
    const Case cases[] = {
        {"a number", [] { prefs::setInt("UserName", 12345); }, ""},
        {"a float", [] { prefs::setFloat("UserName", std::numeric_limits<float>::quiet_NaN()); }, ""},
        {"empty text", [] { prefs::setString("UserName", ""); }, ""},
        {"control characters only", [] { prefs::setString("UserName", "\t\n"); }, ""},
        {"text with a tab", [] { prefs::setString("UserName", "Ada\tB"); }, "AdaB"},
        {"long text", [] { prefs::setString("UserName", std::string(5000, 'x')); }, std::string(20, 'x')},
        {"a good name", [] { prefs::setString("UserName", "Zoë"); }, "Zoë"},
    };
    for (const Case& c : cases) {
        // The value has to be stored before the label below is activated, because getUserName acts
        // on it as the bar comes up.
        c.store();
        // The top bar's label shows first, then the profile opens.
        Object& bar = Object::create("Name");
        bar.setActive(false);
        auto& label = bar.add<Text>();
        bar.add<getUserName>();
        bar.setActive(true);
        Object& o = Object::create("Menu");
        o.setActive(false);
        auto& m = o.add<MenuManager>();
        Object& field = Object::create("NameField");
        auto& input = field.add<InputField>();
        m.characterNameField = field.ref();
        m.characterSelection = Object::create("Profile").ref();
        // No frame runs between showing the bar and opening the profile, so the two are compared
        // on the same stored value.
        m.ShowUserDetailPanel();
        const std::string stored = prefs::getString("UserName");
        if (c.reads.empty())
            EXPECT_EQ(stored.rfind("User_", 0), 0u) << c.what;
        else
            EXPECT_EQ(stored, c.reads) << c.what;
        // For a made-up name this also shows that label and profile did not each invent their own;
        // two different names would fail here.
        EXPECT_EQ(label.text, stored) << c.what;
        EXPECT_EQ(input.text(), stored) << c.what;
        EXPECT_EQ(playerName::shown(), stored) << c.what;
        // The bar, menu and field go before the next case builds its own, and the frame after them
        // lets the engine finish the removal. Otherwise several menus and labels would pile up.
        Object::destroy(bar.ref());
        Object::destroy(o.ref());
        Object::destroy(field.ref());
        runtime::frame(0.02f);
    }
}

// The stored counter holds the videos still to watch. Each CheckifOWMPUnlocked() takes one off, 2
// to 1 to 0, and at 0 the unlocked panel replaces the locked one.
TEST_F(MenuOptions, AnOnlineModeOpensAfterTwoVideosAndAThirdKeepsItOpen) {
    Object& o = Object::create("Menu");
    o.setActive(false);
    auto& m = o.add<MenuManager>();
    Object& locked = Object::create("Locked");
    Object& unlocked = Object::create("Unlocked");
    unlocked.setActive(false);
    Object& label = Object::create("Label");
    m.OWMpRewardAdCounterText = Ref<Text>(label.add<Text>());
    m.OWMPModelockedPanel = locked.ref();
    m.OWMPModeUnlockedPanel = unlocked.ref();
    prefs::setInt("OWMPRewardCounter", 2);
    // Loads the counter from the preferences into the menu and its label. Called again at the end
    // with 0 stored, it must leave the mode open.
    m.DelayCheckedRewardUnlockedPanels();
    EXPECT_EQ(m.OWMpRewardAdCounterText->text, "x2");
    m.CheckifOWMPUnlocked();
    EXPECT_EQ(m.OWMpRewardAdCounterText->text, "x1");
    EXPECT_TRUE(locked.activeSelf());
    m.CheckifOWMPUnlocked();
    EXPECT_TRUE(unlocked.activeSelf());
    EXPECT_FALSE(locked.activeSelf());
    // One call more than needed. The counter stops at 0 in the menu and in the preferences; a
    // stored -1 would no longer match the open state.
    m.CheckifOWMPUnlocked();
    EXPECT_EQ(m.OWMpRewardAdCounter, 0);
    EXPECT_EQ(prefs::getInt("OWMPRewardCounter"), 0);
    m.DelayCheckedRewardUnlockedPanels();
    EXPECT_TRUE(unlocked.activeSelf());
}

// Only the label is handed to the menu. The button to block is reached from it, so the label has
// to stay a child of the button's object.
TEST_F(MenuOptions, RewardButtonsRestFifteenSecondsWithACountdown) {
    Object& o = Object::create("Menu");
    o.setActive(false);
    auto& m = o.add<MenuManager>();
    Object& holder = Object::create("Reward");
    auto& button = holder.add<Button>();
    Object& label = Object::create("Rest", &holder);
    m.rewardCoolDownText.push_back(Ref<Text>(label.add<Text>()));
    o.setActive(true);
    m.RewardCoolDown();
    EXPECT_EQ(m.rewardCoolDownText[0]->text, "Available in 15 s");
    EXPECT_FALSE(button.interactable);
    // The extra hundredth carries the clock just past the sixth second, so the text reads 15 - 6 =
    // 9 and does not hang on rounding at the border.
    run(6.01f);
    EXPECT_EQ(m.rewardCoolDownText[0]->text, "Available in 9 s");
    // In the chosen language.
    prefs::setInt("LanguageSet", 4);
    run(1);
    EXPECT_EQ(m.rewardCoolDownText[0]->text, "Verfügbar in 8 s");
    prefs::setInt("LanguageSet", 0);
    // Together the three runs last a little over 15.2 s, just past the rest of 15 s, after which
    // the button works again and the label is hidden.
    run(8.2f);
    EXPECT_TRUE(button.interactable);
    EXPECT_FALSE(label.activeSelf());
}

// Scales apply to the size kept in CurrentResW and CurrentResH, not to the last request. After
// 0.75 gave 1800, a scale of 0.5 gives 1200; applied on top of each other it would be 900.
TEST_F(MenuOptions, ResolutionScalesFromTheFirstSizeAndLanguagesMapToIndices) {
    Object& o = Object::create("Menu");
    o.setActive(false);
    auto& m = o.add<MenuManager>();
    m.CurrentResW = 2400;
    m.CurrentResH = 1080;
    m.SetResolution(0.75f);
    EXPECT_EQ(screen::driver::requestedWidth(), 1800);
    EXPECT_EQ(screen::driver::requestedHeight(), 810);
    m.SetResolution(0.5f);
    EXPECT_EQ(screen::driver::requestedWidth(), 1200);
    // The request is held by the screen driver outside the menu, so it is cleared to keep it from
    // later tests.
    screen::driver::clearRequest();
    struct Case {
        device::Language l;
        int index;
    };
    // Two languages with an index of their own and two that come out as 0, which is also the
    // answer for a language the device reports as Other.
    for (Case c : {Case{device::Language::Hindi, 5}, Case{device::Language::ChineseSimplified, 0},
                   Case{device::Language::Spanish, 12}, Case{device::Language::Other, 0}}) {
        device::fix({.language = c.l});
        EXPECT_EQ(MenuManager::GetLanguageIndex(), c.index);
    }
}

TEST_F(MenuOptions, CustomisingLoadsTheShownVehiclesChoicesAndPaintsOnlyIt) {
    // Two vehicles of one model, each with its own copy of the paint.
    auto shared = Material::create("Vehicle Paint");
    // The builder captures id and the material by value, so it does not depend on this lambda's
    // locals being alive when a vehicle is built. The material is copied for each vehicle; a
    // shared one would repaint both.
    auto tmpl = [&](int id) {
        return makeTemplate("Vehicle" + std::to_string(id), [id, shared](Object& o) {
            auto& s = o.add<truckStats>();
            s.ChangeableMainBody.push_back(std::make_shared<Material>(*shared));
            auto& c = o.add<Customizations>();
            c._truckStats = Ref<truckStats>(s);
            c.ID = id;
            c.BodyColors = {Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1)};
            // Only the body colour is offered, which is why the wheel, light and window lists can
            // stay empty.
            c.WheelCustomization = c.LightCustomization = c.WindowColorCustomization = false;
        });
    };
    Object& mo = Object::create("Menu");
    mo.setActive(false);
    auto& m = mo.add<MenuManager>();
    m.vehicleTemplates = {tmpl(0), tmpl(1)};
    Object& po = Object::create("Garage");
    auto& p = po.add<customizationPanel>();
    Object& ask = Object::create("SaveChanges");
    ask.setActive(false);
    p.SaveChanges = ask.ref();
    mo.setActive(true);
    run(0.1f);
    // Choices are kept per vehicle under its ID, and the value is an index into BodyColors: 2 is
    // the third colour, blue.
    prefs::setInt("Vehicle1Color", 2);
    p.SelectVehicle(1);
    p.StartCustomizations(0);
    EXPECT_EQ(p.vehicleNo, 1);
    EXPECT_EQ(p.currentBodyColorSelected, 2);
    p.QuitPanel();
    EXPECT_FALSE(ask.activeSelf());  // nothing previewed: no question
    // A preview only: choice 1 differs from the stored 2, so quitting asks first, and apply() is
    // the step expected to store it.
    p.SetBodyColor(1);
    p.QuitPanel();
    EXPECT_TRUE(ask.activeSelf());
    p.apply();
    EXPECT_EQ(prefs::getInt("Vehicle1Color"), 1);
    EXPECT_EQ(prefs::getInt("Vehicle0Color"), 0);
    // Reads the paint from the vehicle the menu built, not from the template, as that is the copy
    // the player sees.
    auto paint = [&](int v) { return m.vehicles[size_t(v)]->get<truckStats>()->ChangeableMainBody[0]->color(); };
    EXPECT_EQ(paint(1), Color(0, 1, 0, 1));
    // The other vehicle keeps its own paint, and showing it loads its own choice.
    p.SelectVehicle(0);
    EXPECT_EQ(p.currentBodyColorSelected, 0);
    EXPECT_EQ(paint(0), Color(1, 0, 0, 1));
    EXPECT_EQ(paint(1), Color(0, 1, 0, 1));
    // An option outside the lists is ignored.
    p.SetBodyColor(9);
    EXPECT_EQ(paint(0), Color(1, 0, 0, 1));
}

TEST_F(MenuOptions, TheSuspensionSlidersSetTheActiveVehiclesFrontOrRearWheelsAndTheDecalTabFollowsTheVehicle) {
    Object& po = Object::create("Garage");
    auto& p = po.add<customizationPanel>();
    p.SetSuspensionFront(0.4f);  // no player vehicle: nothing happens

    Object& body = Object::create("Car");
    body.add<Rigidbody>();
    auto& car = body.add<vehicle::CarController>();
    // Two front and two rear wheels, all starting at 0.2, so a slider that moved the wrong pair
    // would show in the list.
    for (bool front : {true, true, false, false}) {
        Object& w = Object::create("Wheel", &body);
        auto& collider = w.add<WheelCollider>();
        collider.suspensionDistance = 0.2f;
        car.wheels.push_back({Ref<WheelCollider>(collider), {}, front, false, -1});
    }
    vehicle::manager::registerPlayerVehicle(car, false, false);
    auto travel = [&] {
        std::vector<float> out;
        for (auto& w : car.wheels) out.push_back(w.collider->suspensionDistance);
        return out;
    };
    p.SetSuspensionFront(0.35f);
    EXPECT_EQ(travel(), (std::vector<float>{0.35f, 0.35f, 0.2f, 0.2f}));
    // Zero is raised to the floor of 0.01, and the front pair must keep its 0.35.
    p.SetSuspensionRear(0);
    EXPECT_EQ(travel(), (std::vector<float>{0.35f, 0.35f, 0.01f, 0.01f})) << "never less than a centimetre";
    // The sliders work on the vehicle registered as the player's. Once it is deregistered the car
    // still exists, but 0.5 must not reach its wheels.
    vehicle::manager::deregisterPlayerVehicle();
    p.SetSuspensionRear(0.5f);
    EXPECT_EQ(travel()[2], 0.01f) << "a vehicle got out of is left alone";

    // The decal tab (the fifth) can be pressed only for a vehicle that has decals.
    for (int i = 0; i < 5; ++i) {
        Object& tab = Object::create("Tab" + std::to_string(i));
        // The button sits on a child of the tab, so it has to be looked up below the tab object
        // and not on it.
        Object::create("Button", &tab).add<Button>();
        p.unSelectedCustomizationButtons.push_back(tab.ref());
    }
    auto decalTab = [&] { return p.unSelectedCustomizationButtons[4]->getInChildren<Button>(true)->interactable; };
    p.NonInteractableConditions();
    EXPECT_FALSE(decalTab()) << "no vehicle shown";
    // This local name hides the fixture's shown() for the rest of the test. The object stays
    // inactive, so the instance is assigned by hand below.
    Object& shown = Object::create("Shown");
    shown.setActive(false);
    auto& c = shown.add<Customizations>();
    c.hasDecals = true;
    Customizations::instance = Ref<Customizations>(c);
    p.NonInteractableConditions();
    EXPECT_TRUE(decalTab());
    c.hasDecals = false;
    p.NonInteractableConditions();
    EXPECT_FALSE(decalTab());
    EXPECT_TRUE(p.unSelectedCustomizationButtons[3]->getInChildren<Button>(true)->interactable) << "other tabs stay";

    Object& panels = Object::create("Panels");
    p.Panels = panels.ref();
    p.DisableAll();
    EXPECT_FALSE(panels.activeSelf());
    // A static reference that would outlive this test, so it is emptied here.
    Customizations::instance = {};
}

TEST_F(MenuOptions, TheGarageMarksTheButtonOfTheVehicleOnShow) {
    Object& mo = Object::create("Menu");
    mo.setActive(false);
    auto& m = mo.add<MenuManager>();
    for (int i = 0; i < 3; ++i)
        m.vehicleTemplates.push_back(makeTemplate("Vehicle" + std::to_string(i), [](Object&) {}));
    Object& po = Object::create("Garage");
    auto& p = po.add<customizationPanel>();
    for (int i = 0; i < 3; ++i) {
        Object& b = Object::create("Vehicle" + std::to_string(i));
        Object::create("OnShow", &b).setActive(false);
        p.vehicleButtonsGarage.push_back(Ref<Button>(b.add<Button>()));
    }
    mo.setActive(true);
    run(0.1f);
    // Collects the marks of all three buttons, so a mark left behind on the previous vehicle fails
    // as surely as a missing one.
    auto marked = [&] {
        std::vector<bool> out;
        for (auto& b : p.vehicleButtonsGarage) out.push_back(b->object().findChild("OnShow")->activeSelf());
        return out;
    };
    p.SelectVehicle(1);
    EXPECT_EQ(marked(), (std::vector<bool>{false, true, false}));
    p.SelectVehicle(2);
    EXPECT_EQ(marked(), (std::vector<bool>{false, false, true}));
}

TEST_F(MenuOptions, LowDevicesLoseTheirDecorationsAndThePagerStaysWithinItsVehicles) {
    struct Case {
        int lower, gl;
        bool on;
    };
    // Scenery stays only when LowerDvc is 0 and GL is 3. The other two cases break one condition
    // each, so either one alone must hide it.
    for (Case c : {Case{0, 3, true}, Case{0, 2, false}, Case{1, 3, false}}) {
        prefs::setInt("LowerDvc", c.lower);
        prefs::setInt("GL", c.gl);
        Object& scenery = Object::create("Scenery");
        Object& o = Object::create("Exceptions");
        auto& s = o.add<smallDeviceExceptions>();
        s.GarageEnv.push_back(scenery.ref());
        Object& pic = Object::create("Picture");
        s.Images.push_back(Ref<Image>(pic.add<Image>()));
        // The lists were filled after the component was added to an active object, so it is in
        // these frames that it acts on them.
        run(0.05f);
        EXPECT_EQ(scenery.activeSelf(), c.on) << c.lower << " " << c.gl;
        // Holds in all three cases: pictures stop taking touches even on a device that keeps its
        // scenery.
        EXPECT_FALSE(s.Images[0]->raycastTarget);
    }

    Object& g = Object::create("Pager");
    g.setActive(false);
    auto& pager = g.add<GarageManager>();
    Object& next = Object::create("Next");
    Object& prev = Object::create("Previous");
    pager.Nextbutton = next.ref();
    pager.previousbutton = prev.ref();
    for (int i = 0; i < 3; ++i) {
        Object& t = Object::create("Truck" + std::to_string(i));
        t.setActive(false);
        pager.truckList.push_back(t.ref());
        pager.Trucks.push_back(t.ref());
    }
    // Activation starts the pager on the first vehicle, so there is nothing to go back to and the
    // previous button is hidden.
    g.setActive(true);
    EXPECT_FALSE(prev.activeSelf());
    pager.Next();
    pager.Next();
    EXPECT_FALSE(next.activeSelf());
    EXPECT_TRUE(prev.activeSelf());
    pager.Next();  // past the end: stays on the last
    EXPECT_EQ(pager.truckvalue, 2);
    EXPECT_TRUE(pager.truckList[2]->activeSelf());
    // Paging alone is not the choice; this call writes the position, here 2, to the preferences.
    pager.SelectTruck();
    EXPECT_EQ(prefs::getInt("currentVehicle"), 2);
    // One step more than there are vehicles before it: 2, 1, 0 and then 0 again, with the two
    // buttons changing roles.
    pager.Previous();
    pager.Previous();
    pager.Previous();
    EXPECT_EQ(pager.truckvalue, 0);
    EXPECT_TRUE(next.activeSelf());
    EXPECT_FALSE(prev.activeSelf());
}
