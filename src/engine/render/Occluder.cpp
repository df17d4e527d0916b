#include "engine/render/Occluder.h"

#include <algorithm>

namespace hy {

namespace {
std::vector<Occluder*>& registry() {
    // Never freed: components may outlive static destruction at exit.
    static auto* r = new std::vector<Occluder*>;
    return *r;
}
}  // namespace

const std::vector<Occluder*>& Occluder::all() { return registry(); }

void Occluder::onEnable() {
    auto& r = registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Occluder::onDisable() { std::erase(registry(), this); }

Occluder::~Occluder() { std::erase(registry(), this); }

}  // namespace hy
