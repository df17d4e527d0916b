/*
 * Places one icon on the map for an enabled object, and lists map icons with the updater found on
 * their parent. onEnable first builds the final mapId and only then shows the icon, because
 * adding, moving and removing all go by that name. Moving objects then repeat
 * UpdateMinimapPosition, which also picks up a map that appears later. MapIcon joins the updater's
 * list on enable and leaves it on disable.
 */
#include "game/navigation/ObjectToDrawOnMap.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "game/levels/GameManager.h"
#include "game/navigation/Map.h"
#include "game/openworld/CustomMinimapUpdateCalculations.h"
#include "game/openworld/MissionType.h"

namespace Tormund::Wayline {

using namespace hy;

void ObjectToDrawOnMap::onEnable() {
    minimap = Map::SceneInstance;
    if (colorChange)
        if (auto gm = GameManager::instance; gm && !gm->SinglePlayer) notBuilt();  // online creator numbers
    // The suffix goes on the configured name once, however often the object is enabled (a name set anew
    // by its owner since is taken as the configured one).
    if (named_.empty() || mapId != named_) base_ = mapId;
    // Starting again from the base keeps suffixes from piling up: "Job" under level 3 becomes
    // "Job3", and enabling it again gives "Job3", not "Job33".
    mapId = base_;
    if (object().getInParent<MissionType>()) {
        // The search above only selects this branch; the number is read from the direct parent,
        // and without a MissionType there the name gets no suffix.
        auto parent = object().parent();
        auto mt = parent ? parent->get<MissionType>() : Ref<MissionType>();
        if (mt) mapId += std::to_string(mt->LevelNumber);
    } else if (uniqueName) {
        mapId += object().name;
    } else if (uniqueNameMultiplayer) {
        notBuilt();  // online view ids
    }
    named_ = mapId;
    ShowOnMap();
    if (movingObject && !isInvoking(&ObjectToDrawOnMap::UpdateMinimapPosition))
        invokeRepeating(&ObjectToDrawOnMap::UpdateMinimapPosition, 0.05f, 0.05f);
}

void ObjectToDrawOnMap::onDisable() {
    cancelInvoke(&ObjectToDrawOnMap::UpdateMinimapPosition);
    HideFromMap();
}

void ObjectToDrawOnMap::ShowOnMap() {
    if (isShown || !minimap) return;
    minimap->AddObjectToMap(icon, transform().position(), mapId, Ref<ObjectToDrawOnMap>(this));
    isShown = true;
}

void ObjectToDrawOnMap::HideFromMap() {
    if (!isShown || !minimap) return;
    minimap->RemoveObjectFromMap(mapId);
    isShown = false;
}

void ObjectToDrawOnMap::UpdateMinimapPosition() {
    if (minimap) {
        // When the map was found on the previous tick, the icon does not exist yet and must be
        // added before it can be moved.
        if (!isShown) ShowOnMap();
        minimap->UpdateMovingUIPositionnRotation(mapId, objectRef());
    } else {
        minimap = Map::SceneInstance;
    }
}

void MapIcon::onEnable() {
    mainParent = object().parent();
    // For the player's icon the updater is looked for on the parent's first child instead of the
    // parent itself.
    if (isPlayerIcon && mainParent && mainParent->childCount() > 0) mainParent = mainParent->child(0);
    if (mainParent)
        if (auto u = mainParent->get<CustomMinimapUpdateCalculations>()) {
            Ref<MapIcon> self(this);
            bool has = false;
            // An icon already in the list is not added twice.
            for (auto& i : u->MinimapIcons) has = has || i == self;
            if (!has) u->MinimapIcons.push_back(self);
        }
    if (colorChange)
        if (auto gm = GameManager::instance; gm && gm->SinglePlayer)
            if (auto img = object().get<Image>()) img->color = playerIconColor(gm->PlayerIconColors, 1);
}

Color playerIconColor(const std::vector<Color>& colors, int actorNumber) {
    if (colors.empty()) return Color(1, 1, 1, 1);
    const int n = int(colors.size());
    // Actor numbers start at 1 and anything lower counts as 1. With four colours, actor 4 gets
    // index 3 and actor 5 wraps to index 0.
    const int i = ((std::max(actorNumber, 1) - 1) % n + n) % n;
    return colors[size_t(i)];
}

void MapIcon::onDisable() {
    if (!mainParent) return;
    // Uses the mainParent remembered by onEnable, so the icon leaves the list it joined even if it
    // has been moved to another parent since.
    if (auto u = mainParent->get<CustomMinimapUpdateCalculations>()) {
        Ref<MapIcon> self(this);
        std::erase_if(u->MinimapIcons, [&](const Ref<MapIcon>& i) { return i == self; });
    }
}

}  // namespace Tormund::Wayline
