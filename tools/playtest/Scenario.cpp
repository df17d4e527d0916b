/*
 * Collects scenarios as their static objects are constructed, and finds them by name.
 */
#include "playtest/Scenario.h"

namespace playtest {
namespace {
// Built on the first call, so static objects in other files can register in any order.
std::vector<ScenarioInfo>& registry() {
    static std::vector<ScenarioInfo> r;
    return r;
}
}  // namespace

Scenario::Scenario(std::string name, std::function<void(Autopilot&)> run, double timeLimit) {
    registry().push_back({std::move(name), std::move(run), timeLimit});
}
const std::vector<ScenarioInfo>& scenarios() { return registry(); }
const ScenarioInfo* findScenario(const std::string& name) {
    for (auto& s : registry())
        if (s.name == name) return &s;
    return nullptr;
}
}  // namespace playtest
