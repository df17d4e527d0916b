// The play-through harness: runs the real game with no window, as fast as the processor allows, and lets a
// scenario's autopilot play it through pointer and key events. The last line printed is one JSON object.
#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "content/Game.h"
#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "engine/platform/OsInput.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/storage/PreferencesTesting.h"
#include "playtest/Autopilot.h"
#include "playtest/Scenario.h"

using namespace hy;

namespace {
int usage(const char* why) {
    if (why) std::fprintf(stderr, "playtest: %s\n", why);
    std::fprintf(stderr,
                 "usage: playtest --list\n"
                 "       playtest NAME [--seed N] [--fps N] [--data-dir DIR] [--shots DIR] [--size WxH] [--hands-off]\n"
                 "                    [--real-window]\n");
    return 2;
}

// True only when the whole string is a number: for "30x" parsing stops at the x, and for "" it
// never leaves the start, so both are refused.
bool number(const char* s, double& out) {
    char* end = nullptr;
    out = std::strtod(s, &end);
    return end && *end == 0 && end != s;
}

// Builds the tail of a failure message. A run can fail before a scene or a player exists, so both
// may be missing here.
std::string whereThePlayerIs() {
    auto p = Object::findWithTag("Player");
    Scene* s = scenes::active();
    std::string scene = s ? s->name : "no scene";
    if (!p) return fmt::format("in scene \"{}\", with no object tagged Player", scene);
    Vec3 v = p->transform().position();
    return fmt::format("in scene \"{}\", player \"{}\" at ({:.1f}, {:.1f}, {:.1f})", scene, p->name, v.x, v.y, v.z);
}
}  // namespace

