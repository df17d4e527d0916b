/*
 * Drives the main menu's components in a running scene and checks what they store, show and play.
 * Most tests build objects inactive, fill their fields, activate them, call methods or run frames,
 * and then read the preferences, static flags, texts and images. The mode flags and
 * Customizations::instance are static and outlast a scene: the fixture clears the flags around
 * each test, while a test that sets the instance empties it itself. Coins, levels and vehicle
 * upgrades pass through preference keys, often built from a mode name or a vehicle number, so the
 * order of storing and activating matters.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/ScratchFolder.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/levels/AudioManager.h"
#include "game/menu/CoinLabels.h"
#include "game/menu/CoinToTarget.h"
#include "game/menu/CoinsSettings.h"
#include "game/menu/CountUp.h"
#include "game/menu/Customizations.h"
#include "game/menu/LevelProgress.h"
#include "game/menu/MenuManager.h"
#include "game/menu/Wallet.h"
#include "game/menu/customizationPanel.h"
#include "game/menu/freecoins/FreeCoinsEffects.h"
#include "game/menu/levelSelection.h"
#include "game/menu/modeSelectionRef.h"
#include "game/menu/truckStats.h"
#include "game/menu/vehicleStatsUI.h"
#include "kits/vehicle/CarController.h"

using namespace hy;

namespace {
// Fixture for menu tests. The chosen mode lives in static flags of MenuManager, so it is cleared
// before the scene starts and again at the end; a leftover flag would make the next test begin
// inside a mode.
struct Menu : testsupport::ScratchSceneTest {
    void SetUp() override {
        MenuManager::chooseMode(nullptr);
        startIn("hy-menu", "MainMenu", 1);
    }
    void TearDown() override {
        MenuManager::chooseMode(nullptr);
        ScratchSceneTest::TearDown();
    }
    // Runs frames of 0.02 s until at least s seconds have passed. Rounding in the sum may add one
    // frame, which the timings below allow for.
    static void run(float s) {
        for (float t = 0; t < s; t += 0.02f) runtime::frame(0.02f);
    }
    // Counts the mode flags that are on, each bool adding 0 or 1. A mode flag added to MenuManager
    // has to be added to this list too, or the tests for exactly one flag would not see it.
    static int flagsSet() {
        int n = 0;
        for (bool f :
             {MenuManager::oilTanker, MenuManager::cargoDelivery, MenuManager::towTruck, MenuManager::garbageTruck,
              MenuManager::carTransporter, MenuManager::openWorld, MenuManager::DragRaceQuickMatch,
              MenuManager::DragRaceCareer, MenuManager::DragRaceMultiplayer, MenuManager::OpenWorldMultiplayer})
            n += f;
        return n;
    }
    // The least a menu vehicle needs here: an object with Customizations carrying its number.
    Ref<Object> vehicleTemplate(int id) {
        return makeTemplate("Vehicle" + std::to_string(id), [id](Object& o) {
            auto& c = o.add<Customizations>();
            c.ID = id;
        });
    }
    /// A car of the given vehicle number with its figures, as the garage shows one.
    static truckStats& carWithStats(int id) {
        Object& car = Object::create("Car");
        car.setActive(false);
        car.add<Customizations>().ID = id;
        auto& stats = car.add<truckStats>();
        car.setActive(true);
        return stats;
    }
    // The templates are in place before activation, as the menu builds its vehicles from them.
    // Tests that need those vehicles run a few frames afterwards; with 0 the menu has no vehicle
    // at all.
    MenuManager& menu(int vehicles = 2) {
        Object& o = Object::create("Menu");
        o.setActive(false);
        auto& m = o.add<MenuManager>();
        for (int i = 0; i < vehicles; ++i) m.vehicleTemplates.push_back(vehicleTemplate(i));
        o.setActive(true);
        return m;
    }
};
}  // namespace

TEST_F(Menu, ModeChoiceSetsExactlyOneFlagAndTheDragEntryClearsAll) {
    auto& m = menu();
    m.CargoDeliveryMode();
    EXPECT_TRUE(MenuManager::cargoDelivery);
    EXPECT_EQ(flagsSet(), 1);
    // A second choice without any reset between them: the cargo flag must go as the tanker flag
    // comes, which the count of 1 proves.
    m.OilTankerMode();
    EXPECT_TRUE(MenuManager::oilTanker);
    EXPECT_EQ(flagsSet(), 1);
    // The entry to drag racing leaves even the three drag flags off, so the count drops from 1 to
    // 0.
    m.DragRaceMode();
    EXPECT_EQ(flagsSet(), 0);
}

TEST_F(Menu, FirstRunFillsTheWalletOnceAndOpensEveryLevel) {
    menu();
    // The first start writes its gifts during these frames: 1000 coins and the unlock keys, of
    // which one level from each of two modes is looked at.
    run(0.1f);
    EXPECT_EQ(prefs::getInt("Coins"), 1000);
    EXPECT_EQ(prefs::getInt("CargoDeliveryModeLevel22Unlocked"), 1);
    EXPECT_EQ(prefs::getInt("TowTruckModeLevel14Unlocked"), 1);
    // A sum different from the starting 1000, so a second filling of the wallet would show.
    prefs::setInt("Coins", 40);
    // Imitates leaving and starting the game again: the runtime goes down and the scene is loaded
    // anew while the preferences remain.
    runtime::shutdown();
    scenes::load("MainMenu");
    runtime::frame(0.02f);
    menu();
    run(0.1f);
    EXPECT_EQ(prefs::getInt("Coins"), 40);
}

TEST_F(Menu, AStoredVehicleOutsideTheListFallsBackToTheFirst) {
    prefs::setInt("OpenWorldVehicleSelected", 57);
    auto& m = menu(3);
    run(0.1f);
    // An assertion, because the next line dereferences the first vehicle.
    ASSERT_TRUE(m.vehicles.count() >= 1 && m.vehicles[0]);
    EXPECT_TRUE(m.vehicles[0]->activeSelf());
    prefs::setInt("OpenWorldVehicleSelected", -4);
    // The index is read directly here, so the negative value is checked without building another
    // menu. Both 57 and -4 give 0.
    EXPECT_EQ(m.storedVehicleIndex(), 0);
}

TEST_F(Menu, AStoredAvatarOutsideThePicturesFallsBackToTheFirst) {
    Object& o = Object::create("Menu");
    o.setActive(false);
    auto& m = o.add<MenuManager>();
    m.Avatars = {Texture::create(2, 2), Texture::create(2, 2)};
    Object& img = Object::create("Avatar", &o);
    m.userAvatar.push_back(Ref<Image>(img.add<Image>()));
    // Far past the end, negative, and 2, the first index beyond two pictures. The last catches a
    // limit that is off by one.
    for (int stored : {9, -3, 2}) {
        prefs::setInt("AvatarSelected", stored);
        m.ChangeCharacterAvatar();
        EXPECT_EQ(m.userAvatar[0]->texture, m.Avatars[0]) << stored;
    }
    // A valid index must still be honoured; without this check a menu that always showed the first
    // picture would pass.
    prefs::setInt("AvatarSelected", 1);
    m.ChangeCharacterAvatar();
    EXPECT_EQ(m.userAvatar[0]->texture, m.Avatars[1]);
}

// The first visit to the garage is delayed: the loading panel shows at once, and
// garagePanelAfterMode is left pending as a timed call. No frame runs here, so that call must
// still be waiting at the checks.
TEST_F(Menu, LevelChoiceStoresTheLevelAndTheFirstGarageWaitsBehindItsPanel) {
    auto& m = menu();
    Object& loading = Object::create("GarageLoading");
    loading.setActive(false);
    m.garageLoadPanel = loading.ref();
    m.CargoDeliveryMode();
    m.CargoDeliveryLevelselection(1);
    EXPECT_EQ(prefs::getInt("CargoDeliveryModeLevel"), 1);
    EXPECT_EQ(m.SelectedLevel, 1);
    EXPECT_TRUE(loading.activeSelf());
    EXPECT_TRUE(m.isInvoking(&MenuManager::garagePanelAfterMode));
    EXPECT_FALSE(m.GarageLoadingPanel);
}

// Walks through the modes by pointers to their level methods. Each mode gets its own number, 3 to
// 7, so a level written under a neighbour's key can be told apart.
TEST_F(Menu, EachModesLevelChoiceStoresTheLevelUnderItsOwnKey) {
    struct Case {
        void (MenuManager::*choose)(int);
        const char* key;
    };
    const Case cases[] = {{&MenuManager::OilTankerLevelselection, "OilTankerModeLevel"},
                          {&MenuManager::CargoDeliveryLevelselection, "CargoDeliveryModeLevel"},
                          {&MenuManager::towTruckLevelselection, "TowTruckModeLevel"},
                          {&MenuManager::garbageTruckLevelselection, "GarbageTruckModeLevel"},
                          {&MenuManager::carTransporterLevelselection, "CarTransporterModeLevel"}};
    auto& m = menu();
    int n = 3;
    for (const Case& c : cases) {
        (m.*c.choose)(n);
        EXPECT_EQ(prefs::getInt(c.key), n) << c.key;
        EXPECT_EQ(m.SelectedLevel, n) << c.key;
        for (const Case& other : cases) {
            // Keys of modes not yet chosen may not exist, hence the test for the key first. Those
            // already written hold smaller numbers than n.
            if (&other != &c && prefs::hasKey(other.key)) {
                EXPECT_NE(prefs::getInt(other.key), n) << other.key;
            }
        }
        ++n;
    }
}

// modeSelectionRef has no mode logic of its own to test: its cards must end in the MenuManager
// flags. It also has to cope with a missing menu and a missing sound player.
TEST_F(Menu, TheModeScreenForwardsItsCardsAndMainMenuSwitchAndPlaysItsButtonSounds) {
    modeSelectionRef& screen = Object::create("ModeSelection").add<modeSelectionRef>();
    screen.OilTankerMode();  // no menu yet: nothing happens
    EXPECT_EQ(flagsSet(), 0);

    auto& m = menu();
    struct Case {
        void (modeSelectionRef::*card)();
        const bool* flag;
    };
    // Pairs each card with the address of the static flag it should raise. The count of 1 in the
    // loop shows that the previous card's flag was cleared.
    const Case cases[] = {{&modeSelectionRef::OilTankerMode, &MenuManager::oilTanker},
                          {&modeSelectionRef::CargoDeliveryMode, &MenuManager::cargoDelivery},
                          {&modeSelectionRef::towTruckMode, &MenuManager::towTruck},
                          {&modeSelectionRef::garbagetruckMode, &MenuManager::garbageTruck},
                          {&modeSelectionRef::cartransporterMode, &MenuManager::carTransporter}};
    for (const Case& c : cases) {
        (screen.*c.card)();
        EXPECT_TRUE(*c.flag);
        EXPECT_EQ(flagsSet(), 1);
    }

    Object& panel = Object::create("MainMenuPanel");
    m.MainMenuPanel = panel.ref();
    m.MainMenuPanelCanvasGroup = Ref<CanvasGroup>(panel.add<CanvasGroup>());
    // Hiding works through the canvas group: transparent, not interactive and not catching
    // touches. All three matter, since a panel that is merely transparent would still swallow
    // taps.
    screen.activateMainMenu(0);
    EXPECT_EQ(m.MainMenuPanelCanvasGroup->alpha, 0.f);
    EXPECT_FALSE(m.MainMenuPanelCanvasGroup->interactable);
    EXPECT_FALSE(m.MainMenuPanelCanvasGroup->blocksRaycasts);
    screen.activateMainMenu(1);
    EXPECT_EQ(m.MainMenuPanelCanvasGroup->alpha, 1.f);
    EXPECT_TRUE(m.MainMenuPanelCanvasGroup->interactable);
    EXPECT_TRUE(panel.activeSelf());

    screen.PositiveBtnClick();  // no sound player: nothing happens
    // addWith lets the sound list be filled as part of adding the component, before the player is
    // used.
    auto& sounds = Object::create("Sounds").addWith<AudioManager>([](AudioManager& a) {
        for (const char* name : {"Positivebtn", "NegativeBtn"}) {
            Sound s;
            s.name = name;
            s.clip = AudioClip::fromSamples(name, std::vector<float>(4800, 0.1f));
            a.sounds.push_back(s);
        }
    });
    screen.PositiveBtnClick();
    ASSERT_TRUE(sounds.sounds[0].source);
    EXPECT_TRUE(sounds.sounds[0].source->isPlaying());
    // The second sound has no source yet. Only the button that plays it, pressed next, leads to
    // one, so the right sound was chosen by the first click.
    EXPECT_FALSE(sounds.sounds[1].source);
    screen.NegativeBtnClick();
    ASSERT_TRUE(sounds.sounds[1].source);
    EXPECT_TRUE(sounds.sounds[1].source->isPlaying());
    EXPECT_EQ(log::errorCount(), 0);
}

// The queue position points at the current panel. A check shows that panel again if it was closed,
// and moves on by one only when the next panel is already showing.
TEST_F(Menu, AClosedQueuedPanelShowsAgainAndTheQueueMovesOnOnlyPastAShowingOne) {
    auto& m = menu();
    m.CheckwaitingQueue();  // an empty queue: nothing happens
    Object& first = Object::create("Profile");
    first.setActive(false);
    m.PanelsWaitingQueue.push_back(first.ref());
    m.CheckwaitingQueue();
    EXPECT_TRUE(first.activeSelf());
    EXPECT_EQ(m.waitingcounter, 0) << "one queued panel: the position stays";

    Object& second = Object::create("Reward");
    second.setActive(false);
    m.PanelsWaitingQueue.push_back(second.ref());
    m.CheckwaitingQueue();
    EXPECT_EQ(m.waitingcounter, 0) << "the next panel is not showing";
    // With the next panel showing, the same call now moves the position from 0 to 1.
    second.setActive(true);
    m.CheckwaitingQueue();
    EXPECT_EQ(m.waitingcounter, 1);
    // The position is on the last panel, so there is no next one to move to; closing that panel
    // makes the check bring it back.
    second.setActive(false);
    m.CheckwaitingQueue();
    EXPECT_TRUE(second.activeSelf());
    m.waitingcounter = 5;
    m.CheckwaitingQueue();  // past the end: nothing happens
    EXPECT_EQ(m.waitingcounter, 5);

    Object& profile = Object::create("characterSelection");
    profile.setActive(false);
    m.characterSelection = profile.ref();
    m.CharacterSelection();
    EXPECT_TRUE(profile.activeSelf());
}

TEST_F(Menu, ASceneOnDemandLoadsOnceAndComingBackFromTheCharacterSceneShowsTheMenu) {
    auto& m = menu();
    // Counts how often the scene is built. The builder captures it by reference, which works
    // because the scene is only loaded within this test.
    int builds = 0;
    scenes::add("CharacterSelection", 2, [&](SceneBuild&) { ++builds; });
    Object& shown = Object::create("Shown");
    shown.setActive(false);
    // The first request only loads the scene; the object passed along stays hidden. Once the scene
    // is there, the same call shows that object instead.
    m.CheckandLoadScene("CharacterSelection", shown.ref());
    runtime::frame(0.02f);
    EXPECT_EQ(builds, 1);
    EXPECT_FALSE(shown.activeSelf());
    ASSERT_TRUE(scenes::byName("CharacterSelection"));
    m.CheckandLoadScene("CharacterSelection", shown.ref());
    runtime::frame(0.02f);
    EXPECT_EQ(builds, 1) << "a loaded scene is not loaded again";
    EXPECT_TRUE(shown.activeSelf());
    EXPECT_TRUE(scenes::byName("MainMenu")) << "loaded over the menu";

    Object& canvas = Object::create("MainMenuCanvas");
    canvas.setActive(false);
    Object& camera = Object::create("Camera");
    camera.setActive(false);
    m.MainMenuCanvas = canvas.ref();
    m.Camera = camera.ref();
    // Going back must bring up both the canvas and the camera, which start hidden, and unload the
    // character scene. The frame after it lets the unloading finish.
    m.backfromCharacterSelectionScene();
    runtime::frame(0.02f);
    EXPECT_TRUE(canvas.activeSelf());
    EXPECT_TRUE(camera.activeSelf());
    EXPECT_FALSE(scenes::byName("CharacterSelection"));
}

// Vehicle 7 has no stored choices. Activation has to write its defaults, set the mark that this
// was done, and mount the wheels and lights they name.
TEST_F(Menu, NeverCustomisedVehicleGetsItsDefaultsAndWheelsMountOncePerAnchor) {
    auto wheel = makeTemplate("Wheel", [](Object&) {});
    Object& car = Object::create("Car");
    car.setActive(false);
    auto& c = car.add<Customizations>();
    c.ID = 7;
    c.wheelsunlockedDefault = 1;
    c.lightsunlockedDefault = 1;
    c.wheelSelection = {wheel, wheel};
    // Two anchors on each side, so a full set is four wheels.
    for (int i = 0; i < 2; ++i) {
        c.wheelsL.push_back(Object::create("L" + std::to_string(i), &car).ref());
        c.wheelsR.push_back(Object::create("R" + std::to_string(i), &car).ref());
    }
    Object& plain = Object::create("Plain", &car);
    Object& police = Object::create("Police", &car);
    c.Lights = {plain.ref(), police.ref()};
    car.setActive(true);
    EXPECT_EQ(prefs::getInt("Vehicle7FirstCustomization"), 1);
    EXPECT_EQ(prefs::getInt("Vehicle7Wheels"), 1);
    EXPECT_TRUE(police.activeSelf());
    EXPECT_FALSE(plain.activeSelf());
    // Replaces the set mounted on activation. The frame lets the old wheels disappear before the
    // children are counted; 8 instead of 4 would mean the old set had stayed.
    c.setWheels(0);
    runtime::frame(0.02f);
    int wheels = 0;
    for (Object* a : car.children()) wheels += a->childCount();
    EXPECT_EQ(wheels, 4);
    EXPECT_EQ(c.wheelindex, 4);
    // Entries 0 and 2 lie on opposite sides, and one of them has to face the other way. deltaAngle
    // gives the difference across the 360 degree border, and fabs accepts a half turn in either
    // direction.
    float yl = c.selectedWheels[0]->transform().localEulerAngles().y;
    float yr = c.selectedWheels[2]->transform().localEulerAngles().y;
    EXPECT_NEAR(std::fabs(deltaAngle(yl, yr)), 180, 0.01);
    c.setWheels(9);  // out of range: nothing changes
    runtime::frame(0.02f);
    EXPECT_TRUE(c.selectedWheels[0]);
    // Lights treat a bad index differently from wheels: every light goes off, including the police
    // set that was on, while the wheels keep their set.
    c.setLights(5);
    EXPECT_FALSE(plain.activeSelf());
    EXPECT_FALSE(police.activeSelf());
}

TEST_F(Menu, CountUpRoundsHalvesToEvenAndTheLevelRewardIsStoredAtOnce) {
    // Half of 5 is 2.5 and gives 2, and 0.7 of 5 is 3.5 and gives 4: halves go to the even
    // neighbour. Rounding halves up would give 3 for the first.
    EXPECT_EQ(countUpValue(0, 5, 0.5f, 1), 2);
    EXPECT_EQ(countUpValue(0, 5, 0.7f, 1), 4);
    // A time past the duration stays at the end value, and a duration of 0 gives the end value at
    // once, without a division by zero.
    EXPECT_EQ(countUpValue(0, 5, 3.f, 1), 5);
    EXPECT_EQ(countUpValue(0, 5, 0.f, 0), 5);
    prefs::setInt("Coins", 1000);
    Object& panel = Object::create("Coins");
    panel.setActive(false);
    auto& cs = panel.add<CoinsSettings>();
    Object& total = Object::create("Total", &panel);
    cs.totalCoins = Ref<Text>(total.add<Text>());
    panel.setActive(true);
    // The 4000 are stored on activation, before any frame runs. Leaving the panel while the label
    // is still counting can't cost the player the coins.
    EXPECT_EQ(prefs::getInt("Coins"), 5000);
    run(3);
    EXPECT_EQ(cs.totalCoins->text, "5000");
}

// The wallet is held between -kMostCoins and kMostCoins. Out-of-range values read as the nearer
// limit, and the reward of 4000 is added to that reading.
TEST_F(Menu, AWalletStoredOutOfRangeReadsAsTheNearestCountAndTheRewardNeverWrapsIt) {
    struct Case {
        int stored, read, afterReward;
    };
    const int most = wallet::kMostCoins;
    // INT_MAX plus 4000 would overflow, so it must stop at the limit, as must a wallet only 100
    // below it. A debt is kept: -35 becomes 3965, and INT_MIN is first read as the lower limit.
    for (const Case& c : {Case{INT_MAX, most, most}, Case{most - 100, most - 100, most},
                          Case{INT_MIN, -most, -most + 4000}, Case{-35, -35, 3965}}) {
        prefs::setInt("Coins", c.stored);
        EXPECT_EQ(wallet::coins(), c.read) << c.stored;
        Object& panel = Object::create("Coins");
        panel.setActive(false);
        panel.add<CoinsSettings>();
        panel.setActive(true);
        EXPECT_EQ(prefs::getInt("Coins"), c.afterReward) << c.stored;
        Object::destroy(panel.ref());
        // Lets the destroyed panel leave the scene before the next one pays its reward.
        run(1);
    }
}

TEST_F(Menu, LevelListDrawsOpenLevelsMarkerAndProgress) {
    // Builds a list of n levels and hands the marker and the progress bar back through the
    // reference parameters. The list stays inactive, because it reads the stored levels when it is
    // activated. Each open level has five children; child 4 is the one checked further down.
    auto build = [](int n, Object*& effect, LevelProgress*& bar) -> levelSelection& {
        Object& o = Object::create("List");
        o.setActive(false);
        auto& l = o.add<levelSelection>();
        for (int i = 0; i < n; ++i) {
            Object& open = Object::create("Open" + std::to_string(i), &o);
            for (int c = 0; c < 5; ++c) Object::create("c", &open);
            l.unlockedLevels.push_back(open.ref());
            l.lockedLevels.push_back(Object::create("Locked" + std::to_string(i), &o).ref());
        }
        effect = &Object::create("Marker", &o);
        l.SelectedLevelEffect = effect->ref();
        Object& b = Object::create("Bar", &o);
        bar = &b.add<LevelProgress>();
        bar->CompletedPerc = Ref<Text>(b.add<Text>());
        l._levelProgress = Ref<LevelProgress>(*bar);
        return l;
    };
    MenuManager::chooseMode(&MenuManager::DragRaceCareer);
    // Levels 0 to 3 are open and 0 to 2 won. That makes four open, the marker on Open3 as the last
    // of them, and 3 of 10 won, or 30%.
    for (int i = 0; i <= 3; ++i) prefs::setInt("DragRaceCareerLevel" + std::to_string(i) + "Unlocked", 1);
    for (int i = 0; i <= 2; ++i) prefs::setInt("DragRaceCareerLevel" + std::to_string(i) + "Completed", 1);
    Object* marker;
    LevelProgress* bar;
    auto& l = build(10, marker, bar);
    l.object().setActive(true);
    EXPECT_EQ(l.rewardUnlockValue, 4);
    EXPECT_EQ(marker->parentPtr()->name, "Open3");
    EXPECT_EQ(bar->CompletedPerc->text, "30%");
    EXPECT_FALSE(l.lockedLevels[2]->activeSelf());
    EXPECT_TRUE(l.lockedLevels[4]->activeSelf());

    MenuManager::chooseMode(&MenuManager::cargoDelivery);
    for (int i = 0; i < 23; ++i) prefs::setInt("CargoDeliveryModeLevel" + std::to_string(i) + "Unlocked", 1);
    // A fresh list for the new mode, since the keys it reads depend on the flag set above. marker
    // and bar now point to the new objects.
    auto& all = build(23, marker, bar);
    all.object().setActive(true);
    // Every level open and none won yet: no progress shown.
    EXPECT_EQ(bar->CompletedPerc->text, "0%");
    EXPECT_FALSE(marker->activeSelf());
    // With every level open, child 4 is on for the last level only, and the moving marker is
    // hidden.
    EXPECT_TRUE(all.unlockedLevels[22]->child(4)->activeSelf());
    EXPECT_FALSE(all.unlockedLevels[21]->child(4)->activeSelf());
    // Two of them won, one of them twice.
    for (int i : {0, 5, 5}) prefs::setInt("CargoDeliveryModeLevel" + std::to_string(i) + "Completed", 1);
    auto& again = build(23, marker, bar);
    again.object().setActive(true);
    EXPECT_EQ(bar->CompletedPerc->text, "8%");
}

TEST_F(Menu, StatsShowCurrentOverTopLevelAndAnEngineLevelIsBoughtOnlyWithTheCoins) {
    Object& garage = Object::create("Garage");
    garage.setActive(false);
    auto& panel = garage.add<customizationPanel>();
    auto& ui = garage.add<vehicleStatsUI>();
    // Each level holds its gains for the five figures and its price. The first adds 50 to the top
    // speed for 300 coins, the second 15.5 for 700.
    ui.EngineUpgradelvl = {{{50, 10, 0, 0, 5}, 300}, {{15.5f, 0, 0, 0, 0}, 700}};
    for (int i = 0; i < 5; ++i)
        ui.FinalValues.push_back(Ref<Text>(Object::create("Row" + std::to_string(i), &garage).add<Text>()));
    Object& cost = Object::create("Cost", &garage);
    ui.UpgradeCost = Ref<Text>(cost.add<Text>());
    panel.VehicleStatsPanels.push_back(Ref<vehicleStatsUI>(ui));
    garage.setActive(true);
    ui.maxValues = {400, 600, 1300, 1340, 100};

    auto& stats = carWithStats(3);
    // Org holds the base figure and the key without it the current one. The text puts the current
    // figure over base plus all gains: 180 + 50 + 15.5 = 245.5.
    prefs::setFloat("Vehicle3OrgTopSpeed", 180);
    prefs::setFloat("Vehicle3TopSpeed", 180);
    ui.DisplayValues(stats);
    EXPECT_EQ(ui.FinalValues[0]->text, "180/245.5");
    EXPECT_EQ(ui.UpgradeCost->text, "300");

    Object& notEnough = Object::create("NotEnough");
    notEnough.setActive(false);
    // The menu supplies the panel for too few coins; it needs no vehicles for that.
    auto& m = menu(0);
    m.notEnoughCoinsPanel = notEnough.ref();
    // One coin short of the price. Neither the wallet nor the engine level may change when the
    // purchase is refused.
    prefs::setInt("Coins", 299);
    ui.BuyLevelUpgrade();
    EXPECT_TRUE(notEnough.activeSelf());
    EXPECT_EQ(prefs::getInt("Coins"), 299);
    EXPECT_EQ(prefs::getInt("Vehicle3EngineLevel"), 0);

    // Exactly the price is enough and leaves 0.
    prefs::setInt("Coins", 300);
    ui.BuyLevelUpgrade();
    EXPECT_EQ(prefs::getInt("Coins"), 0);
    EXPECT_EQ(prefs::getInt("Vehicle3EngineLevel"), 1);
    EXPECT_EQ(stats.EngineLvl, 1);
    EXPECT_FLOAT_EQ(prefs::getFloat("Vehicle3TopSpeed"), 230);
    EXPECT_EQ(prefs::getInt("1stTruckUpgrade"), 1);
    // Gives the displayed figure time to reach 230. The figure after the slash stays 245.5, since
    // it is worked out from the base and not from the raised speed, and the cost moves on to 700.
    run(0.6f);
    EXPECT_EQ(ui.FinalValues[0]->text, "230/245.5");
    EXPECT_EQ(ui.UpgradeCost->text, "700");

    // A showroom car's base is its own designed figures, not the defaults of the controller that only lights its
    // lamps there: level 0 shows them, and the top level lies the levels' gains above.
    Object& other = Object::create("OtherCar");
    other.setActive(false);
    other.add<Customizations>().ID = 5;
    other.add<vehicle::CarController>();
    auto& designed = other.add<truckStats>();
    // No figures are stored for vehicle 5, so 165 serves as its base and its top level is 165 +
    // 65.5 = 230.5.
    designed.DefaultTopSpeed = 165;
    other.setActive(true);
    designed.initialiseStats();
    ui.DisplayValues(designed);
    EXPECT_EQ(ui.FinalValues[0]->text, "165/230.5");
    EXPECT_EQ(log::errorCount(), 0);
}

TEST_F(Menu, ResettingUpgradesPutsEveryVehicleBackToItsBaseFiguresAndLevelZero) {
    // Four vehicles, numbered 0 to 3. The test stores upgrades for the first and the last, so a
    // loop that stops one short or starts one late is noticed.
    auto& m = menu(4);
    Object& garage = Object::create("Garage");
    garage.setActive(false);
    auto& ui = garage.add<vehicleStatsUI>();
    ui.EngineUpgradelvl = {{{50, 10, 0, 0, 5}, 300}};
    for (int i = 0; i < 5; ++i)
        ui.FinalValues.push_back(Ref<Text>(Object::create("Row" + std::to_string(i), &garage).add<Text>()));
    garage.setActive(true);
    run(0.05f);

    for (int id : {0, 3}) {
        const std::string v = "Vehicle" + std::to_string(id);
        prefs::setInt(v + "EngineLevel", 2);
        // The base differs by vehicle, 150 and 153, so putting one vehicle's figures on the other
        // would fail.
        prefs::setFloat(v + "OrgTopSpeed", 150.f + float(id));
        prefs::setFloat(v + "TopSpeed", 230);
        prefs::setFloat(v + "OrgNitroBoost", 20);
        prefs::setFloat(v + "NitroBoost", 35);
    }
    auto& stats = carWithStats(3);
    stats.EngineLvl = 2;
    // Marks vehicle 3 as the one on display. Besides the stored values, the reset has to refresh
    // its stats object and the texts.
    Customizations::instance = stats.object().get<Customizations>();

    ui.ResetUpgrades();
    for (int id : {0, 3}) {
        const std::string v = "Vehicle" + std::to_string(id);
        EXPECT_EQ(prefs::getInt(v + "EngineLevel"), 0) << v;
        EXPECT_FLOAT_EQ(prefs::getFloat(v + "TopSpeed"), 150.f + float(id)) << v;
        EXPECT_FLOAT_EQ(prefs::getFloat(v + "NitroBoost"), 20) << v;
    }
    EXPECT_EQ(stats.EngineLvl, 0);
    // Only the part up to the slash is compared: 150 + 3 for the current figure.
    EXPECT_EQ(ui.FinalValues[0]->text.substr(0, 4), "153/") << "the vehicle on display shows its base figure";
    EXPECT_EQ(m.vehicleTemplates.count(), 4);
    // The instance is static, so it is emptied before the next test.
    Customizations::instance = {};
    EXPECT_EQ(log::errorCount(), 0);
}

TEST_F(Menu, TheUpgradePreviewShowsEachGainAndFillsTheBarsTowardTheNextLevelAndShowingACarFillsToItsFigures) {
    Object& garage = Object::create("Garage");
    garage.setActive(false);
    auto& ui = garage.add<vehicleStatsUI>();
    ui.EngineUpgradelvl = {{{50, 10, 0, 0, 5}, 300}, {{15.5f, 0, 0, 0, 0}, 700}};
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i);
        ui.FinalValues.push_back(Ref<Text>(Object::create("Row" + n, &garage).add<Text>()));
        ui.FinalFillamount.push_back(Ref<Image>(Object::create("Bar" + n, &garage).add<Image>()));
        ui.FinalFillamountUpgrade.push_back(Ref<Image>(Object::create("Preview" + n, &garage).add<Image>()));
        Object& gain = Object::create("Gain" + n, &garage);
        // Hidden at first, so seeing it active later proves that the preview showed it.
        gain.setActive(false);
        ui.UpgradeAmount.push_back(Ref<Text>(gain.add<Text>()));
    }
    garage.setActive(true);
    run(0.05f);
    // Bars are filled with figure divided by maximum. With 400 for the top speed, 200 fills half.
    ui.maxValues = {400, 600, 1300, 1340, 100};

    auto& stats = carWithStats(3);
    prefs::setFloat("Vehicle3OrgTopSpeed", 200);
    prefs::setFloat("Vehicle3TopSpeed", 200);
    Customizations::instance = stats.object().get<Customizations>();
    ui.DisplayValues(stats);
    EXPECT_FLOAT_EQ(ui.FinalFillamount[0]->fillAmount, 0.5f);

    // The preview runs only the second set of bars, to the figures after the next level: (200 +
    // 50) / 400 = 0.625. Nothing is bought, so the first set must stay at 0.5.
    ui.AnimateValuesForUpgrade();
    run(0.4f);
    EXPECT_TRUE(ui.UpgradeAmount[0]->object().activeSelf());
    EXPECT_EQ(ui.UpgradeAmount[0]->text, "50");
    EXPECT_EQ(ui.UpgradeAmount[4]->text, "5");
    EXPECT_NEAR(ui.FinalFillamountUpgrade[0]->fillAmount, 250.f / 400, 1e-3f) << "the preview bar shows the gain";
    EXPECT_FLOAT_EQ(ui.FinalFillamount[0]->fillAmount, 0.5f) << "the bar itself stays";

    // Showing a car runs its bars to its own figures and hides the gains.
    prefs::setFloat("Vehicle3TopSpeed", 300);
    ui.DisplayVehicleStats(stats);
    run(0.4f);
    EXPECT_NEAR(ui.FinalFillamount[0]->fillAmount, 0.75f, 1e-3f);
    EXPECT_NEAR(ui.FinalFillamountUpgrade[0]->fillAmount, 0.75f, 1e-3f);
    EXPECT_FALSE(ui.UpgradeAmount[0]->object().activeSelf());
    Customizations::instance = {};
    EXPECT_EQ(log::errorCount(), 0);
}

TEST_F(Menu, AFlyingCoinReachesItsMovingTargetInItsTimeHidesAndFliesAgainWhenShown) {
    Object& target = Object::create("CoinTarget");
    target.transform().setPosition(Vec3(10, 0, 0));
    Object& coin = Object::create("Coin");
    coin.transform().setPosition(Vec3(0, 2, 0));
    auto& c = coin.addWith<CoinToTarget>([&](CoinToTarget& t) {
        t.targetTransform = target.ref();
        t.lerpTime = 1;
    });
    // Half of the flight time. In a flight of 10 units a second one frame covers 0.2, so the
    // tolerance of 0.3 allows one frame more or less.
    run(0.5f);
    EXPECT_NEAR(coin.transform().position().x, 5, 0.3f) << "half way after half the time";
    // The target moves in mid-flight, so the coin must read its position while flying; an end
    // point fixed at the start would leave it at 10.
    target.transform().setPosition(Vec3(20, 0, 0));
    // Brings the total to about 1.06 s, a little past the flight time of 1.
    run(0.56f);
    EXPECT_FALSE(coin.activeSelf()) << "the coin hides once it arrives";
    EXPECT_EQ(coin.transform().position(), Vec3(20, 0, 0)) << "it lands on where the target is now";
    EXPECT_FALSE(c.isLerping);
    coin.setActive(true);
    runtime::frame(0.02f);
    EXPECT_TRUE(c.isLerping);
    // Towards a target at 20 the first frame covers about 0.4, so less than 1 means a new start
    // from the old place and not from where the coin landed.
    EXPECT_LT(coin.transform().position().x, 1) << "it flies again from where it first stood";

    // Mid-flight, a start leaves the flight alone and a reset begins it again from the start.
    run(0.5f);
    const float halfway = coin.transform().position().x;
    // A flight is under way, so this call must not restart it; a restart would drop the coin back
    // near 0, below the halfway mark.
    c.StartLerping();
    runtime::frame(0.02f);
    EXPECT_GT(coin.transform().position().x, halfway) << "a flight under way goes on";
    c.ResetValues();
    runtime::frame(0.02f);
    EXPECT_LT(coin.transform().position().x, 1) << "a reset starts over";
    EXPECT_TRUE(c.isLerping);

    // The coin label of the gameplay screen takes its number from the wallet when it is activated.
    wallet::setCoins(4321);
    Object& label = Object::create("GameplayCoins");
    label.setActive(false);
    auto& text = label.add<Text>();
    label.add<gameplayCoins>();
    label.setActive(true);
    EXPECT_EQ(text.text, "4321");
}

TEST_F(Menu, TheMinimalLevelListHidesEveryButtonWhenShown) {
    Object& o = Object::create("LevelButtons");
    o.setActive(false);
    auto& m = o.add<LevelSelectionMenu>();
    // Keeps both kinds of button in one list, alternating locked and open, so all[1] is the first
    // open one.
    std::vector<Ref<Object>> all;
    for (int i = 0; i < 3; ++i) {
        all.push_back(Object::create("Locked" + std::to_string(i)).ref());
        m.lockedButtons.push_back(all.back());
        all.push_back(Object::create("Open" + std::to_string(i)).ref());
        m.unlockedButtons.push_back(all.back());
    }
    m.lockedButtons.push_back(Ref<Object>{});  // an empty slot is passed over
    o.setActive(true);
    for (auto& b : all) EXPECT_FALSE(b->activeSelf()) << b->name;
    // Another part of the game may show a button in the meantime. Switching the list off and on
    // must hide it again, so the hiding belongs to every activation and not just to the first.
    all[1]->setActive(true);
    o.setActive(false);
    o.setActive(true);
    EXPECT_FALSE(all[1]->activeSelf()) << "hidden again each time the list shows";
    EXPECT_EQ(log::errorCount(), 0);
}

// The count is only a show: it climbs by at most one a frame from the number already in the text,
// and after two seconds the real wallet replaces it. From 2000 it can't reach 2500 in that time,
// so the final jump is expected.
TEST_F(Menu, AFreeCoinsTextCountsUpFromItsNumberForTwoSecondsThenShowsTheWallet) {
    wallet::setCoins(2500);
    Ref<Object> sound = Object::create("CoinSound").ref();
    sound->setActive(false);
    Object& o = Object::create("CoinText");
    o.setActive(false);
    auto& text = o.add<Text>();
    text.text = "2000";
    auto& anim = o.add<CoinAddingAnimMenu>();
    anim.CoindAddingSoundd = sound;
    o.setActive(true);
    EXPECT_TRUE(sound->activeSelf());
    EXPECT_EQ(anim.Score, 2001) << "the first step is taken as it shows";
    int last = anim.Score;
    int frames = 0;
    // Fifty frames are about one second, half of the show. More than 29 further steps must fall
    // within them, which rules out a counter that barely moves.
    for (; frames < 50; ++frames) {
        runtime::frame(0.02f);
        ASSERT_EQ(text.text, std::to_string(anim.Score));
        EXPECT_GE(anim.Score, last);
        EXPECT_LE(anim.Score, last + 1) << "at most a step a frame";
        last = anim.Score;
    }
    EXPECT_GT(anim.Score, 2030) << "it counts from the number it showed";
    // Takes the total to about 2.1 s, past the end of the show, where the sound goes off and the
    // component disables itself.
    run(1.1f);
    EXPECT_EQ(text.text, "2500") << "two seconds on it shows the wallet";
    EXPECT_FALSE(sound->activeSelf());
    EXPECT_FALSE(anim.enabled());
    run(0.5f);
    EXPECT_EQ(text.text, "2500") << "and counts no more";

    // A text that shows no number counts from nothing; no sound object is needed.
    Object& bare = Object::create("BareCoinText");
    bare.setActive(false);
    auto& bareText = bare.add<Text>();
    bareText.text = "+";
    auto& bareAnim = bare.add<CoinAddingAnimMenu>();
    bare.setActive(true);
    runtime::frame(0.02f);
    // Counting from 0, activation takes one step and the frame after it at most another.
    EXPECT_LE(bareAnim.Score, 2);
    run(2.1f);
    EXPECT_EQ(bareText.text, "2500");
    EXPECT_EQ(log::errorCount(), 0);
}
