/*
 * Runs the level's map in its two visible forms, with WorkMode choosing which parts of the frame
 * update apply. World positions become pixels of the picture through levelMapSettings, and the
 * icons, the player's marker and the route target are placed in those pixels. Zoom and drag act on
 * the container around the picture and then tell the navigator's points that they moved. onStart
 * has to run first: it finds the navigator on the same object, sizes the picture and lets onUpdate
 * work.
 */
#include "game/navigation/Map.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/ui/Ui.h"
#include "game/levels/GameManager.h"
#include "game/levels/Show.h"
#include "game/navigation/MinimapBuildRouteScript.h"
#include "game/navigation/Navigator.h"
#include "game/navigation/NavigatorCrossRoadPoint.h"
#include "game/navigation/NavigatorPlayer.h"
#include "game/navigation/ObjectToDrawOnMap.h"
#include "game/openworld/CustomMinimapUpdateCalculations.h"
#include "game/openworld/minimapOpen.h"
#include "game/openworld/openWorldMissionsManager.h"
#include "game/openworld/openWorldMultiplayerManager.h"

namespace Tormund::Wayline {

using namespace hy;

namespace {
float sq(Vec2 v) { return glm::dot(v, v); }
/// The screen position of an element's pivot, as of the last layout.
Vec3 screenPivot(const RectTransform& r) {
    Rect s = r.currentScreenRect();
    return {s.x + s.width * r.pivot.x, s.y + s.height * r.pivot.y, 0};
}
float zAngle(const Object& o) { return o.transform().localEulerAngles().z; }
void setZ(Object& o, float z) { o.transform().setLocalRotation(euler(0, 0, z)); }
}  // namespace

Ref<Mask> Map::MapMask() const { return maskTransform ? maskTransform->object().get<Mask>() : Ref<Mask>(); }
Vec2 Map::MinimapOffset() const { return mapTransform ? mapTransform->anchoredPosition : Vec2(0); }
Vec3 Map::TargetUIRealPosition() const { return targetIconOnMap ? screenPivot(*targetIconOnMap) : Vec3(0); }

// Gives the image, the picture and its container the size of the texture, so that one map
// coordinate is one pixel at zoom 1. Without a texture the size becomes 0, which the conversions
// check for.
void Map::setUpImage() {
    if (mapImage) mapImage->texture = levelMapSettings.mapSprite;
    Vec2 size{0};
    if (levelMapSettings.mapSprite)
        size = {float(levelMapSettings.mapSprite->width()), float(levelMapSettings.mapSprite->height())};
    if (mapImage) ui::rectOf(mapImage->object()).sizeDelta = size;
    if (mapTransform) mapTransform->sizeDelta = size;
    mapImageSize = size;
    if (mapContainerTransform) mapContainerTransform->sizeDelta = size;
}

Vec2 Map::WorldToMinimapPosition(Vec3 p) {
    // A conversion can come before onStart has sized the picture, so it is set up here on demand.
    if (sq(mapImageSize) < 1e-10f) setUpImage();
    const auto& s = levelMapSettings;
    // World x and z become map x and y. With an offset of (-500, -500), a scale of 1000 and a 2048
    // pixel picture, the world origin gives 500 / 1000 * 2048 = 1024 on both axes.
    return (Vec2{p.x, p.z} - s.baseOffset) / s.realMapScale * mapImageSize;
}

Vec3 Map::MinimapToWorldPosition(Vec2 m) {
    log::info("minimapPosition = ({}, {})", m.x, m.y);
    const auto& s = levelMapSettings;
    // A picture without a size cannot be divided by, so the answer is the world point of its
    // lower-left corner.
    if (mapImageSize.x == 0 || mapImageSize.y == 0) return {s.baseOffset.x, 0, s.baseOffset.y};
    return {s.baseOffset.x + m.x / mapImageSize.x * s.realMapScale.x, 0,
            s.baseOffset.y + m.y / mapImageSize.y * s.realMapScale.y};
}

void Map::onStart() {
    // A map that starts later takes over both references.
    SceneInstance = instance = this;
    navigator = object().get<Navigator>();
    if (auto m = MapMask()) m->setEnabled(true);
    if (playerIconOnMap)
        if (auto img = playerIconOnMap->object().get<Image>(); img && storage.playerIcon)
            img->texture = storage.playerIcon;
    if (targetIconOnMap)
        if (auto img = targetIconOnMap->object().get<Image>(); img && storage.targetIcon)
            img->texture = storage.targetIcon;
    if (auto gm = GameManager::instance; gm && gm->openworld && gm->Minimap)
        if (auto hubMap = gm->Minimap->get<Map>(); hubMap && hubMap->targetIconOnMap)
            setShown(hubMap->targetIconOnMap->objectRef(), false);
    iconsCorners = Vec2(float(storage.mapIconCornersPx));
    setUpImage();
    // The placeholder just lends its rectangle, which ShowAsNavigator can read while the object is
    // inactive.
    if (navigatorPlaceholder)
        navigatorPlaceholder->object().setActive(false);
    else
        log::warn("The map has no navigator placeholder: the corner navigator uses its own place");
    setShown(selfObject, false);
    started_ = true;
    // This call toggles, so it shows the map because WorkMode is not yet Navigator.
    if (storage.showNavigatorAtStartup) ShowAsNavigator();
}

void Map::ApplyZoom() {
    if (mapContainerTransform) mapContainerTransform->object().transform().setLocalScale(Vec3(zoomValue));
    refreshPointPositions();
}

void Map::refreshPointPositions() {
    // When notePointsTogether returns true, the points are not told one by one.
    if (!navigator || navigator->notePointsTogether()) return;
    for (auto& p : navigator->navigatorPoints)
        if (NavigatorCrossRoadPoint* point = p.tryGet()) point->PointPositionChanged();
}

void Map::DragMap(Vec2 delta) {
    if (!mapContainerTransform) return;
    const float s = mapContainerTransform->object().transform().localScale().x;
    Vec2 pos = mapContainerTransform->anchoredPosition + delta;
    // A 2048 pixel picture at zoom 2 may move 2048 units each way from the centre.
    Vec2 bound = mapImageSize * 0.5f * s;
    pos = glm::clamp(pos, -bound, bound);
    mapContainerTransform->anchoredPosition = pos;
    refreshPointPositions();
}

void Map::onDrag(const PointerEvent& e) {
    if (!wantsDrag() || !maskTransform) return;
    // The pointer's delta is in screen pixels: at 2 pixels per canvas unit a drag of 30 pixels
    // moves the map by 15. The lower limit keeps a zero scale from being a divisor.
    const float pixelsPerUnit = std::max(maskTransform->computedScale(), 1e-3f);
    DragMap(e.delta / pixelsPerUnit);
}

void Map::toggleAs(NavigatorMode mode) {
    if (WorkMode == mode) {
        setShown(selfObject, false);
        // isNavigator is left alone here, so it still tells which form was shown last.
        WorkMode = NavigatorMode::Hidden;
    } else {
        setShown(selfObject, true);
        WorkMode = mode;
        isNavigator = mode == NavigatorMode::Navigator;
        if (navigator) {
            // Cleared before DoDrawWork, so that call already sees it as false.
            navigator->DrawLinesOnce = false;
            navigator->DoDrawWork();
        }
    }
}

void Map::ShowAsNavigator() {
    // The layout below is applied even when this call has just hidden the map.
    toggleAs(NavigatorMode::Navigator);
    // An offset left over from dragging the full map would push the player's point off the
    // window's centre.
    if (mapContainerTransform) mapContainerTransform->anchoredPosition = Vec2(0);
    if (maskTransform) {
        RectTransform& m = *maskTransform;
        if (navigatorPlaceholder) {
            m.pivot = navigatorPlaceholder->pivot;
            m.anchorMin = navigatorPlaceholder->anchorMin;
            m.anchorMax = navigatorPlaceholder->anchorMax;
            m.anchoredPosition = navigatorPlaceholder->anchoredPosition;
            m.sizeDelta = navigatorPlaceholder->sizeDelta;
        } else {
            // Measured from the centre, a 1920 x 1080 screen gives (950, -530). With the pivot at
            // the window's lower right, that corner sits 10 units inside the screen's edges.
            m.anchoredPosition = {float(screen::width() / 2 - 10), float(-screen::height() / 2 + 10)};
            m.sizeDelta = {300, 200};
            m.pivot = {1, 0};
            m.anchorMin = m.anchorMax = {0.5f, 0.5f};
        }
    }
    // The zoom chosen on the full map is kept in lastPlayerZoom, so overwriting zoomValue does not
    // lose it.
    zoomValue = storage.navigatorZoom;
    ApplyZoom();
    if (customNavigatorBG) customNavigatorBG->object().setActive(true);
    if (customNavigatorFG) customNavigatorFG->object().setActive(true);
}

void Map::ShowAsMap() {
    toggleAs(NavigatorMode::FullsizeMap);
    if (mapTransform) {
        // The navigator moves the pivot to the player's point and turns the picture; both must be
        // undone, as BuildRoute relies on an unturned full map.
        mapTransform->anchoredPosition = Vec2(0);
        mapTransform->pivot = {0.5f, 0.5f};
        mapTransform->object().transform().setLocalRotation(Quat(1, 0, 0, 0));
    }
    if (maskTransform) {
        RectTransform& m = *maskTransform;
        m.anchoredPosition = Vec2(0);
        m.sizeDelta = Vec2(0);
        m.pivot = {0.5f, 0.5f};
        // Anchors at opposite corners with a zero size delta stretch the mask over its whole
        // parent.
        m.anchorMin = {0, 0};
        m.anchorMax = {1, 1};
    }
    zoomValue = lastPlayerZoom;
    ApplyZoom();
    if (customNavigatorBG) customNavigatorBG->object().setActive(false);
    if (customNavigatorFG) customNavigatorFG->object().setActive(false);
    // In navigator form the player's icon stands at the picture's middle, so centring at once
    // would give an offset of 0. The delay leaves room for onUpdate to put the icon at its map
    // coordinate.
    invoke(&Map::Resize, 0.005f);
}

void Map::Resize() {
    if (!mapContainerTransform || !playerIconOnMap) return;
    const float s = mapContainerTransform->object().transform().localScale().x;
    // For an icon at (1536, 1024) on a 2048 pixel picture at scale 2, the container moves to
    // (-1024, 0), which brings the icon to the centre.
    mapContainerTransform->anchoredPosition = (mapImageSize * 0.5f - playerIconOnMap->anchoredPosition) * s;
    refreshPointPositions();
}

void Map::LookForObjectinMap(const std::string& name) {
    MapIconInfo* icon = findIcon(name);
    if (!icon || !icon->RectTransform || !mapContainerTransform) return;
    const float s = mapContainerTransform->object().transform().localScale().x;
    // Only the goal is set here; onUpdate scrolls towards it over the next frames. An unknown name
    // leaves a running scroll as it was.
    newCustomIconPos = (mapImageSize * 0.5f - icon->RectTransform->anchoredPosition) * s;
    startResettoCustomicon = true;
}

void Map::HideOtherIcons() {
    if (auto m = openWorldMissionsManager::instance)
        for (auto& o : m->MinimapIcons) setShown(o, false);
    // Game time slows to a fifth, while the map's zoom and scroll use unscaled time and keep their
    // speed.
    time::setTimeScale(0.2f);
}

void Map::SetNavigatorPlayer(Ref<NavigatorPlayer> player) {
    navigatorPlayer = player;
    // An empty player clears both references, and onUpdate then follows the first live
    // NavigatorPlayer.
    navigatorPlayerTransform = player ? player->objectRef() : Ref<Object>();
    log::info("player transform = {}", player ? player->object().name : std::string("none"));
}

// With duplicate names the first entry wins. The pointer leads into the list, so it must not be
// kept while icons are added or removed.
MapIconInfo* Map::findIcon(const std::string& name) {
    for (auto& i : iconsAddedToMap)
        if (i.MapObject && i.MapObject->name == name) return &i;
    return nullptr;
}

void Map::placeBounded(MapIconInfo& icon) {
    if (!icon.RectTransform) return;
    // Starting from the unclamped coordinate lets an icon leave the rim again once it is back in
    // range.
    Vec2 pos = icon.InitialUiPosition;
    if (WorkMode == NavigatorMode::Navigator && maskTransform) {
        // The window is a circle about the player's point; its radius in map pixels undoes the zoom.
        const float r = (maskTransform->sizeDelta.x * 0.5f - iconsCorners.x) / std::max(zoomValue, 1e-3f);
        // A window 300 wide with a corner of 15 at zoom 1.5 gives r = 135 / 1.5 = 90. An icon 200
        // pixels away is then drawn 90 pixels away in the same direction.
        Vec2 v = pos - CarUIPosition;
        float len = glm::length(v);
        if (len > r && len > 0) pos = CarUIPosition + v / len * r;
    }
    icon.RectTransform->anchoredPosition = pos;
}

void Map::AddObjectToMap(std::shared_ptr<Texture> image, Vec3 worldPosition, const std::string& name,
                         Ref<ObjectToDrawOnMap> drawInfo) {
    if (!mapTransform || !storage.iconTemplate) return;
    Object& o = instantiate(storage.iconTemplate, &mapTransform->object());
    MapIconInfo info;
    info.MapObject = o.ref();
    info.RectTransform = Ref<RectTransform>(&ui::rectOf(o));
    info.DrawInfo = drawInfo;
    info.InitialUiPosition = WorldToMinimapPosition(worldPosition);
    info.rotateWithPlayer = drawInfo ? drawInfo->rotateWithPlayer : true;
    // The object's name is the key by which the icon is later found, moved and removed.
    o.name = name;
    // Anchored at the lower-left corner, the icon's anchored position equals its map coordinate,
    // and BuildRouteNew reads it back as such.
    info.RectTransform->anchorMin = info.RectTransform->anchorMax = {0, 0};
    info.RectTransform->anchoredPosition = info.InitialUiPosition;
    if (auto img = o.get<Image>(); img && image) img->texture = image;
    iconsAddedToMap.push_back(info);
    // The icon is now in two lists, and RemoveObjectFromMap has to take it out of both.
    if (auto m = openWorldMissionsManager::instance) m->MinimapIcons.push_back(o.ref());
    if (!o.get<MinimapBuildRouteScript>()) o.add<MinimapBuildRouteScript>();
    if (drawInfo && !drawInfo->rotateWithPlayer)
        if (auto icon = o.get<MapIcon>()) icon->RotatewithPlayer = false;
    if (drawInfo && drawInfo->colorChange) {
        auto gm = GameManager::instance;
        auto img = o.get<Image>();
        if (gm && img) {
            if (gm->SinglePlayer) {
                img->color = playerIconColor(gm->PlayerIconColors, 1);
            } else {
                // Online players' colours come with the online registry.
                notBuilt();
            }
        }
    }
}

void Map::UpdateMovingUIPositionnRotation(const std::string& name, Ref<Object> worldObject) {
    MapIconInfo* icon = findIcon(name);
    if (!icon || !worldObject || !icon->RectTransform) return;
    // The true coordinate is stored before clamping, because placeBounded works from it now and in
    // later frames.
    icon->InitialUiPosition = WorldToMinimapPosition(worldObject->transform().position());
    icon->RectTransform->anchoredPosition = icon->InitialUiPosition;
    placeBounded(*icon);
    setZ(*icon->MapObject.get(), storage.playerIconAngleOffset - worldObject->transform().eulerAngles().y);
}

void Map::RemoveObjectFromMap(const std::string& name) {
    for (size_t i = 0; i < iconsAddedToMap.size(); ++i) {
        auto& icon = iconsAddedToMap[i];
        if (!icon.MapObject || icon.MapObject->name != name) continue;
        // The reference is copied because icon refers into the list and is no longer valid after
        // the erase.
        Ref<Object> o = icon.MapObject;
        if (auto m = openWorldMissionsManager::instance) std::erase(m->MinimapIcons, o);
        Object::destroy(o);
        iconsAddedToMap.erase(iconsAddedToMap.begin() + long(i));
        return;
    }
}

void Map::BuildRoute(Ref<Object> parent) {
    auto screen = minimapOpen::instance;
    if (!screen || !screen->image || !mapContainerTransform) return;
    Object& marker = *screen->image;
    marker.setParent(&mapContainerTransform->object());
    // A change of parent keeps the marker's anchored position as it was on the screen, so the map point
    // under it comes from where both stand on the screen; the full map is never turned.
    auto r = marker.get<RectTransform>();
    if (navigator && r && mapTransform) {
        const Rect picture = mapTransform->currentScreenRect();
        if (picture.width > 0 && picture.height > 0) {
            const Vec3 at = screenPivot(*r);
            // The marker's place as a fraction of the picture, times its pixel size: a picture
            // starting at screen x 100 and 1000 wide, with the marker at 600, gives 0.5 * 2048 =
            // 1024.
            const Vec2 onMap = (Vec2{at.x, at.y} - picture.min()) / picture.size() * mapImageSize;
            navigator->SetTargetPoint(MinimapToWorldPosition(onMap));
        }
    }
    // The marker goes back even when no target could be set.
    marker.setParent(parent);
    if (auto u = CustomMinimapUpdateCalculations::instance) setShown(u->TutMissionSelection, false);
    if (auto gm = GameManager::instance; gm && gm->navigator) gm->navigator->timerToNextCheck = 0;
}

void Map::BuildRouteNew(Ref<Object> icon) {
    if (!icon) return;
    auto r = icon->get<RectTransform>();
    if (!r) return;
    Vec3 p = MinimapToWorldPosition(r->anchoredPosition);
    p.y = 0;
    if (destinationPoint) destinationPoint->transform().setPosition(p);
    if (navigator) {
        navigator->SetTargetPoint(p);
        navigator->timerToNextCheck = 0;
    }
    if (auto u = CustomMinimapUpdateCalculations::instance) setShown(u->TutMissionSelection, false);
}

void Map::onUpdate() {
    if (!started_) return;
    if (WorkMode == NavigatorMode::FullsizeMap) {
        float wheel = input::axis("Mouse ScrollWheel");
        if (wheel != 0) {
            // A wheel value of 0.1 in a frame of 1/60 s at speed 1 adds 0.1 to the zoom.
            zoomValue = std::clamp(zoomValue + wheel * time::unscaledDeltaTime() * 60 * storage.mapZoomSpeed, 1.f, 3.f);
            lastPlayerZoom = zoomValue;
            ApplyZoom();
            // An empty drag applies the limits again. On a 2048 pixel picture the offset may reach
            // 3072 at zoom 3 but just 1024 at zoom 1, so zooming out could leave the map too far
            // aside.
            DragMap(Vec2(0));
        }
    }
    if (WorkMode == NavigatorMode::Hidden) return;

    auto followed = navigatorPlayerTransform;
    // A followed object that is gone or inactive is replaced for this frame; the stored reference
    // does not change.
    if (!followed || !followed->activeInHierarchy()) {
        followed = NavigatorPlayer::firstLive();
        if (!followed) return;
    }
    CarUIPosition = WorldToMinimapPosition(followed->transform().position());
    const float heading = followed->transform().eulerAngles().y;
    if (playerIconOnMap) {
        playerIconOnMap->anchorMin = playerIconOnMap->anchorMax = {0, 0};
        playerIconOnMap->anchoredPosition = CarUIPosition;
        setZ(playerIconOnMap->object(), storage.playerIconAngleOffset - heading);
    }
    if (targetIconOnMap && navigator) {
        targetIconOnMap->anchorMin = targetIconOnMap->anchorMax = {0, 0};
        targetIconOnMap->anchoredPosition = navigator->targetUIPoint;
    }
    if (WorkMode == NavigatorMode::Navigator && mapTransform && mapImageSize.x > 0 && mapImageSize.y > 0) {
        // The picture turns about the player's point, which sits at the window's centre.
        mapTransform->anchorMin = mapTransform->anchorMax = {0.5f, 0.5f};
        // The pivot is a fraction of the picture: a player at (512, 1024) on 2048 pixels gives
        // (0.25, 0.5). With the anchored position at 0, that point lies at the centre and the
        // picture turns about it.
        mapTransform->pivot = CarUIPosition / mapImageSize;
        mapTransform->anchoredPosition = Vec2(0);
        // Has to be read before the icon is set upright below. The offset cancels out: with offset
        // 90 and heading 30 the icon stands at 60, and the picture turns by 90 - 60 = 30, the
        // heading.
        const float iconZ =
            playerIconOnMap ? zAngle(playerIconOnMap->object()) : storage.playerIconAngleOffset - heading;
        setZ(mapTransform->object(), storage.playerIconAngleOffset - iconZ);
        if (playerIconOnMap) {
            // In this view the picture moves under the player, so the icon stays at the middle and
            // points in one fixed direction.
            playerIconOnMap->anchoredPosition = mapImageSize * 0.5f;
            setZ(playerIconOnMap->object(), storage.playerIconAngleOffset);
        }
        if (Navigator::isUsingThreading) refreshPointPositions();
    }
    // Runs after CarUIPosition is updated, since the clamping circle is centred on it.
    for (auto& icon : iconsAddedToMap)
        if (icon.DrawInfo && icon.DrawInfo->alwaysKeepOnMap && icon.MapObject) placeBounded(icon);
    if (playerIconOnMap) CarUIRealPosition = screenPivot(*playerIconOnMap);
    if (startResettoCustomicon && mapContainerTransform) {
        Vec2 at = mapContainerTransform->anchoredPosition;
        Vec2 d = newCustomIconPos - at;
        float step = 20000 * time::unscaledDeltaTime();
        float len = glm::length(d);
        // At 60 frames per second a step is about 333 units. A remaining distance within one step
        // jumps straight to the goal, which avoids overshooting and a division by a zero length.
        mapContainerTransform->anchoredPosition = len <= step ? newCustomIconPos : at + d / len * step;
        if (sq(newCustomIconPos - mapContainerTransform->anchoredPosition) < 1e-10f) startResettoCustomicon = false;
    }
}

Ref<Map> mapOn(const Ref<Object>& o) { return o ? o->get<Map>() : Ref<Map>(); }

Ref<Map> hubMap() {
    auto gm = GameManager::instance;
    return gm ? mapOn(gm->Minimap) : Ref<Map>();
}

void removeFromHubMap(const std::string& name) {
    // Without a hub or a map on its minimap, nothing happens.
    if (auto map = hubMap()) map->RemoveObjectFromMap(name);
}

}  // namespace Tormund::Wayline
