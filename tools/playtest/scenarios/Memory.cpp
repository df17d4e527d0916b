// Thirty level loads in one run, each from the menu and back to it, across the five mission modes: once the
// first round has warmed the caches, the process's resident memory must not grow beyond a small margin.
#include <fmt/format.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "engine/input/Keys.h"
#include "playtest/Autopilot.h"
#include "playtest/Scenario.h"
#include "playtest/scenarios/LevelSteps.h"

namespace {

using playtest::Autopilot;
using playtest::ScenarioFailure;

/// Resident memory in MiB, after handing freed heap pages back so that only memory in use counts.
double residentMiB() {
    malloc_trim(0);
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Mode {
    const char *card, *list;
};
constexpr Mode kModes[] = {{"CargoDelivery", "CargoDeliveryLevels"},
                           {"OilTanker", "OilTankerLevels"},
                           {"TowTruck", "TowTruckLevels"},
                           {"GarbageTruck", "GarbageTruckLevels"},
                           {"CarTransporter", "CarTransporterLevels"}};

/// The margin that thirty loads may add after the warm-up (they add about 1 MiB), and that the last round of
/// five loads may stand above the second: a load that kept a fifth of a MiB would add 3 MiB between them.
constexpr double kMarginMiB = 8;
constexpr double kRoundGrowthMiB = 3;

playtest::Scenario thirtyLoads(
    "memory/thirty-loads",
    [](Autopilot& ap) {
        playtest::createDriver(ap);
        ap.levelStarted();
        double warm = 0, most = 0;
        double round[30 / std::size(kModes)] = {};  // the mean resident memory of each round of the five modes
        for (int load = 1; load <= 30; ++load) {
            const Mode& m = kModes[(load - 1) % std::size(kModes)];
            playtest::startModeLevel(ap, m.card, m.list, 1);
            ap.wait(2);
            ap.pressKey(hy::input::Key::Escape);
            ap.waitForText("PAUSED", 5);
            ap.tapName("MainMenu");
            ap.waitForTappable("Play", 60);
            ap.wait(1);
            const double now = residentMiB();
            std::fprintf(stderr, "memory: load %d (%s), %.1f MiB resident\n", load, m.card, now);
            // The first round of the five modes warms the caches (their vehicles' meshes, the shared scenes).
            if (load == int(std::size(kModes))) warm = now;
            if (load > int(std::size(kModes))) most = std::max(most, now);
            round[(load - 1) / std::size(kModes)] += now / double(std::size(kModes));
        }
        if (most > warm + kMarginMiB)
            throw ScenarioFailure(
                fmt::format("memory grew from {:.1f} MiB after the warm-up to {:.1f} MiB", warm, most));
        const double last = round[std::size(round) - 1];
        if (last > round[1] + kRoundGrowthMiB)
            throw ScenarioFailure(
                fmt::format("memory grew round by round: {:.1f} MiB in the second round of loads, "
                            "{:.1f} MiB in the last",
                            round[1], last));
        std::fprintf(stderr,
                     "memory: %.1f MiB after the warm-up, at most %.1f MiB after it; %.1f MiB in the second round, "
                     "%.1f MiB in the last\n",
                     warm, most, round[1], last);
    },
    3000);

}  // namespace
