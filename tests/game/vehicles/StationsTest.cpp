// Fuel, repair, health and fire: the station panels' prices and fills, the hub's panels, routes and
// payments, the health bar's hits and smoke, the station latch, the fire effects and extra time.
#include "../levels/LevelsFixture.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/levels/Show.h"
#include "game/menu/MenuKeys.h"
#include "game/vehicles/CarComponents.h"
#include "game/vehicles/RepairBar.h"
#include "game/vehicles/TruckController.h"
#include "game/vehicles/controllers/FireDamagedScript.h"
#include "game/vehicles/stations/FuelFillScript.h"
#include "kits/vehicle/CarController.h"
#include "kits/vehicle/VehicleHooks.h"

namespace stations_test {

using namespace hy;

// Sets up the hub with a player truck, a full 100-litre tank, the fuel and repair panels and a
// repair bar with its fill image. With that tank size a slider value reads directly as a
// percentage and as litres. Tests change the tank, the wallet or the panels from this state.
struct Stations : levels_test::Levels {
    GameManager* gm = nullptr;
    vehicle::CarController* car = nullptr;
    TruckController* truck = nullptr;
    RepairBar* bar = nullptr;

    void SetUp() override {
        Levels::SetUp();
        gm = &makeHub();
        Object& v = Object::create("Truck");
        v.tag = "Player";
        v.addWith<Rigidbody>([](Rigidbody& rb) {
            // There is no ground in this scene, so the body is kinematic and without gravity; the
            // truck stays where a test puts it.
            rb.isKinematic = true;
            rb.useGravity = false;
        });
        car = &v.addWith<vehicle::CarController>([](vehicle::CarController& c) {
            c.fuelTankCapacity = 100;
            c.fuelTank = 100;
        });
        v.add<CarComponents>();
        truck = &v.add<TruckController>();
        gm->Player = v.ref();
        gm->lowFuelPanel = panel("LowFuel");
        gm->repairPanel = panel("Repair");
        gm->fuelFullPanel = panel("FuelFull");
        gm->repairFullPanel = panel("RepairFull");
        Object& b = Object::create("RepairBar");
        Object& fill = Object::create("Fill", &b);
        auto& img = fill.add<Image>();
        bar = &b.addWith<RepairBar>([&](RepairBar& r) { r.imageFill = Ref<Image>(img); });
        runtime::frame(0.02f);
    }

    /// A fuel panel with a slider at `v`, shown at once over a tank a tenth full.
    FuelFillScript& fuelPanel(float v) {
        // This overwrites whatever level the test had set, so a test that needs another level must
        // set it after this call.
        car->fuelTank = 10;
        Object& p = Object::create("FuelPanel");
        // The panel is built switched off, because opening it already uses the slider and the pay
        // button. They have to be assigned before it is shown.
        p.setActive(false);
        Object& s = Object::create("Slider", &p);
        auto& slider = s.add<Slider>();
        Object& price = Object::create("Price", &p);
        auto& text = price.add<Text>();
        auto& f = p.addWith<FuelFillScript>([&](FuelFillScript& ff) {
            ff.FuelStation = true;
            ff.slider = s.ref();
            ff.purchaseCost = Ref<Text>(text);
            ff.Purchase = panel("Pay", true);
        });
        p.setActive(true);
        // Opening the panel moves the handle to the level in the tank, so the wanted value can be
        // set only after that.
        slider.setValue(v, false);
        // Called by hand, as the slider would on a drag, to work out the cost and the amount for
        // the new value.
        f.sliderValue();
        return f;
    }

