// The icon updater: keeps the map's icons at one size on screen whatever the zoom, and upright while the
// corner navigator turns.
#include "game/openworld/CustomMinimapUpdateCalculations.h"

#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "game/navigation/Map.h"
#include "game/navigation/ObjectToDrawOnMap.h"
#include "game/startup/StartupKeys.h"

using namespace hy;
using Tormund::Wayline::Map;

void CustomMinimapUpdateCalculations::onEnable() {
    instance = this;
    mainParent = object().parent();
    // With Test set, enabling stores 0 under this key and so overwrites the saved value.
    if (Test) prefs::setInt(StartupKeys::FirstTimeOpenWorldMode, 0);
    // Enabling again while the repeating call is still pending must not add a second one.
    if (!isInvoking(&CustomMinimapUpdateCalculations::CalculateIconPosandRot))
        invokeRepeating(&CustomMinimapUpdateCalculations::CalculateIconPosandRot, 0.01f, 0.5f);
}

void CustomMinimapUpdateCalculations::onDisable() {
    cancelInvoke(&CustomMinimapUpdateCalculations::CalculateIconPosandRot);
}

void CustomMinimapUpdateCalculations::CalculateIconPosandRot() {
    auto map = Map::SceneInstance;
    const float parentScale = mainParent ? mainParent->transform().localScale().x : 1.f;
    for (auto& icon : MinimapIcons) {
        if (!icon || !icon->RotatewithPlayer) continue;
        // Dividing by the parent's scale cancels it: a parent at 2 gives the icon 0.5, so it shows
        // at 1 before the view's own factor. A parent scale of 0 counts as 1 to avoid dividing by
        // zero.
        Vec3 s = Vec3(1) / (parentScale != 0 ? parentScale : 1.f);
        if (map)
            s *= map->WorkMode == Map::NavigatorMode::Navigator ? map->storage.navigatorIconsScaling
                                                                : map->storage.mapIconsScaling;
        icon->transform().setLocalScale(s);
        // This is the world rotation, not the local one, so it undoes the turn of the parents.
        if (!icon->isPlayerIcon) icon->transform().setRotation(Quat(1, 0, 0, 0));
    }
}
