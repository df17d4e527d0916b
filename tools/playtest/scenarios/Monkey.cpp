// Ten game minutes of random taps, drags and keys, with window resizes and focus changes, from the main
// menu or from inside a level that the seed picks. The game must log no error, and a player must still be
// able to find the way back to the main menu afterwards, with the game running at normal speed.
#include <fmt/format.h>

#include <deque>
#include <random>
#include <string>
#include <vector>

#include "engine/input/Keys.h"
#include "engine/platform/App.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Ui.h"
#include "playtest/Autopilot.h"
#include "playtest/Scenario.h"
#include "playtest/scenarios/LevelSteps.h"

using namespace hy;

namespace {

using playtest::Autopilot;
using playtest::ScenarioFailure;

/// Buttons that end the program: a monkey that found them would only stop the run.
bool endsTheGame(const Object& o) { return o.name == "Quit"; }

bool quitButtonAt(Vec2 p) {
    auto quit = Object::find("Quit");
    return quit && ui::isVisible(*quit) && ui::visibleRect(*quit).contains(p);
}

/// Every button that a finger could press now.
std::vector<Ref<Object>> tappableButtons() {
    std::vector<Ref<Object>> out;
    for (auto& b : Object::findAllOfType<Selectable>()) {
        if (!b || endsTheGame(b->object())) continue;
        if (ui::isTappable(b->object())) out.push_back(b->objectRef());
    }
    return out;
}

const input::Key kKeys[] = {input::Key::W,     input::Key::A,     input::Key::S,      input::Key::D,
                            input::Key::Up,    input::Key::Down,  input::Key::Left,   input::Key::Right,
                            input::Key::Space, input::Key::Enter, input::Key::Escape, input::Key::E,
                            input::Key::F,     input::Key::H,     input::Key::L,      input::Key::M,
                            input::Key::Q,     input::Key::R,     input::Key::Tab,    input::Key::Backspace};

/// The menu's screens that show now (the children of its safe area), in one line.
std::string screensShowing() {
    auto safe = Object::find("Safe");
    if (!safe || !safe->activeInHierarchy()) return "";
    std::string out;
    for (Object* c : safe->children())
        if (c->activeSelf()) out += (out.empty() ? "" : " ") + c->name;
    return out;
}

/// What the monkey did and which screens opened or closed, the last steps of it, for a failure to name.
struct ScreenLog {
    std::deque<std::string> lines;
    std::string last;
    void note(const std::string& did) {
        auto* s = scenes::active();
        std::string now = (s ? s->name : std::string("no scene")) + ": " + screensShowing();
        if (now == last) return;
        lines.push_back(did + " -> " + now);
        if (lines.size() > 40) lines.pop_front();
        last = now;
    }
    void print() const {
        for (auto& l : lines) std::fprintf(stderr, "monkey: %s\n", l.c_str());
        if (auto safe = Object::find("Safe")) dump(*safe, 0);
    }
    static void dump(const Object& o, int depth) {
        std::fprintf(stderr, "monkey: %*s%s\n", depth * 2, "", o.name.c_str());
        if (depth < 3)
            for (Object* c : o.children())
                if (c->activeSelf()) dump(*c, depth + 1);
    }
};

struct Monkey {
    Autopilot& ap;
    ScreenLog log;
    std::mt19937_64 rng;
    explicit Monkey(Autopilot& a) : ap(a), rng(a.options().seed * 0x9E3779B97F4A7C15ull + 12345) {}

    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    Vec2 anywhere() { return {uniform(2, float(screen::width()) - 2), uniform(2, float(screen::height()) - 2)}; }

