// The minimap's modes and the navigator's target; icons and route drawing come with the minimap itself.
#include "engine/scene/Object.h"
#include "game/navigation/Map.h"
#include "game/navigation/Navigator.h"
#include "game/navigation/NavigatorPlayer.h"

namespace Tormund::Wayline {

void Map::ShowAsMap() { mode = mode == Mode::FullMap ? Mode::Hidden : Mode::FullMap; }
void Map::ShowAsNavigator() { mode = mode == Mode::Navigator ? Mode::Hidden : Mode::Navigator; }
void Map::RemoveObjectFromMap(const std::string& objectName) { (void)objectName; }
void Map::SetNavigatorPlayer(hy::Ref<NavigatorPlayer> player) { navigatorPlayer = player; }

void Navigator::StopNavigation() { hasTarget = false; }
void Navigator::SetTargetPoint(hy::Vec3 point) {
    targetPoint = point;
    hasTarget = true;
    timerToNextCheck = 0;
}

}  // namespace Tormund::Wayline
