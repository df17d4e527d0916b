#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Texture;
}

namespace Tormund::Wayline {

class Map;

/// Puts its object on the map while enabled: one icon under `mapId`, by which other code finds, moves or
/// removes it. A moving object keeps its icon in step every 0.05 s.
class ObjectToDrawOnMap : public hy::Component {
public:
    std::string mapId = "IconName";
    std::shared_ptr<hy::Texture> icon;
    /// In the corner navigator the icon stays on the window's rim when it is outside.
    bool alwaysKeepOnMap = false;
    hy::Ref<Map> minimap;
    bool isShown = false;
    bool movingObject = false;
    bool uniqueName = false;
    bool uniqueNameMultiplayer = false;
    /// The icon takes its player's colour.
    bool colorChange = false;
    int actorno = 0;
    /// The icon is kept upright and at a constant size by the icon updater.
    bool rotateWithPlayer = true;

    bool AlwaysKeepOnMap() const { return alwaysKeepOnMap; }
    void ShowOnMap();
    void HideFromMap();
    void UpdateMinimapPosition();

    void onEnable() override;
    void onDisable() override;

private:
    std::string base_;   // the name as configured, before its suffix
    std::string named_;  // the name as last suffixed
};

/// The colour of a player's icons: entry 0 of `colors` for actor 1 (and in single player), entry n - 1 for
/// actor n, wrapping round the list for actors beyond it. White when the list is empty.
hy::Color playerIconColor(const std::vector<hy::Color>& colors, int actorNumber);

/// On each icon made from the map's icon template: registers it with the icon updater on its parent.
class MapIcon : public hy::Component {
public:
    bool isPlayerIcon = false;
    bool colorChange = false;
    bool RotatewithPlayer = true;
    hy::Ref<hy::Object> mainParent;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace Tormund::Wayline
