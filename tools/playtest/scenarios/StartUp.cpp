// The start of a first run: the first scene, the character selection and the main menu.
#include <fmt/format.h>

#include <cmath>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "playtest/Autopilot.h"
#include "playtest/Scenario.h"

using namespace hy;

namespace {

/// The drawn height of the game's mark under `holder` (its layout height times the scale its clip gives it),
/// or 0 while it is not on the screen at full strength.
float markHeight(const Ref<Object>& holder) {
    if (!holder || !holder->activeInHierarchy()) return 0;
    if (auto g = holder->get<CanvasGroup>(); g && g->alpha < 0.999f) return 0;
    auto mark = holder->findDeep("GameMark");
    if (!mark || !mark->activeInHierarchy()) return 0;
    return ui::rectOf(*mark).screenRect().height * mark->transform().localScale().y;
}

playtest::Scenario startUp("start-up", [](playtest::Autopilot& ap) {
    // The game's mark keeps its size from the intro to the first screen.
    float intro = 0, first = 0;
    ap.waitFor(
        [&] {
            if (float h = markHeight(ap.findObject("GameIntro"))) intro = h;
            if (float h = markHeight(ap.findObject("SplashCanvas")); h && !ap.findObject("GameIntro")) first = h;
            auto cont = ap.findObject("ClicktoContinue");
            return cont && ui::isTappable(*cont);
        },
        40, "\"ClicktoContinue\" to be tappable");
    if (intro <= 0 || first <= 0)
        throw playtest::ScenarioFailure("the game's mark was not seen in the intro and after it");
    if (std::fabs(intro - first) > 0.02f * first)
        throw playtest::ScenarioFailure(fmt::format(
            "the game's mark is {:.0f} px high in the intro and {:.0f} px on the first screen", intro, first));
    ap.shot("first-scene");
    ap.tapName("ClicktoContinue");
    ap.levelStarted();
    ap.waitForText("CHOOSE YOUR DRIVER", 30);
    ap.tapName("Woman");
    ap.tapName("PresetMECHANIC");
    ap.shot("driver");
    ap.tapName("Continue");
    ap.waitForText("DRESS FOR WORK", 10);
    // The step opens on the clothes page.
    ap.waitFor([&] { return bool(ap.findObject("ClothesPage")); }, 5, "the clothes page");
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