    Object& station(const std::string& name, Vec3 at) {
        Object& s = Object::create(name);
        s.transform().setPosition(at);
        return s;
    }
};

TEST_F(Stations, FuelPriceAndAmountAreForTheWholeTankLevel) {
    struct Case {
        float v;
        int cost;
        std::string shown;
        int litres;
    };
    // 100-litre tank: 1.5 coins a litre of the level chosen, rounded to the cent (ties to even) and then
    // cut to whole coins; the tank gets 1.038 litres for each.
    for (const Case& c : {Case{0.5f, 75, "75", 51}, Case{0.333f, 49, "49.95", 34}, Case{1.f, 150, "150", 103}}) {
        car->fuelTank = 10;
        FuelFillScript& f = fuelPanel(c.v);
        SCOPED_TRACE(c.v);
        // The level chosen is charged in full and the 10 litres already in the tank are not taken
        // off: half a tank is 50 x 1.5 = 75. At 0.333 it is 33.3 x 1.5 = 49.95, which is shown
        // with its cents but charged as 49.
        EXPECT_EQ(f.FuelCost, c.cost);
        EXPECT_EQ(f.purchaseCost->text, c.shown);
        // The litres are cut to whole numbers as well: 50 x 1.038 = 51.9 gives 51, and 33.3 x
        // 1.038 = 34.57 gives 34.
        EXPECT_EQ(gm->fuelpurchaseAmount, c.litres);
        EXPECT_FLOAT_EQ(f.sliderval, c.v);
        Object::destroy(f.objectRef());
        runtime::frame(0.02f);
    }
}

TEST_F(Stations, ThePanelThatOpensIsTheOneThePayButtonsActOn) {
    FuelFillScript& fuel = fuelPanel(0.5f);
    Object& r = Object::create("RepairPanel");
    r.setActive(false);
    auto& repair = r.addWith<FuelFillScript>([](FuelFillScript& f) { f.RepairStation = true; });
    r.setActive(true);
    runtime::frame(0.02f);
    // Both panels are open now; the shared instance belongs to the one activated later.
    EXPECT_EQ(FuelFillScript::instance.get(), &repair);
    fuel.object().setActive(false);
    fuel.object().setActive(true);
    EXPECT_EQ(FuelFillScript::instance.get(), &fuel) << "the panel shown last is the open one";
    // The fuel panel opens with the handle at the fuel in the tank and no pay button until it moves.
    car->fuelTank = 40;
    fuel.object().setActive(false);
    fuel.object().setActive(true);
    // 40 of 100 litres is 0.4. As this is also the slider's minimum, the player cannot choose less
    // than the tank already holds.
    EXPECT_FLOAT_EQ(fuel.sliderComponent->minValue, 0.4f);
    EXPECT_FLOAT_EQ(fuel.sliderComponent->value(), 0.4f);
    // The button was visible before, so opening the panel has to hide it actively.
    EXPECT_FALSE(isShown(fuel.Purchase));
}

TEST_F(Stations, LowFuelAndRepairPanelsOpenAtEightyPercentAndFreeze) {
    // 81 of 100 litres lies just above the threshold and gets the "full" panel, which leaves time
    // running. 80 itself already counts as low.
    car->fuelTank = 81;
    gm->ShowlowFuelPanel();
    EXPECT_TRUE(isShown(gm->fuelFullPanel));
    EXPECT_FALSE(isShown(gm->lowFuelPanel));
    EXPECT_FLOAT_EQ(time::timeScale(), 1);
    car->fuelTank = 80;
    gm->ShowlowFuelPanel();
    EXPECT_TRUE(isShown(gm->lowFuelPanel));
    EXPECT_FLOAT_EQ(time::timeScale(), 0);
    // Cancelling must restore the time scale along with hiding the panel, or the game would stay
    // frozen.
    gm->cancelFuelPanel();
    EXPECT_FALSE(isShown(gm->lowFuelPanel));
    EXPECT_FLOAT_EQ(time::timeScale(), 1);

    gm->ShowRepairPanel();
    EXPECT_TRUE(isShown(gm->repairFullPanel)) << "a whole vehicle needs no repair";
    // Two hits of 0.1 take the bar from 1 to about 0.8, just far enough for a repair to be
    // offered.
    bar->PlayerHit(0.1f);
    bar->PlayerHit(0.1f);
    gm->ShowRepairPanel();
    EXPECT_TRUE(isShown(gm->repairPanel));
    gm->cancelRepairPanel();
    EXPECT_FLOAT_EQ(time::timeScale(), 1);
}

TEST_F(Stations, ATankRunDryIsFilledByTheVideoAndTheEngineRunsAgain) {
    car->startEngine();
    // So little fuel is left that the running engine uses it up within the second simulated below.
    car->fuelTank = 0.0002f;
    seconds(1);
    ASSERT_FALSE(car->engineRunning) << "the engine dies with the tank";
    EXPECT_FLOAT_EQ(car->fuelTank, 0);
    gm->ShowlowFuelPanel();
    EXPECT_TRUE(isShown(gm->lowFuelPanel)) << "the way on is offered";
    // The reward has to do four things together: fill the tank, restart the engine, close the
    // panel and let time run again. Filling alone would leave the truck standing with a dead
    // engine.
    gm->RewardFuelSuccess();
    EXPECT_FLOAT_EQ(car->fuelTank, 100);
    EXPECT_TRUE(car->engineRunning);
    EXPECT_FALSE(isShown(gm->lowFuelPanel));
    EXPECT_FLOAT_EQ(time::timeScale(), 1);
}

TEST_F(Stations, TheRouteGoesToTheNearestStationAndBackToTheCurrentObjective) {
    LevelData& level = makeLevel(3);
    level.NextDestination();
    level.NextDestination();  // heading for the second of three
    gm->Player->transform().setPosition({0, 0, 0});
    // Far is 50 units from the player, A and B 20 each, so the nearest two tie.
    Object& far = station("Far", {50, 0, 0});
    Object& a = station("A", {0, 0, 20});
    Object& b = station("B", {20, 0, 0});
    gm->FuelStations = {far.ref(), a.ref(), b.ref()};
    // The repair list has as many entries as the fuel list, all of them empty; the search must
    // cope with those.
    gm->RepairStationInstanciated = {{}, {}, {}};
    gm->StartFindingshortRoute(0);
    // Every fuel station is shown during the detour, not just the one the route leads to.
    EXPECT_TRUE(far.activeSelf() && a.activeSelf() && b.activeSelf());
    // Two calls to NextDestination make index 1 the current objective. It is remembered here so
    // that the route can return to it after the refill.
    EXPECT_EQ(gm->previousDestination, level.DestinationLocations[1]) << "not the level's end";

    // A refill: the stations go and the objective shows again.
    setShown(level.DestinationLocations[1], false);
    gm->instaFill();
    EXPECT_FLOAT_EQ(car->fuelTank, 100);
    EXPECT_FALSE(far.activeSelf() || a.activeSelf() || b.activeSelf());
    EXPECT_TRUE(level.DestinationLocations[1]->activeSelf());
    // Coming back from the detour must not advance the level to the next objective.
    EXPECT_FALSE(level.DestinationLocations[2]->activeSelf());
}

TEST_F(Stations, PaymentsTakeTheRightCoins) {
    struct Case {
        bool fuel;
        int before, after;
    };
    // Fuel always charges, into debt if need be; a repair is free without 500 coins in the wallet.
    for (const Case& c : {Case{true, 40, -35}, Case{true, 1000, 925}, Case{false, 400, 400}, Case{false, 600, 100}}) {
        // Half a tank costs 75, so 40 coins become -35 and 1000 become 925. A repair costs 500:
        // 600 leaves 100, while 400 is too little and stays untouched.
        prefs::setInt(MenuKeys::Coins, c.before);
        if (c.fuel) {
            // A fuel payment takes its price from the panel that is open, so one must exist first;
            // the repair branch manages without.
            FuelFillScript& f = fuelPanel(0.5f);
            gm->PurchaseFuel();
            Object::destroy(f.objectRef());
        } else {
            gm->RepairCar();
        }
        runtime::frame(0.02f);
        EXPECT_EQ(prefs::getInt(MenuKeys::Coins), c.after) << (c.fuel ? "fuel" : "repair") << " from " << c.before;
    }
}

TEST_F(Stations, AFillCompletesThePurchaseAndTheStationWaitsUntilTheVehicleHasLeft) {
    gm->FuelFillPanel = panel("FuelFillPanel", true);
    FuelFillScript& f = fuelPanel(0.5f);
    Object& bar = Object::create("Filling");
    f.FillingImage = Ref<Image>(bar.add<Image>());
    f.FillingImage->fillAmount = 0;
    // The truck has just been noticed by a station, so detection is off and must stay off while it
    // stands there. Otherwise the panel could open again right after the fill.
    truck->DetectStation = false;
    f.StartFilling();
    seconds(1.5f);
    EXPECT_FALSE(isShown(gm->FuelFillPanel));
    // The purchased amount becomes the new level and is not added to the 10 litres already there,
    // which would give 61.
    EXPECT_NEAR(car->fuelTank, 51, 0.01f);
    EXPECT_FALSE(truck->DetectStation) << "still standing in the station";
    // Sixty units is well clear of the station, and detection comes back by itself within a tenth
    // of a second.
    gm->Player->transform().setPosition({0, 0, 60});
    seconds(0.1f);
    EXPECT_TRUE(truck->DetectStation);
}

TEST_F(Stations, TenHitsEmptyTheBarAndTheSeventhStartsTheSmoke) {
    Object& fx = Object::create("Fx", gm->Player.get());
    auto& fire = fx.addWith<FireDamagedScript>([&](FireDamagedScript& s) { s.Smoke = panel("Smoke"); });
    gm->Player->get<CarComponents>()->_fireDamageScript = Ref<FireDamagedScript>(fire);
    // SetUp enabled the bar before this fire script existed. Switching it off and on runs its
    // enabling again with the script in place.
    bar->object().setActive(false);
    bar->object().setActive(true);
    for (int i = 1; i <= 10; ++i) {
        bar->PlayerHit(0.1f);
        // Six hits leave about 0.4 and no smoke; the seventh brings the health to about 0.3 and
        // starts it.
        EXPECT_EQ(fire.Smoke->activeSelf(), i >= 7) << "hit " << i;
    }
    EXPECT_NEAR(truck->Damage, 0, 1e-6);
    // 0.1 has no exact float value, so ten subtractions from 1 end a hair below zero. Code that
    // compares Damage with exactly 0 would miss the empty bar.
    EXPECT_LT(truck->Damage, 0);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
    bar->PlayerHit(0.1f);
    // The health value goes on falling below zero, while the bar's fill is held at 0.
    EXPECT_NEAR(truck->Damage, -0.1f, 1e-6);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
}

TEST_F(Stations, AHitCostsHealthByHowHardItStruck) {
    // The reports have to be installed first, as the loop below calls the collision hook directly
    // instead of driving into the wall.
    installVehicleReports();
    Object& wall = Object::create("Wall");
    struct Case {
        float speed;
        float cost;
    } cases[] = {
        {6, 0.1f},        // about 20 km/h into a wall
        {3, 0.025f},      // half the speed, a quarter of the damage
        {2.5f, 0.0174f},  // the lightest touch that counts
        {20, 0.5f},       // the worst crash costs no more than this
    };
    for (const Case& k : cases) {
        // The bar's fill and the truck's Damage are stored separately, so both are reset for each
        // row and both are checked afterwards.
        bar->setFillAmount(1);
        truck->Damage = 1;
        Collision c;
        c.object = wall.ref();
        vehicle::hooks().collision(*car, c, k.speed);
        // The cost grows with the square of the speed: (3 / 6)² x 0.1 = 0.025 and (2.5 / 6)² x 0.1
        // = 0.0174. At 20 this would give about 1.1, so the cap of 0.5 applies.
        EXPECT_NEAR(1 - bar->fillAmount(), k.cost, 1e-3f) << k.speed;
        EXPECT_NEAR(1 - truck->Damage, k.cost, 1e-3f) << k.speed;
    }
}

TEST_F(Stations, FiresAreMadeOnceAndExplodingLeavesTheFirstFireOff) {
    Ref<Object> flame = makeTemplate("Flame", [](Object&) {});
    Object& v = Object::create("Wreck");
    auto& fire = v.addWith<FireDamagedScript>([&](FireDamagedScript& s) {
        s.FirePrefab = flame;
        s.FirePos = panel("FirePos", true);
        s.Fire2Pos = panel("Fire2Pos", true);
        s.FireExplosionPos = panel("ExplosionPos", true);
        s.Smoke = panel("Smoke", true);
    });
    runtime::frame(0.02f);
    fire.EndFire();  // never burned: nothing to do
    EXPECT_FALSE(fire.Fire);
    fire.Explode();
    EXPECT_FALSE(fire.Fire) << "the first fire is not lit by an explosion";
    ASSERT_TRUE(fire.Fire2 && fire.FireExplosion);
    EXPECT_FALSE(fire.Smoke->activeSelf());
    Ref<Object> second = fire.Fire2;
    // The second call finds the fires already made. Making them again would leave copies that
    // EndFire no longer knows and cannot switch off.
    fire.StartFire();
    fire.StartFire();
    EXPECT_EQ(fire.Fire2, second) << "shown again, not made again";
    // The flame is made as a child of its position object, so one child after two starts means one
    // flame.
    EXPECT_EQ(fire.FirePos->childCount(), 1);
    fire.EndFire();
    // Ending the fire hides the effects but keeps the objects, ready to be shown again.
    EXPECT_FALSE(fire.Fire->activeSelf() || fire.Fire2->activeSelf() || fire.FireExplosion->activeSelf());
}

TEST_F(Stations, ExtraTimeGivesThreeMinutesAndDecliningLoses) {
    LevelData& level = makeLevel(1, [](LevelData& l) {
        l.timeAttack = true;
        l.timeSeconds = 40;
    });
    setShown(gm->ExtraTimePanel, true);
    gm->GiveExtraTime();
    // The time is set to 180 and not added to the 40 seconds left, which would give 220.
    EXPECT_EQ(level.timeSeconds, 180);
    EXPECT_FALSE(isShown(gm->ExtraTimePanel));
    // Accepting has closed the panel, so it is shown again before the refusal is tried.
    setShown(gm->ExtraTimePanel, true);
    gm->ExtraTime(false);
    EXPECT_FALSE(isShown(gm->ExtraTimePanel));
    EXPECT_TRUE(isShown(gm->LoseScreen));
}

}  // namespace stations_test
