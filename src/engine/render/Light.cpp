/*
 * Keeps the enabled lights in a shared list and picks the sun from the render settings or that
 * list.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/render/EnabledList.h"
#include "engine/render/RenderSettings.h"

namespace hy {

const std::vector<Light*>& Light::all() { return EnabledList<Light>::items(); }

void Light::onEnable() { EnabledList<Light>::add(this); }
Light::~Light() { EnabledList<Light>::remove(this); }

void Light::onDisable() { EnabledList<Light>::remove(this); }

Ref<Light> Light::sun() {
    Light* s = renderSettings().sun.tryGet();
    if (s && s->isActiveAndEnabled() && s->type == LightType::Directional) return Ref<Light>(s);
    Light* best = nullptr;
    // Only a strictly brighter light replaces the best, so the earliest listed wins a tie; with no
    // directional light the Ref wraps null.
    for (Light* l : EnabledList<Light>::items())
        if (l->type == LightType::Directional && (!best || l->intensity > best->intensity)) best = l;
    return Ref<Light>(best);
}

}  // namespace hy
