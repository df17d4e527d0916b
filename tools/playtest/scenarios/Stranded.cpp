// A player who gets stuck on the road can always go on: a tank run dry filled by a video, a rig thrown
// about at speed put straight again, a wedged one taken back to where it last drove clear, and one driven
// off the quay into the harbour brought back to the road.
#include <fmt/format.h>

#include "engine/input/Keys.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "game/levels/GameManager.h"
#include "game/vehicles/TruckController.h"
#include "kits/vehicle/CarController.h"
#include "playtest/Autopilot.h"
#include "playtest/Scenario.h"
#include "playtest/scenarios/LevelSteps.h"

using namespace hy;

namespace {

using namespace playtest;

Ref<vehicle::CarController> car() {
    return hub() && hub()->Player ? hub()->Player->get<vehicle::CarController>() : Ref<vehicle::CarController>();
}

/// Sets the settings' gearbox row to the manual gearbox, whose D, N and R pads show on the driving screen.
void manualGearbox(Autopilot& ap) {
    ap.tapName("SettingsButton");
    ap.tapName("TabCONTROLS");
    auto manual = [&] { return bool(ap.findText("MANUAL")); };
    for (int i = 0; i < 3 && !manual(); ++i) {
        ap.tapName("GearboxNext");
        ap.wait(0.2);
    }
    if (!manual()) throw ScenarioFailure("the gearbox setting never showed MANUAL");
    ap.shot("manual-gearbox");
    ap.pressKey(input::Key::Escape);
    ap.waitForText("PLAY", 5);
}

/// In the first cargo level the rig stands in neutral in the depot with the throttle held down until the
/// tank runs dry and the engine dies; the low-fuel dialogue's video fills it, the engine starts again and
/// the rig drives off.
playtest::Scenario dry(
    "road/dry",
    [](Autopilot& ap) {
        createDriver(ap);
        manualGearbox(ap);
        startCargoLevel(ap, 1);
        ap.levelStarted();
        getInAtTheDepot(ap);
        ap.tapName("Neutral");
        ap.keyDown(input::Key::W);
        ap.waitFor([&] { return car()->fuelLevel() < 0.5f; }, 150, "half a tank revved away");
        ap.shot("half-empty");
        ap.waitFor([&] { return barShown(ap, "FuelBarUI") <= 0 && !car()->engineRunning; }, 150,
                   "the tank to run dry and the engine to die");
        ap.keyUp(input::Key::W);
        ap.wait(1);
        ap.shot("dry");

        ap.tapName("FuelBarUI");
        ap.waitForTappable("WatchVideo", 5);
        watchVideo(ap, "WatchVideo", nullptr);
        ap.waitFor([&] { return barShown(ap, "FuelBarUI") > 0.99f && car()->engineRunning; }, 5,
                   "a full tank and the engine running");
        ap.shot("filled");
        ap.tapName("Drive");
        const Vec3 from = hub()->Player->transform().position();
        driveRoute(ap, {{128, 0, -70}, {122, 0, -86}}, 8);
        if (glm::length(hub()->Player->transform().position() - from) < 10)
            throw ScenarioFailure("the rig did not drive off after the fill");
        ap.shot("on-the-road");
    },
    600);

/// Flat out along South Street with the loaded rig, and the wheel thrown hard over one way and then the
/// other, as a player who tries to roll it would: the steering gives only what the rig can hold, so the
/// tractor and its trailer stay on their wheels. RESET then puts the rig straight on a clear spot, and the
/// level is driven on to its win.
playtest::Scenario overturn(
    "road/overturn",
    [](Autopilot& ap) {
        createDriver(ap);
        startCargoLevel(ap, 1);
        ap.levelStarted();
        hookUpInTheDepot(ap);
        driveRoute(ap, {{128, 0, -70}, {122, 0, -86}, {118, 0, -96}, {104, 0, -98.2f}, {90, 0, -98.2f}}, 8);
        Ref<Object> truck = hub()->Player;
        auto tc = truck->get<TruckController>();
        Ref<Object> trailer = tc ? tc->Trailer : Ref<Object>();
        if (!trailer) throw ScenarioFailure("the rig has no trailer");
        ap.keyDown(input::Key::W);
        ap.waitFor([&] { return speedOf(truck) > 12 || truck->transform().position().x < 45; }, 30,
                   "the rig to get up to speed");
        const float top = speedOf(truck);
        // A swerve away from the parked cars, a harder one back across and straight again: a player dodging
        // something at speed.
        float lowest = 1;
        const std::pair<input::Key, double> swerves[] = {
            {input::Key::A, 0.8}, {input::Key::D, 1.6}, {input::Key::A, 0.8}};
        for (auto [turn, hold] : swerves) {
            const double until = ap.gameSeconds() + hold;
            ap.keyDown(turn);
            ap.waitFor(
                [&] {
                    lowest = std::min({lowest, truck->transform().up().y, trailer->transform().up().y});
                    return ap.gameSeconds() > until;
                },
                5, "the hard turn");
            ap.keyUp(turn);
        }
        ap.keyUp(input::Key::W);
        ap.shot("hard-turns");
        ap.keyDown(input::Key::S);
        ap.waitFor(
            [&] {
                lowest = std::min({lowest, truck->transform().up().y, trailer->transform().up().y});
                return speedOf(truck) < 0.3f;
            },
            15, "the rig to stop");
        ap.keyUp(input::Key::S);
        if (top < 12) throw ScenarioFailure(fmt::format("the rig only reached {:.1f} m/s", top));
        if (lowest < 0.9f)
            throw ScenarioFailure(
                fmt::format("hard turns at {:.0f} km/h tipped the rig (up axis {:.2f})", top * 3.6f, lowest));
        ap.shot("stopped");

        ap.tapName("ResetButton");
        ap.wait(3);
        if (truck->transform().up().y < 0.95f || trailer->transform().up().y < 0.95f)
            throw ScenarioFailure("RESET left the rig tilted");
        if (!tc->Trailer || !tc->Trailer->activeInHierarchy()) throw ScenarioFailure("RESET lost the trailer");
        ap.shot("reset");
        // Back into the westbound lane and on across town.
        const Vec3 at = truck->transform().position();
        driveRoute(ap, {{at.x - 20, 0, -98.2f}}, 8);
        finishFirstLevel(ap, 5);
    },
    600);

}  // namespace
