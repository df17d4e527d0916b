// The start of a first run: the first scene, the character selection and the main menu.
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "playtest/Autopilot.h"
#include "playtest/Scenario.h"

using namespace hy;

namespace {

playtest::Scenario startUp("start-up", [](playtest::Autopilot& ap) {
    ap.waitForTappable("ClicktoContinue", 40);
    ap.shot("first-scene");
    ap.tapName("ClicktoContinue");
    ap.levelStarted();
    ap.waitForText("CHOOSE YOUR DRIVER", 30);
    ap.tapName("Woman");
    ap.tapName("PresetMECHANIC");
    ap.shot("driver");
    ap.tapName("Continue");
    ap.waitForText("DRESS FOR WORK", 10);
    ap.shot("hair");
    ap.tapName("TabCLOTHES");
    ap.shot("clothes");
    ap.tapName("NextToName");
    ap.waitForText("WHAT SHALL WE CALL YOU?", 10);
    ap.wait(1.2);
    ap.shot("name");
    ap.tapName("Done");
    ap.waitForText("PLAY", 30);
    ap.waitFor([&] { return bool(ap.findText("User_", true)); }, 10, "the player's name in the menu");
    ap.shot("menu");
    ap.tapName("Play");
    ap.waitForText("CHOOSE YOUR WORK", 10);
    ap.shot("modes");
    ap.pressKey(input::Key::Escape);
    ap.tapName("Garage");
    ap.waitForText("GARAGE", 10);
    ap.wait(1.5);
    ap.shot("garage");
});

}  // namespace