    void step() {
        const int roll = pick(100);
        std::string did;
        if (roll < 35) {
            Vec2 p = anywhere();
            if (!quitButtonAt(p)) ap.tapAt(p);
            did = fmt::format("tap at {:.0f},{:.0f}", p.x, p.y);
        } else if (roll < 55) {
            auto buttons = tappableButtons();
            if (!buttons.empty()) {
                try {
                    auto& b = buttons[size_t(pick(int(buttons.size())))];
                    did = "tap " + b->name + (b->parent() ? " in " + b->parent()->name : "");
                    ap.tap(b);
                } catch (ScenarioFailure&) {
                    // Covered by the time it was pressed: a player's finger would have missed too.
                }
            }
        } else if (roll < 65) {
            Vec2 from = anywhere(), to = anywhere();
            if (!quitButtonAt(from) && !quitButtonAt(to)) ap.drag(from, to, uniform(0.1f, 1.2f), pick(3));
            did = "drag";
        } else if (roll < 90) {
            const float seconds = uniform(0.05f, 2.5f);
            const input::Key k = kKeys[pick(int(std::size(kKeys)))];
            did = "key " + input::keyName(k);
            ap.holdKey(k, seconds);
        } else if (roll < 93) {
            static const int sizes[][2] = {{1280, 720}, {1024, 768}, {1920, 820}, {800, 600}, {1366, 768}};
            const auto& s = sizes[pick(5)];
            ap.resizeWindow(s[0], s[1]);
            did = fmt::format("resize {}x{}", s[0], s[1]);
        } else if (roll < 96) {
            ap.switchFocus(false);
            ap.wait(uniform(0.2f, 3));
            ap.switchFocus(true);
            did = "focus away and back";
        } else {
            ap.wait(uniform(0.2f, 4));
            did = "wait";
        }
        ap.wait(uniform(0.02f, 0.6f));
        log.note(did);
        if (auto* app = platform::App::current(); app && app->quitting())
            throw ScenarioFailure("the game quit without the quit button");
    }
};

bool atTheMainMenu(Autopilot& ap) {
    auto* s = scenes::active();
    auto play = ap.findObject("Play");
    return s && s->name == "MainMenu" && play && ui::isTappable(*play) && time::timeScale() == 1.f;
}

/// What a player tries, in order, to get back to the main menu: close what is open, leave the level.
void backToTheMainMenu(Autopilot& ap, ScreenLog& log) {
    static const char* ways[] = {
        "MainMenu",        "Menu",          "Close",           "CloseVideo", "CloseMap",   "Back",
        "CustomiseBack",   "Stay",          "NotNow",          "Decline",    "Done",       "Continue",
        "ClicktoContinue", "TapToContinue", "ConsentContinue", "SkipButton", "NextToName", "Man",
        "PauseButton"};
    ap.letGo();
    ap.resizeWindow(1280, 720);
    const double start = ap.gameSeconds();
    while (!atTheMainMenu(ap)) {
        if (ap.gameSeconds() - start > 180) {
            log.print();
            throw ScenarioFailure("no way back to the main menu");
        }
        bool tapped = false;
        for (const char* name : ways) {
            auto o = ap.findObject(name);
            if (o && ui::isTappable(*o)) {
                ap.tap(o);
                log.note(std::string("going back: tap ") + name);
                tapped = true;
                break;
            }
        }
        if (!tapped) ap.pressKey(input::Key::Escape);
        ap.wait(1.5);
        if (!tapped) log.note("going back: key Escape");
    }
}

playtest::Scenario monkey(
    "monkey",
    [](Autopilot& ap) {
        Monkey m(ap);
        playtest::createDriver(ap);
        if (ap.options().seed % 2 == 1) {
            // Into a level of a mode that the seed picks, as a player would choose one.
            ap.tapName("Play");
            ap.waitForText("CHOOSE YOUR WORK", 10);
            ap.tapName(m.pick(2) == 0 ? "CargoDelivery" : "OilTanker");
            ap.waitForText("CHOOSE A LEVEL", 10);
            std::vector<Ref<Object>> open;
            for (auto& b : tappableButtons())
                if (b->name == "Open") open.push_back(b);
            if (open.empty()) throw ScenarioFailure("no level to open");
            ap.tap(open[size_t(m.pick(int(open.size())))]);
            ap.waitForTappable("DriveNow", 15);
            ap.tapName("DriveNow");
            playtest::waitForLoaded(ap);
        }
        ap.levelStarted();
        const double start = ap.gameSeconds();
        int steps = 0;
        double report = 60;
        while (ap.gameSeconds() - start < 600) {
            m.step();
            ++steps;
            if (ap.gameSeconds() - start >= report) {
                auto* s = scenes::active();
                std::fprintf(stderr, "monkey: %.0f game seconds, %d steps, in %s\n", ap.gameSeconds() - start, steps,
                             s ? s->name.c_str() : "no scene");
                report += 60;
            }
        }
        ap.shot("after-the-monkey");
        backToTheMainMenu(ap, m.log);
        std::fprintf(stderr, "monkey: %d random steps, back at the main menu after %.0f game seconds\n", steps,
                     ap.gameSeconds());
    },
    1200);

}  // namespace
