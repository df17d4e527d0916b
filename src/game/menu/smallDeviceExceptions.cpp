/*
 * Two scene components that cut rendering and input cost. One decides once, at start, whether the
 * device is low-end, then switches effects and scenery to match and limits touch targets to
 * buttons. The other puts a level-of-detail group on its targets while it is enabled and takes it
 * away when disabled.
 */
#include "game/menu/smallDeviceExceptions.h"

#include "engine/core/Log.h"
#include "engine/render/LODGroup.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

using namespace hy;

bool smallDeviceExceptions::lowEnd() const {
    // Either condition is enough: with the limit at 2, a "GL" of 3 is still low-end when
    // "LowerDvc" is 1.
    return prefs::getInt("LowerDvc") == 1 || prefs::getInt("GL") <= LowEndDevice;
}

void smallDeviceExceptions::onStart() {
    bool low = lowEnd();
    log::info("{}",
              low ? "Low Device detected. Turning off animations" : "High Device detected. Turning on animations");
    // The switch works both ways, so a high-end device also turns on effects that the scene had
    // saved as disabled.
    for (auto* list : {&uiParticleEffects, &uiShineEffects})
        for (auto& c : *list)
            if (c) c->setEnabled(!low);
    for (auto& p : _particleSystems)
        if (p) p->object().setActive(!low);
    for (auto& o : GarageEnv)
        if (o) o->setActive(!low);
    // Only what a player can press catches touches: a picture over a button's neighbour never blocks it.
    for (auto& i : Images)
        if (i) i->raycastTarget = i->object().has<Button>();
    for (auto& t : Text)
        if (t) t->raycastTarget = t->object().has<Button>();
}

void LODGenerator::onEnable() {
    for (auto& target : targetObjects) {
        if (!target) continue;
        Ref<Renderer> r = target->get<MeshRenderer>();
        // The target's own renderer wins; children are searched just when it has none.
        if (!r) r = target->getInChildren<MeshRenderer>(true);
        if (!r) {
            log::warn("No MeshRenderer found on {}, skipping.", target->name);
            continue;
        }
        auto group = target->get<LODGroup>();
        // An existing group is reused, so a target does not gain a second one.
        if (!group) group = Ref<LODGroup>(target->add<LODGroup>());
        LOD lod0;
        lod0.screenRelativeHeight = lod0ScreenRelativeSize;
        lod0.renderers = {r};
        group->setLODs({lod0});
        group->recalculateBounds();
        log::info("LODGroup added to {} with LOD0 (Visible) and LOD1 (Culled) based on mesh bounds.", target->name);
    }
}

void LODGenerator::onDisable() {
    for (auto& target : targetObjects)
        if (target)
            if (auto g = target->get<LODGroup>()) Object::destroy(g.get());
}
