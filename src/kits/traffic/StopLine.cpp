/*
 * Holds a signal while enabled, keeping the system in held_ so the release reaches the same one.
 */
#include "kits/traffic/StopLine.h"

#include "kits/traffic/TrafficSystem.h"

namespace hy::traffic {

void StopLine::onEnable() {
    held_ = system ? system : TrafficSystem::first();
    if (held_) held_->holdSignal(signal, true);
}

void StopLine::onDisable() {
    if (held_) held_->holdSignal(signal, false);
    held_ = {};
}

}  // namespace hy::traffic
