#pragma once
#include <string>

#include "engine/core/List.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Transform;
}  // namespace hy

namespace Tormund::Wayline {

class NavigatorPlayer;

/// The minimap and the full-screen map.
class Map : public hy::Component {
public:
    struct Storage {
        float rebuildLineEverySeconds = 0.5f;
    };
    Storage storage;
    enum class Mode { Hidden, Navigator, FullMap };
    Mode mode = Mode::Navigator;
    hy::Ref<NavigatorPlayer> navigatorPlayer;

    /// Switches to the full-screen map, or hides the map when it already is one.
    void ShowAsMap();
    /// Switches to the small navigator view, or hides it when it already is one.
    void ShowAsNavigator();
    /// Destroys the first map icon whose object has that name.
    void RemoveObjectFromMap(const std::string& objectName);
    /// The map follows that component's transform; none clears it.
    void SetNavigatorPlayer(hy::Ref<NavigatorPlayer> player);
};

}  // namespace Tormund::Wayline
