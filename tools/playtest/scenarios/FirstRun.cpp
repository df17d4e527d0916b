// A first run from an empty data folder to the second cargo level, and the launch after it.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Keys.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelManager.h"
#include "game/levels/keepWhileTransitioning.h"
#include "game/vehicles/TruckController.h"
#include "kits/vehicle/DrivingCamera.h"
#include "playtest/Autopilot.h"
#include "playtest/Scenario.h"
#include "playtest/scenarios/LevelSteps.h"

using namespace hy;

namespace {

using namespace playtest;

/// A new driver in the first level, standing on foot with the level's vehicle waiting.
void onFootInTheFirstLevel(Autopilot& ap) {
    createDriver(ap);
    startCargoLevel(ap, 1);
    ap.waitFor([] { return levelPlaying() == 1 && hub() && isShownNow(hub()->character) && hub()->Player; }, 30,
               "the driver on foot");
    ap.levelStarted();
}

/// The opacity of each dot of the loading screen's ring.
std::vector<float> ringLight(const Ref<Object>& ring) {
    std::vector<float> out;
    for (auto& dot : ring->getAllInChildren<Image>()) out.push_back(dot->color.a);
    return out;
}

/// From a tap that loads a scene until the loading screen has gone: its bar only fills, in at least `steps`
/// frames and at least to `atLeast`, and its ring turns at every frame.
void watchTheLoadingScreen(Autopilot& ap, std::string_view what, float atLeast, int steps) {
    ap.waitFor([&] { return isShownNow(ap, "LoadingBar"); }, 5, fmt::format("the loading screen over {}", what));
    Ref<Object> fill = ap.findObject("LoadingBar")->findChild("Fill");
    Ref<Object> ring = ap.findObject("LoadingMark");
    if (!fill || !ring) throw ScenarioFailure("the loading screen has no bar or ring");
    float last = 0, most = 0;
    int frames = 0, grew = 0, turned = 0;
    std::vector<float> light = ringLight(ring);
    while (isShownNow(ring)) {
        if (++frames > 3000) throw ScenarioFailure(fmt::format("the loading screen over {} never went", what));
        ap.frame();
        if (!isShownNow(ring)) break;
        const float now = ui::rectOf(*fill).anchorMax.x;
        if (now < last - 1e-4f) throw ScenarioFailure(fmt::format("the loading bar over {} went back", what));
        grew += now > last + 1e-4f;
        last = now;
        most = std::max(most, now);
        const std::vector<float> lit = ringLight(ring);
        turned += lit != light;
        light = lit;
    }
    if (grew < steps || most < atLeast)
        throw ScenarioFailure(
            fmt::format("the loading bar over {} reached {:.0f}% in {} steps", what, most * 100, grew));
    if (turned < frames - 2)
        throw ScenarioFailure(
            fmt::format("the loading ring over {} stood still in {} of {} frames", what, frames - turned, frames));
}

playtest::Scenario firstRun("first-run", [](Autopilot& ap) {
    ap.waitForTappable("ClicktoContinue", 40);
    ap.tapName("ClicktoContinue");
    watchTheLoadingScreen(ap, "the customiser", 0.05f, 1);
    ap.waitForText("CHOOSE YOUR DRIVER", 30);
    chooseTheDriver(ap);
    watchTheLoadingScreen(ap, "the menu", 0.05f, 1);
    ap.waitForText("PLAY", 30);
    openCargoGarage(ap, 1);
    ap.wait(1.5);
    ap.tapName("DriveNow");
    watchTheLoadingScreen(ap, "the first level", 0.6f, 30);
    waitForLoaded(ap);
    ap.levelStarted();

    playFirstLevel(ap);
    const int coins = prefs::getInt("Coins");
    if (coins <= 0) throw ScenarioFailure("the win paid nothing");
    ap.tapName("Next");
    ap.wait(1);
    waitForLoaded(ap);
    ap.waitFor([] { return levelPlaying() == 2; }, 30, "the second level");
    toTheWheel(ap);
    ap.shot("level-2");
});

// Standing still at the start of the first level: after a while the view turns from the driver over to the
// vehicle and back. The level is drawn all the while, and walking and getting in work afterwards.
playtest::Scenario getInHint("first-level/get-in-hint", [](Autopilot& ap) {
    createDriver(ap);
    startCargoLevel(ap, 1);
    ap.waitFor([] { return levelPlaying() == 1 && hub() && isShownNow(hub()->character); }, 30, "the level");
    ap.levelStarted();
    bool sawVehicle = false;
    const double until = ap.gameSeconds() + 62;
    while (ap.gameSeconds() < until) {
        ap.frame();
        Ref<Camera> screen;
        for (const Ref<Camera>& c : Camera::allCameras())
            if (!c->targetTexture) screen = c;
        if (!screen) throw ScenarioFailure("no camera draws the level to the screen");
        Ref<Object> focus = hub()->FocusCameraLensvane;
        if (!sawVehicle && isShownNow(focus) && hub()->Player) {
            const Vec3 from = focus->transform().position();
            const Vec3 to = hub()->Player->transform().position() + Vec3(0, 1.5f, 0) - from;
            if (glm::dot(focus->transform().forward(), glm::normalize(to)) > 0.97f) {
                sawVehicle = true;
                ap.shot("the-vehicle-shown");
            }
        }
    }
    if (!sawVehicle) throw ScenarioFailure("the view never turned to the vehicle");
    if (!isShownNow(hub()->charCamera) || !isShownNow(hub()->charControls))
        throw ScenarioFailure("the walking view and controls did not come back");
    walkToVehicleAndGetIn(ap);
    waitForDriving(ap);
});

// A driver who reaches the door of the first level's vehicle just before the get-in hint is due, and waits
// there: the hint's flight over to the vehicle does not take the GET IN button away from under the finger.
playtest::Scenario doorAtTheHint("first-level/door-at-the-hint", [](Autopilot& ap) {
    onFootInTheFirstLevel(ap);
    const double started = ap.gameSeconds();
    Ref<Object> handle = hub()->Player->findDeep("HandleTrigger");
    if (!handle) throw ScenarioFailure("the vehicle has no door handle");
    // Dawdle about first, then wait at the door over the time the hint is due.
    const Vec3 from = hub()->character->transform().position();
    while (ap.gameSeconds() < started + 25) {
        ap.walkTo(hub()->character, from + Vec3(-3, 0, 3), 0.8f, 20);
        ap.walkTo(hub()->character, from, 0.8f, 20);
    }
    ap.walkTo(hub()->character, handle->transform().position(), 0.6f, 40);
    ap.waitForTappable("GetinButton", 10);
    while (ap.gameSeconds() < started + 70) {
        ap.frame();
        auto b = ap.findObject("GetinButton");
        if (!b || !ui::isTappable(*b))
            throw ScenarioFailure(fmt::format("GET IN went from under the finger at the door, {:.1f} s into the level",
                                              ap.gameSeconds() - started));
    }
    ap.shot("still-at-the-door");
    ap.tapName("GetinButton");
    waitForDriving(ap);
});

// Walking into the side of the vehicle waiting at the start of the first level: it stands on its brakes as a
// parked vehicle does, and drives off once the driver is in.
playtest::Scenario pushParked("first-level/push-parked", [](Autopilot& ap) {
    onFootInTheFirstLevel(ap);
    Ref<Object> vehicle = hub()->Player;
    const Vec3 parkedAt = vehicle->transform().position();
    const Vec3 side = vehicle->transform().right();
    const Vec3 startedAt = hub()->character->transform().position();
    ap.walkTo(hub()->character, parkedAt + side * 4.f, 0.6f, 40);
    const Vec3 before = vehicle->transform().position();
    // Shoulder into the body for a few seconds: the walk cannot reach its middle.
    try {
        ap.walkTo(hub()->character, before, 0.3f, 5);
    } catch (const ScenarioFailure&) {
    }
    ap.shot("pushed");
    Vec3 moved = vehicle->transform().position() - before;
    moved.y = 0;
    if (glm::length(moved) > 0.05f)
        throw ScenarioFailure(fmt::format("walking into the parked vehicle moved it {:.2f} m", glm::length(moved)));
    ap.walkTo(hub()->character, startedAt, 0.6f, 40);
    walkToVehicleAndGetIn(ap);
    waitForDriving(ap);
    const Vec3 start = vehicle->transform().position();
    ap.holdKey(input::Key::W, 3);
    if (glm::length(vehicle->transform().position() - start) < 3)
        throw ScenarioFailure("the vehicle stayed on its brakes with the driver in");
});

// The launch after a first run on the same data folder: straight to the menu, with the same driver and coins.
playtest::Scenario secondLaunch("second-launch", [](Autopilot& ap) {
    const std::string name = prefs::getString("UserName");
    const int coins = prefs::getInt("Coins");
    if (name.empty() || coins <= 0) throw ScenarioFailure("no saved driver or coins from a first run");
    ap.waitForTappable("ClicktoContinue", 40);
    ap.tapName("ClicktoContinue");
    ap.levelStarted();
    ap.waitForText("PLAY", 30);
    if (ap.findText("CHOOSE YOUR DRIVER")) throw ScenarioFailure("the character selection came back");
    ap.waitFor([&] { return bool(ap.findText(name, true)); }, 10, "the saved driver's name");
    ap.waitFor([&] { return bool(ap.findText(fmt::format("{}", coins), true)); }, 10, "the saved coins");
    ap.shot("menu-again");
});

// The pause screen during a level: resume, restart the level, and leave for the main menu.
playtest::Scenario pauseScreen("pause-restart-menu", [](Autopilot& ap) {
    createDriver(ap);
    startCargoLevel(ap, 1);
    ap.levelStarted();
    ap.waitFor([] { return levelPlaying() == 1 && hub() && isShownNow(hub()->character); }, 30, "the level");
    ap.walkTo(hub()->character, hub()->character->transform().position() + Vec3(-3, 0, 3), 0.8f, 20);

    ap.pressKey(input::Key::Escape);
    ap.waitForText("PAUSED", 5);
    ap.wait(0.5);
    // Behind the pause screen the level itself, frozen, and not the loading picture.
    bool drawn = false;
    for (const Ref<Camera>& c : Camera::allCameras())
        if (!c->targetTexture && c->isActiveAndEnabled()) drawn = true;
    if (!drawn) throw ScenarioFailure("no camera draws the paused level behind the pause screen");
    for (const char* picture : {"LoadingScreen0", "LoadingScreen1", "LoadingScreen2"})
        if (auto p = hub()->PauseScreen->findChild(picture); p && p->activeInHierarchy())
            throw ScenarioFailure("the pause screen stands on the loading picture, not on the paused level");
    ap.shot("paused");
    ap.tapName("Resume");
    ap.waitFor([] { return hub() && !isShownNow(hub()->PauseScreen); }, 5, "the pause screen to close");
    ap.wait(1);

    ap.pressKey(input::Key::Escape);
    ap.waitForText("PAUSED", 5);
    Ref<GameManager> before = hub();
    ap.tapName("Restart");
    ap.waitFor([&] { return hub() && hub() != before; }, 60, "the level to load again");
    waitForLoaded(ap);
    ap.waitFor([] { return levelPlaying() == 1 && isShownNow(hub()->character); }, 30, "the restarted level");
    ap.shot("restarted");

    ap.pressKey(input::Key::Escape);
    ap.waitForText("PAUSED", 5);
    ap.tapName("MainMenu");
    ap.waitForText("PLAY", 60);
    ap.shot("back-in-the-menu");
});

}  // namespace
