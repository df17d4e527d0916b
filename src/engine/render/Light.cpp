#include "engine/render/Light.h"

#include <algorithm>

#include "engine/render/RenderSettings.h"

namespace hy {

namespace {
std::vector<Light*>& registry() {
    // Never freed: components may outlive static destruction at exit.
    static auto* r = new std::vector<Light*>;
    return *r;
}
}  // namespace

const std::vector<Light*>& Light::all() { return registry(); }

void Light::onEnable() {
    auto& r = registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}
Light::~Light() { std::erase(registry(), this); }

void Light::onDisable() { std::erase(registry(), this); }

Ref<Light> Light::sun() {
    Light* s = renderSettings().sun.tryGet();
    if (s && s->isActiveAndEnabled() && s->type == LightType::Directional) return Ref<Light>(s);
    Light* best = nullptr;
    for (Light* l : registry())
        if (l->type == LightType::Directional && (!best || l->intensity > best->intensity)) best = l;
    return Ref<Light>(best);
}

}  // namespace hy
