// Scene hooks on the ambient traffic: clearing and thinning it, area traffic, and the random looks of
// traffic vehicles.
#include <algorithm>

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "game/levels/EngineLinks.h"
#include "game/levels/GameManager.h"
#include "game/levels/Keys.h"
#include "game/levels/Show.h"
#include "game/menu/Customizations.h"
#include "game/menu/MenuManager.h"
#include "game/openworld/PlayerTrafficSwitch.h"
#include "game/traffic/TrafficManagers.h"
#include "game/traffic/TrafficVehicleCustomizations.h"
#include "game/traffic/removetraffic.h"

using namespace hy;

// ---- Clearing and thinning ----------------------------------------------------------------------------

void removetraffic::onEnable() {
    // The two ways differ in reach: RemoveTrafficNow hides the whole traffic holder, while
    // RemoveTraffic clears only around the traffic target.
    if (removeAllTrafficforLevel)
        invoke(&removetraffic::RemoveTrafficNow, Delay ? 0.1f : 0.f);
    else
        RemoveTraffic();
    // The count of 1 holds while this component is enabled; onDisable puts back the count that
    // follows from the player's setting.
    if (SetTrafficDensity)
        if (auto gm = GameManager::instance) links::trafficCount(gm->trafficComponent, 1);
}

void removetraffic::onDisable() {
    if (!SetTrafficDensity) return;
    // Settings 0, 1 and 2 give counts of 2, 4 and 6.
    if (auto gm = GameManager::instance)
        links::trafficCount(gm->trafficComponent, 2 * GameManager::trafficSetting() + 2);
}

void removetraffic::RemoveTraffic() {
    auto gm = GameManager::instance;
    // A player object that carries PlayerTrafficSwitch is left out, and without a target there is
    // no centre to clear around.
    if (!gm || !gm->Player || gm->Player->has<PlayerTrafficSwitch>() || !gm->TrafficTarget) return;
    links::trafficClear(gm->TrafficTarget->transform().position(), float(distance));
}

void removetraffic::RemoveTrafficNow() {
    auto gm = GameManager::instance;
    if (!gm) return;
    // The player's vehicle may sit under the traffic holder.
    if (gm->Player) gm->Player->setParent(nullptr);
    // Must come after the player is detached, or a vehicle under the holder would vanish with the
    // traffic.
    setShown(gm->TrafficHolder, false);
    if (gm->trafficComponent) gm->trafficComponent->setEnabled(false);
}

void TrafficManagers::onTriggerEnter(Collider& other) {
    if (other.object().hasTag(Tags::Player)) setShown(AreaTraffic, true);
}

void TrafficManagers::onTriggerExit(Collider& other) {
    if (other.object().hasTag(Tags::Player)) setShown(AreaTraffic, false);
}

// ---- Random looks -------------------------------------------------------------------------------------

std::shared_ptr<Material> TrafficVehicleCustomizations::bodyMaterial(int k) {
    if (k < 0 || k >= meshRenderer.count() || !meshRenderer[size_t(k)]) return nullptr;
    // Renderers past the end of materialNumber use slot 0: with the single entry 2, renderer 0
    // uses slot 2 and renderer 1 slot 0.
    const int slot = size_t(k) < materialNumber.size() ? materialNumber[size_t(k)] : 0;
    const auto& mats = meshRenderer[size_t(k)]->materials();
    // A slot outside the renderer's materials gives null, which the callers here skip.
    return slot >= 0 && size_t(slot) < mats.size() ? mats[size_t(slot)] : nullptr;
}

void TrafficVehicleCustomizations::onEnable() {
    instancedmaterial = bodyMaterial(0);
    if (MenuManager::DragRaceCareer) {
        // Clearing the flag, not just returning, keeps the random looks off at later enables too,
        // even if DragRaceCareer is false by then.
        randomCustomizations = false;
        return;
    }
    if (randomCustomizations) DoCustomizations();
}

// Paints in layers: a body colour or, failing that, a body texture, and then the decal. The colour
// choice excludes the texture choice, even when no colour ends up being set.
void TrafficVehicleCustomizations::DoCustomizations() {
    auto own = object().get<Customizations>();
    if (BodyColorCustomization) {
        const int n = int(BodyColors.size());
        if (!RandomSelectColorUnlikePlayer) {
            RandomColor = random::range(0, n);
        } else {
            auto gm = GameManager::instance;
            auto players = gm && gm->Player ? gm->Player->get<Customizations>() : Ref<Customizations>();
            if (own && players) {
                // Indices are compared, not colours, and RandomColor is drawn again only while it
                // equals the player's. With 3 stored and RandomColor at 1, it stays 1; at 3, it is
                // drawn until it differs.
                playerSelectedColor = prefs::getInt(players->key("Color"));
                // With a single colour there is nothing else to draw: the clash stays.
                while (n >= 2 && RandomColor == playerSelectedColor) RandomColor = random::range(0, n);
            }
        }
        // Also covers an empty BodyColors: n is 0, so no index passes.
        if (RandomColor >= 0 && RandomColor < n) {
            const Color c = BodyColors[size_t(RandomColor)];
            if (instancedmaterial) instancedmaterial->setColor(c);
            for (int k = 0; k < meshRenderer.count(); ++k)
                if (auto m = bodyMaterial(k)) m->setColor(c);
        }
    } else if (BodyTextureCustomization && !BodyTextures.empty()) {
        RandomTexture = random::range(0, int(BodyTextures.size()));
        const auto& t = BodyTextures[size_t(RandomTexture)];
        if (instancedmaterial) instancedmaterial->setMainTexture(t);
        for (int k = 0; k < meshRenderer.count(); ++k)
            if (auto m = bodyMaterial(k)) m->setMainTexture(t);
    }
    // Runs last because it writes the same main texture as the branch above; the first decal
    // replaces a random texture.
    if (SetDecal && own && !own->Decals.empty())
        for (int k = 0; k < meshRenderer.count(); ++k)
            if (auto m = bodyMaterial(k)) m->setMainTexture(own->Decals.front());
}

// Applies the decal chosen by decalNo instead of a random look, and does nothing unless SetDecal
// is on.
void TrafficVehicleCustomizations::DoSpecificCustomizations() {
    if (!SetDecal) return;
    auto own = object().get<Customizations>();
    for (int k = 0; k < meshRenderer.count(); ++k) {
        auto m = bodyMaterial(k);
        if (!m) continue;
        // Only decal 0 resets the colour to white; other numbers keep the colour the material
        // already has.
        if (decalNo == 0) m->setColor(Color{1, 1, 1, 1});
        // A decalNo outside the vehicle's own list leaves the texture unchanged.
        if (own && decalNo >= 0 && size_t(decalNo) < own->Decals.size())
            m->setMainTexture(own->Decals[size_t(decalNo)]);
    }
}