int main(int argc, char** argv) {
    std::string name, dataDir, shots;
    double seed = 1, fps = 30;
    bool handsOff = false;
    bool realWindow = false;
    int width = 1280, height = 720;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Returns the option's value and moves i onto it, so that the loop does not read the value
        // as an option of its own. Null when the option is the last argument; each caller turns
        // that into a usage error.
        auto next = [&](const char* what) -> const char* {
            if (i + 1 >= argc) return nullptr;
            (void)what;
            return argv[++i];
        };
        if (a == "--list") {
            for (auto& s : playtest::scenarios()) std::puts(s.name.c_str());
            return 0;
        } else if (a == "--seed") {
            const char* v = next("seed");
            if (!v || !number(v, seed) || seed < 0) return usage("--seed needs a whole number");
        } else if (a == "--fps") {
            const char* v = next("fps");
            if (!v || !number(v, fps) || fps < 1 || fps > 1000) return usage("--fps needs a number from 1 to 1000");
        } else if (a == "--data-dir") {
            const char* v = next("dir");
            if (!v) return usage("--data-dir needs a folder");
            dataDir = v;
        } else if (a == "--shots") {
            const char* v = next("dir");
            if (!v) return usage("--shots needs a folder");
            shots = v;
        } else if (a == "--size") {
            const char* v = next("size");
            if (!v || !platform::parseSize(v, width, height))
                return usage("--size wants WIDTHxHEIGHT, such as 960x720");
        } else if (a == "--hands-off") {
            handsOff = true;
        } else if (a == "--real-window") {
            realWindow = true;
        } else if (a == "--help" || a == "-h") {
            usage(nullptr);
            return 0;
        } else if (!a.empty() && a[0] == '-') {
            // Reached only after every known option has been tried, so a mistyped option is
            // reported instead of being taken for a scenario name.
            return usage(("unknown option " + a).c_str());
        } else if (name.empty()) {
            name = a;
        } else {
            return usage("one scenario at a time");
        }
    }
    // Bad arguments and a missing scratch folder exit with 2, and a run that was played but failed
    // with 1, so a caller can tell the two apart.
    if (name.empty()) return usage("no scenario named");
    const playtest::ScenarioInfo* scenario = playtest::findScenario(name);
    if (!scenario) {
        std::fprintf(stderr, "playtest: no scenario \"%s\" (playtest --list shows them)\n", name.c_str());
        return 2;
    }

    // A scratch data folder unless one is given, removed afterwards.
    bool scratch = dataDir.empty();
    // Passed to the filesystem calls below so that they report errors here instead of throwing. If
    // the base folder could not be made, mkdtemp fails and ends the run.
    std::error_code ec;
    if (scratch) {
        auto base = std::filesystem::temp_directory_path(ec) / "haulyard-playtest";
        std::filesystem::create_directories(base, ec);
        // mkdtemp writes the unique name over the X's in this string, so it must be a writable
        // buffer. Runs going on at the same time each get their own folder.
        std::string tmpl = (base / "run-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) {
            std::fprintf(stderr, "playtest: cannot make a scratch folder\n");
            return 2;
        }
        dataDir = tmpl;
    } else {
        std::filesystem::create_directories(dataDir, ec);
    }
    if (!shots.empty()) std::filesystem::create_directories(shots, ec);

    // Real time, counted from before the app starts, so wall_seconds includes start-up;
    // game_seconds comes from the autopilot instead.
    auto wallStart = std::chrono::steady_clock::now();
    time::driver::setSimulatedClock(true, 1767225600);  // a fixed calendar, so that a seed decides the run
    platform::AppConfig config;
    config.headless = !realWindow;
    config.width = width;
    config.height = height;
    // Seconds per step: --fps 30 gives 1/30, about 0.033, and --fps 60 about 0.017.
    config.fixedDt = float(1.0 / fps);
    platform::App app(config);
    bool started = app.start();
    // The keys the game uses are noted from its start, for the scenarios that fill them with hostile values.
    prefs::testing::noteKeys(true);
    content::GameOptions options;
    options.seed = uint64_t(seed);
    options.dataDir = dataDir;
    options.windowless = !realWindow;
    // Asked for only when there is no window but screenshots are wanted; a plain windowless run
    // leaves it off.
    options.offscreen = !realWindow && !shots.empty();
    // The game's view of the window is the size asked for, as the window itself is: left at the default it
    // would lay out a 1280 x 720 screen and stretch it over a window of another shape.
    options.width = width;
    options.height = height;
    // The game is started only if the app was; either failure ends in the same message below.
    started = started && content::startGame(options);

    playtest::RunOptions run;
    run.fps = float(fps);
    run.handsOff = handsOff;
    run.seed = uint64_t(seed);
    run.shotsDir = shots;
    run.realWindow = realWindow;
    // Made even when the start failed, because the report at the end reads its times and counters.
    playtest::Autopilot ap(run);
    bool goal = false;
    std::string failure;
    if (!started) {
        failure = "the game did not start";
    } else if (realWindow && !platform::osinput::available()) {
        failure = "no window that takes key and mouse events (an X display with its test extension)";
    } else {
        try {
            // One frame runs before the first shot and before the scenario looks at the scene.
            ap.frame();
            ap.shot("start");
            scenario->run(ap);
            goal = true;
            ap.shot("goal");
        } catch (const playtest::ScenarioFailure& e) {
            failure =
                fmt::format("{} ({}; {})", e.what(), ap.doing().empty() ? "idle" : ap.doing(), whereThePlayerIs());
        } catch (const std::exception& e) {
            failure = fmt::format("the scenario threw: {} ({})", e.what(), whereThePlayerIs());
        }
    }
    // The limit is checked once the scenario has returned; it does not interrupt a run. With a
    // limit of 600, 600 seconds passes and 601 fails. The comma joins both assignments into one
    // statement, so both depend on the condition.
    if (goal && ap.gameSeconds() > scenario->timeLimit)
        failure = fmt::format("took {:.0f} game seconds, more than the {:.0f} allowed", ap.gameSeconds(),
                              scenario->timeLimit),
        goal = false;
    // Reaching the goal is not enough: a single logged error fails the run.
    int errors = log::errorCount();
    bool passed = goal && errors == 0;
    if (!failure.empty()) std::fprintf(stderr, "FAILED %s: %s\n", name.c_str(), failure.c_str());
    // Printed only when the goal was reached; otherwise the failure above has already given the
    // reason.
    if (goal && errors > 0)
        std::fprintf(stderr, "FAILED %s: %d errors were logged; the last: %s\n", name.c_str(), errors,
                     log::lastError().c_str());
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // Times are rounded to milliseconds and metres to centimetres, so 12.34567 seconds becomes
    // 12.346. The hash is written as a string of 16 hex digits, since many JSON readers hold
    // numbers as doubles, which cannot carry every 64-bit value.
    nlohmann::json out = {{"scenario", name},
                          {"passed", passed},
                          {"game_seconds", std::round(ap.gameSeconds() * 1000) / 1000},
                          {"wall_seconds", std::round(wall * 1000) / 1000},
                          {"metres_driven", std::round(ap.metresDriven() * 100) / 100},
                          {"errors", errors},
                          {"state_hash", fmt::format("{:016x}", playtest::stateHash())}};
    // These extra counts go to stderr, which keeps stdout's last line for the JSON.
    if (std::getenv("PLAYTEST_LANES"))
        std::fprintf(stderr, "lane samples: %d in an oncoming lane of %d\n", ap.oncomingSamples(), ap.laneSamples());
    if (std::getenv("PLAYTEST_KNOCKS"))
        std::fprintf(stderr, "knocks: %d cars knocked out of traffic, %d of them standing; %d touches\n", ap.knocks(),
                     ap.standingKnocks(), ap.touches());
    // Only the scratch folder is removed; one given with --data-dir stays, with whatever the run
    // left in it.
    if (scratch) std::filesystem::remove_all(dataDir, ec);
    // Flushed first so that the JSON still comes last when both streams go to the same place.
    std::fflush(stderr);
    std::printf("%s\n", out.dump().c_str());
    std::fflush(stdout);
    // Ends the process without running the destructors of app, the autopilot or static objects. It
    // need not flush stdio either, so the flushes above must come before it.
    std::_Exit(passed ? 0 : 1);
}
