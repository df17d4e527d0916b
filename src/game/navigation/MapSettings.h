#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace hy {
class Object;
class Texture;
}  // namespace hy

namespace Tormund::Wayline {

/// How a level's map picture lies over the world.
struct LevelMapSettings {
    /// World (x, z) shown at map coordinate (0, 0), the picture's lower-left corner.
    hy::Vec2 baseOffset{0};
    /// World extent in x and z that the whole picture covers, metres.
    hy::Vec2 realMapScale{1000, 1000};
    /// The map picture; its pixel size is the size of the map in map coordinates.
    std::shared_ptr<hy::Texture> mapSprite;
};

/// The settings the map and the navigator share.
struct Storage {
    float mapIconsScaling = 1;        ///< icon scale on the full map
    float navigatorIconsScaling = 1;  ///< icon scale in the corner navigator
    hy::Color linesColor{1, 0.75f, 0, 1};
    int lineWidthInPx = 16;
    float playerIconAngleOffset = 0;  ///< degrees added to icon rotations
    bool allowDragMapByMouse = true;
    float mapZoomSpeed = 1;
    std::shared_ptr<hy::Texture> playerIcon, targetIcon;
    int mapIconCornersPx = 15;  ///< margin between rim-held icons and the navigator window's edge
    bool showNavigatorAtStartup = true;
    float navigatorZoom = 1.5f;
    /// Seconds between route checks.
    float rebuildLineEverySeconds = 0.5f;
    bool useThreadingForOptimization = true;
    /// Breadth-first route search in place of the bounded depth-first one.
    bool useNewAlgorithm = false;
    /// Templates of a map icon, a route line piece and a route joint.
    hy::Ref<hy::Object> iconTemplate, lineTemplate, connectorCircleTemplate;
    int checkedPathsLimit = 75;
    int checkedPointsLimit = 120;
};

}  // namespace Tormund::Wayline
