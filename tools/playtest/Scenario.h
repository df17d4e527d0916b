#pragma once
#include <functional>
#include <string>
#include <vector>

namespace playtest {

class Autopilot;

/// A play-through: a named script that plays the real game through the autopilot and returns once the goal
/// is reached. It fails by throwing (the autopilot's waits throw when they time out).
struct ScenarioInfo {
    std::string name;
    std::function<void(Autopilot&)> run;
    /// Game seconds the whole run may take before it fails.
    double timeLimit = 600;
};

/// Registers a scenario under a name; define one at namespace scope in a .cpp file of tools/playtest:
///     static playtest::Scenario demo("ui/demo", [](playtest::Autopilot& ap) { ... });
/// Its name must also be a line of tools/playtest/scenarios.txt, which makes it a test.
struct Scenario {
    Scenario(std::string name, std::function<void(Autopilot&)> run, double timeLimit = 600);
};

const std::vector<ScenarioInfo>& scenarios();
const ScenarioInfo* findScenario(const std::string& name);

}  // namespace playtest
