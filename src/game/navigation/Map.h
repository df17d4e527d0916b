#pragma once
#include <memory>
#include <string>

#include "engine/core/List.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventSystem.h"
#include "game/navigation/MapSettings.h"

namespace hy {
class Object;
class Transform;
class RectTransform;
class Image;
class Mask;
class Texture;
}  // namespace hy
class openWorldMultiplayerManager;

namespace Tormund::Wayline {

class NavigatorPlayer;
class Navigator;
class ObjectToDrawOnMap;

/// One icon shown on the map.
struct MapIconInfo {
    hy::Ref<hy::Object> MapObject;
    hy::Ref<hy::RectTransform> RectTransform;
    hy::Ref<ObjectToDrawOnMap> DrawInfo;
    hy::Vec2 InitialUiPosition{0};  ///< its map coordinate
    bool rotateWithPlayer = true;
};

/// The map of the gameplay scene: one picture of the level, shown hidden, as the corner navigator (a small
/// window that follows the player, turns with the heading and shows the route) or as the full map (dragged
/// and zoomed to pick destinations). It converts world positions to map coordinates (pixels of the picture
/// from its lower-left) and back, keeps the player's and the target's icons in place and holds the icons of
/// world objects. The route search and its lines are the navigator's, on the same object.
///
/// Layout it expects: `selfObject` holds `maskTransform` (a Mask), which holds `mapContainerTransform` (the
/// part dragged and zoomed, the picture's size), which holds `mapTransform` (the picture, icons and route
/// lines are its children) and the player's icon.
class Map : public hy::Component, public hy::PointerHandler {
public:
    enum class NavigatorMode { Hidden = 0, Navigator = 1, FullsizeMap = 2 };
    using Mode = NavigatorMode;
    using Storage = Tormund::Wayline::Storage;

    static inline hy::Ref<Map> SceneInstance;
    NavigatorMode WorkMode = NavigatorMode::Hidden;
    hy::Vec2 CarUIPosition{0};      ///< the player's map coordinate, every frame
    hy::Vec3 CarUIRealPosition{0};  ///< the player icon's screen position, every frame
    LevelMapSettings levelMapSettings;
    Storage storage;
    hy::Ref<hy::RectTransform> playerIconOnMap, targetIconOnMap;
    hy::Ref<hy::Object> selfObject;
    hy::Ref<hy::RectTransform> maskTransform, mapTransform, mapContainerTransform;
    hy::Ref<hy::Image> mapImage;
    /// Where the corner navigator goes; hidden itself.
    hy::Ref<hy::RectTransform> navigatorPlaceholder;
    hy::Ref<hy::Image> customNavigatorBG, customNavigatorFG;
    /// The object the map follows.
    hy::Ref<hy::Object> navigatorPlayerTransform;
    hy::Ref<Navigator> navigator;
    float zoomValue = 1;
    float lastPlayerZoom = 1;
    hy::Vec2 mapImageSize{0};
    hy::List<MapIconInfo> iconsAddedToMap;
    hy::Vec2 iconsCorners{15, 15};
    hy::Vec2 newCustomIconPos{0};
    bool startResettoCustomicon = false;
    /// World marker placed by `BuildRouteNew`.
    hy::Ref<hy::Object> destinationPoint;
    hy::Ref<openWorldMultiplayerManager> _openWorldMPManager;
    static inline hy::Ref<Map> instance;
    bool isNavigator = false;
    /// The followed marker, as last set.
    hy::Ref<NavigatorPlayer> navigatorPlayer;

    // Views.
    /// Shows the corner navigator, or hides the map when it already is one.
    void ShowAsNavigator();
    /// Shows the full map, or hides the map when it already is one.
    void ShowAsMap();
    Storage& MapStorage() { return storage; }
    const LevelMapSettings& GetLevelMapSettings() const { return levelMapSettings; }
    hy::Vec2 RealMapScale() const { return levelMapSettings.realMapScale; }
    hy::Ref<hy::Mask> MapMask() const;
    hy::Vec2 MinimapOffset() const;
    hy::Vec3 TargetUIRealPosition() const;

    // Coordinates.
    hy::Vec2 WorldToMinimapPosition(hy::Vec3 world);
    /// The world point (height 0) under a map coordinate.
    hy::Vec3 MinimapToWorldPosition(hy::Vec2 minimapPosition);

    // Icons.
    void AddObjectToMap(std::shared_ptr<hy::Texture> image, hy::Vec3 worldPosition, const std::string& iconName,
                        hy::Ref<ObjectToDrawOnMap> drawInfo);
    /// Moves and turns the first icon of that name to the object's place and heading.
    void UpdateMovingUIPositionnRotation(const std::string& iconName, hy::Ref<hy::Object> worldObject);
    /// Destroys the first map icon whose object has that name.
    void RemoveObjectFromMap(const std::string& objectName);
    /// Scrolls the full map so that the first icon of that name comes to the centre.
    void LookForObjectinMap(const std::string& iconName);
    void HideOtherIcons();
    /// The map follows that component's object; none clears it.
    void SetNavigatorPlayer(hy::Ref<NavigatorPlayer> player);

    // Routes.
    /// Routes to the full-map screen's marker image, then puts the marker back under `parent`.
    void BuildRoute(hy::Ref<hy::Object> parent);
    /// Routes to a tapped icon.
    void BuildRouteNew(hy::Ref<hy::Object> icon);
    /// Centres the full map on the player's icon.
    void Resize();

    /// Drag of the full map by a pointer delta in canvas units; clamped to half the scaled picture.
    void DragMap(hy::Vec2 delta);
    /// Sets the zoom and applies it.
    void ApplyZoom();

    void onStart() override;
    void onUpdate() override;
    /// Drags over the full map move it.
    bool wantsDrag() const override { return WorkMode == NavigatorMode::FullsizeMap && storage.allowDragMapByMouse; }
    void onDrag(const hy::PointerEvent& e) override;

private:
    /// Hides the map when it already works as `mode`; else shows it so and draws its route lines again.
    void toggleAs(NavigatorMode mode);
    void setUpImage();
    void placeBounded(MapIconInfo& icon);
    MapIconInfo* findIcon(const std::string& name);
    void refreshPointPositions();
    bool started_ = false;
};

/// The map on an object (a minimap), when there is the object and it has one.
hy::Ref<Map> mapOn(const hy::Ref<hy::Object>& o);
/// The map of the gameplay hub's minimap, when there is a hub with one.
hy::Ref<Map> hubMap();
/// Takes the icon of that name off the hub's map, when there is one.
void removeFromHubMap(const std::string& name);

}  // namespace Tormund::Wayline
