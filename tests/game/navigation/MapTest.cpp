/*
 * Drives the map through views, drags, icons and routes, and checks the resulting positions and
 * flags. Tests that use the map call build() first and then frame(), which steps the game so that
 * injected input, moved objects and layout take effect before they are read. With no base offset,
 * ten world units make one map pixel on a 100 × 100 picture, and world x and z become map x and y;
 * most expected positions follow from that. Icons join the map's list when their object is enabled
 * and are looked up by mapId. The guide line and the image pool are tested without the map.
 */
#include "NavFixture.h"
#include "game/levels/GameManager.h"
#include "game/levels/crane/LineRendererArrow.h"
#include "game/navigation/GraphicsPool.h"
#include "game/navigation/TargetSet.h"
#include "game/openworld/MissionType.h"
#include "game/openworld/minimapOpen.h"

namespace nav_test {

// The base offset is subtracted before the division by ten: (120 + 500) / 10 = 62 and (330 + 200)
// / 10 = 53. Height has no place on the map, so the way back gives y = 0 rather than 7.
TEST_F(Nav, WorldAndMapCoordinatesRoundTrip) {
    build();
    map->levelMapSettings.baseOffset = {-500, -200};
    frame();
    const Vec3 p{120, 7, 330};
    Vec2 m = map->WorldToMinimapPosition(p);
    EXPECT_NEAR(m.x, 62, 1e-4);
    EXPECT_NEAR(m.y, 53, 1e-4);
    Vec3 back = map->MinimapToWorldPosition(m);
    EXPECT_NEAR(back.x, p.x, 1e-3);
    EXPECT_EQ(back.y, 0);
    EXPECT_NEAR(back.z, p.z, 1e-3);
}

TEST_F(Nav, TheTwoViewsToggleAndSwitchStraightToEachOther) {
    build();
    frame();
    ASSERT_EQ(map->WorkMode, Map::NavigatorMode::Navigator) << "shown at start";
    EXPECT_TRUE(map->selfObject->activeSelf());
    EXPECT_FLOAT_EQ(map->zoomValue, 1.5f);
    EXPECT_EQ(map->maskTransform->sizeDelta, Vec2(220, 220)) << "the window takes the placeholder's place";
    EXPECT_FALSE(map->navigatorPlaceholder->object().activeSelf());

    // Asking for the view that is already open closes it, so this call hides the map instead of
    // showing it again.
    map->ShowAsNavigator();
    EXPECT_EQ(map->WorkMode, Map::NavigatorMode::Hidden);
    EXPECT_FALSE(map->selfObject->activeSelf());

    map->ShowAsMap();
    EXPECT_EQ(map->WorkMode, Map::NavigatorMode::FullsizeMap);
    EXPECT_FALSE(map->isNavigator);
    EXPECT_EQ(map->maskTransform->anchorMax, Vec2(1, 1)) << "the whole screen";
    EXPECT_FLOAT_EQ(map->zoomValue, 1);

    // The wheel zooms between 1 and 3, and the map reopens at the zoom last chosen.
    input::inject::scroll({0, 50});
    // The injected scroll is read during a frame, so the zoom has to be checked after one. The 50
    // overshoots and stops at 3.
    frame();
    EXPECT_FLOAT_EQ(map->zoomValue, 3);
    // Coming from the full map, the same call opens the navigator at its own zoom of 1.5; the full
    // map's 3 is kept apart for its next opening.
    map->ShowAsNavigator();
    EXPECT_EQ(map->WorkMode, Map::NavigatorMode::Navigator);
    EXPECT_FLOAT_EQ(map->zoomValue, 1.5f);
    map->ShowAsMap();
    EXPECT_FLOAT_EQ(map->zoomValue, 3);
    input::inject::scroll({0, -500});
    frame();
    EXPECT_FLOAT_EQ(map->zoomValue, 1);
}

// Drags add up and each axis is limited on its own. At zoom 2 the picture is 200 wide, so the
// limit is 100 either way: x 500 stops at 100 while y −30 passes, then −30 − 1000 stops at −100.
TEST_F(Nav, DraggingStopsAtHalfTheScaledPicture) {
    build();
    frame();
    map->ShowAsMap();
    map->zoomValue = 2;
    map->ApplyZoom();
    map->DragMap({500, -30});
    EXPECT_EQ(map->mapContainerTransform->anchoredPosition, Vec2(100, -30));
    map->DragMap({0, -1000});
    EXPECT_EQ(map->mapContainerTransform->anchoredPosition, Vec2(100, -100));
}

TEST_F(Nav, TheCornerNavigatorTurnsTheMapAboutThePlayer) {
    build();
    frame();
    placePlayer({30, 40}, 90);
    frame();
    // The pivot is the player's map position as a fraction of the picture, (30 / 100, 40 / 100).
    // Turning the map about that pivot keeps the player in place, and the icon itself stays
    // upright.
    expectNear(map->CarUIPosition, {30, 40});
    EXPECT_NEAR(map->mapTransform->object().transform().localEulerAngles().z, 90, 1e-3);
    expectNear(map->mapTransform->pivot, {0.3f, 0.4f});
    EXPECT_EQ(map->playerIconOnMap->anchoredPosition, Vec2(50, 50)) << "the player stays in the middle";
    EXPECT_NEAR(map->playerIconOnMap->object().transform().localEulerAngles().z, 0, 1e-3);

    map->ShowAsMap();
    frame();
    // On the full map the roles swap: the picture stays level, and the icon moves to the player's
    // position and turns. A heading of 90 appears as −90 about z, which reads back as 270.
    EXPECT_NEAR(map->mapTransform->object().transform().localEulerAngles().z, 0, 1e-3);
    expectNear(map->playerIconOnMap->anchoredPosition, {30, 40});
    EXPECT_NEAR(map->playerIconOnMap->object().transform().localEulerAngles().z, 270, 1e-3);
}

TEST_F(Nav, IconsAreFoundByNameAndFarOnesSitOnTheWindowsRim) {
    build();
    map->storage.navigatorZoom = 3;
    frame();
    placePlayer({50, 50});
    // Both icons get the mapId "Station", while the object names differ, so the later calls show
    // which entry a shared name picks.
    auto icon = [&](const char* name, Vec3 at, bool keep) {
        Object& o = Object::create(name);
        o.transform().setPosition(at);
        return Ref<ObjectToDrawOnMap>(o.addWith<ObjectToDrawOnMap>([&](ObjectToDrawOnMap& d) {
            d.mapId = "Station";
            d.alwaysKeepOnMap = keep;
        }));
    };
    auto far = icon("Far", {950, 0, 500}, true);
    EXPECT_TRUE(far->isShown);
    auto twin = icon("Twin", {100, 0, 100}, false);
    frame();
    ASSERT_EQ(map->iconsAddedToMap.count(), 2);
    // r = (220 / 2 − 15) ÷ zoom 3 map pixels from the player, toward the icon.
    const float r = (110.f - 15.f) / 3.f;
    // Far lies at map (95, 50), 45 pixels from the player and beyond r, about 31.7, so it is
    // pulled in to x of about 81.7. Twin is farther than r too, but without alwaysKeepOnMap it
    // stays at its true (10, 10).
    EXPECT_NEAR(map->iconsAddedToMap[0].RectTransform->anchoredPosition.x, 50 + r, 1e-3);
    EXPECT_NEAR(map->iconsAddedToMap[0].RectTransform->anchoredPosition.y, 50, 1e-3);
    expectNear(map->iconsAddedToMap[1].RectTransform->anchoredPosition, {10, 10});

    // Two icons of one name: only the first is moved and removed.
    twin->object().transform().setPosition({300, 0, 300});
    // The name picks the entry and the object passed in only supplies the place: entry 0 was added
    // for Far, yet it takes Twin's new (300, 300) as (30, 30).
    map->UpdateMovingUIPositionnRotation("Station", twin->objectRef());
    expectNear(map->iconsAddedToMap[0].InitialUiPosition, {30, 30});
    expectNear(map->iconsAddedToMap[1].InitialUiPosition, {10, 10});
    map->RemoveObjectFromMap("Station");
    ASSERT_EQ(map->iconsAddedToMap.count(), 1);
    EXPECT_EQ(map->iconsAddedToMap[0].DrawInfo, twin);
    map->RemoveObjectFromMap("Nothing");
    EXPECT_EQ(map->iconsAddedToMap.count(), 1);

    // Switched off and on again: one icon again.
    twin->object().setActive(false);
    EXPECT_EQ(map->iconsAddedToMap.count(), 0);
    twin->object().setActive(true);
    EXPECT_EQ(map->iconsAddedToMap.count(), 1);
    EXPECT_EQ(log::errorCount(), 0);
}

// A job trigger's icon is named after its level, and keeps that one suffix however often it comes back.
TEST_F(Nav, AnIconKeepsOneSuffixAcrossEnables) {
    build();
    frame();
    Object& job = Object::create("HouseJob");
    // The suffix comes from the LevelNumber of the MissionType on the trigger's parent, so "HCOW"
    // becomes "HCOW1".
    job.add<MissionType>().LevelNumber = 1;
    Object& trigger = Object::create("Trigger", &job);
    auto icon =
        Ref<ObjectToDrawOnMap>(trigger.addWith<ObjectToDrawOnMap>([](ObjectToDrawOnMap& d) { d.mapId = "HCOW"; }));
    // Adding a suffix on each enable would make the name grow with every turn of this loop, and
    // lookups by "HCOW1" would then miss the icon.
    for (int i = 0; i < 3; ++i) {
        trigger.setActive(false);
        trigger.setActive(true);
    }
    EXPECT_EQ(icon->mapId, "HCOW1");
    ASSERT_EQ(map->iconsAddedToMap.count(), 1);
    EXPECT_EQ(map->iconsAddedToMap[0].MapObject->name, "HCOW1");
    // A name given anew by its owner takes the suffix once too.
    icon->mapId = "Other";
    trigger.setActive(false);
    trigger.setActive(true);
    EXPECT_EQ(icon->mapId, "Other1");
}

// Players' colours by actor number: 1 takes the first, and numbers past the list wrap round it.
TEST(PlayerIconColors, WrapRoundTheList) {
    // The entry is (actor − 1) modulo the list size: actor 4 gives 3 mod 3 = 0, and actor 17 gives
    // 16 mod 3 = 1. Actors 0 and −5 get the first colour, and an empty list gives white.
    const std::vector<Color> colours = {Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1)};
    const std::pair<int, int> cases[] = {{1, 0}, {3, 2}, {4, 0}, {17, 1}, {0, 0}, {-5, 0}};
    for (auto [actor, entry] : cases) EXPECT_EQ(playerIconColor(colours, actor), colours[size_t(entry)]) << actor;
    EXPECT_EQ(playerIconColor({}, 7), Color(1, 1, 1, 1));
}

// A target setter points its guide line at its target when enabled, and at a new one when told.
TEST_F(Nav, ATargetSetterPointsTheGuideLine) {
    Object& a = Object::create("A");
    a.transform().setPosition({10, 0, 0});
    Object& b = Object::create("B");
    b.transform().setPosition({0, 0, 20});
    Object& line = Object::create("Line");
    auto arrow = Ref<LineRendererArrow>(line.add<LineRendererArrow>());
    Object& setter = Object::create("Setter");
    // The setter is inactive while its component is added, so the test can see that the line stays
    // undrawn until the setter is enabled.
    setter.setActive(false);
    auto set = Ref<TargetSet>(setter.addWith<TargetSet>([&](TargetSet& t) {
        t.rendererArrow = arrow;
        t.target = a.ref();
    }));
    EXPECT_FALSE(arrow->isToDraw);
    setter.setActive(true);
    EXPECT_TRUE(arrow->isToDraw);
    EXPECT_EQ(arrow->objectToPick, a.ref());
    set->ChangeTarget(b.ref());
    EXPECT_EQ(arrow->objectToPick, b.ref());
    EXPECT_EQ(arrow->toPoint, Vec3(0, 0, 20));
    // With 3 as the first argument, this call leaves the line on B.
    set->ChangeTarget22(3, a.ref());
    EXPECT_EQ(arrow->objectToPick, b.ref());
}

TEST_F(Nav, TheFullMapScrollsToANamedIconAndNoneLeavesItStill) {
    build();
    frame();
    map->ShowAsMap();
    frame(3);
    EXPECT_EQ(map->MinimapOffset(), Vec2(0)) << "the full map shows the picture unmoved";
    Object& station = Object::create("Station");
    station.transform().setPosition({300, 0, 700});
    station.addWith<ObjectToDrawOnMap>([](ObjectToDrawOnMap& d) { d.mapId = "Fuel"; });
    frame();
    ASSERT_EQ(map->iconsAddedToMap.count(), 1);
    const Vec2 before = map->mapContainerTransform->anchoredPosition;

    // A name with no icon must not start a scroll, so the flag stays false and the container stays
    // where it was.
    map->LookForObjectinMap("Nothing");
    frame(3);
    EXPECT_FALSE(map->startResettoCustomicon);
    EXPECT_EQ(map->mapContainerTransform->anchoredPosition, before);

    // The icon at map (30, 70) comes to the centre of the 100 × 100 picture.
    map->LookForObjectinMap("Fuel");
    EXPECT_TRUE(map->startResettoCustomicon);
    frame(3);
    // The container moves by the centre minus the icon: 50 − 30 = 20 and 50 − 70 = −20.
    expectNear(map->mapContainerTransform->anchoredPosition, {20, -20});
    EXPECT_FALSE(map->startResettoCustomicon) << "the scroll ends where it arrives";
}

TEST_F(Nav, ARouteImageGivenBackIsHiddenAndHandedOutAgainFromItsOwnList) {
    Misc::GraphicsPool pool;
    Object& parent = Object::create("Lines");
    auto line = templ("Line");
    auto circle = templ("Circle");
    // The spawned object is kept rather than the pointer Get returns: entries are held by value in
    // a std::vector, and its growth would invalidate a pointer into it.
    const Ref<Object> a = pool.Get(line, parent)->spawnedObject;
    const Ref<Object> b = pool.Get(line, parent)->spawnedObject;
    const Ref<Object> c = pool.GetCircle(circle, parent)->spawnedObject;
    ASSERT_NE(a, b);
    auto entry = [](std::vector<Misc::GraphicsPool::PooledObject>& list, const Ref<Object>& o) {
        for (auto& p : list)
            if (p.spawnedObject == o) return &p;
        // The cast gives both returns the same pointer type, which the lambda needs because its
        // return type is deduced.
        return static_cast<Misc::GraphicsPool::PooledObject*>(nullptr);
    };

    // Each return call searches its own list only, so handing an image to the wrong one changes
    // nothing.
    pool.ReturnCircles(a);
    pool.Return(c);
    EXPECT_TRUE(entry(pool.pooledObjectsLines, a)->isUsed) << "a line is not given back as a circle";
    EXPECT_TRUE(entry(pool.pooledObjectsCircles, c)->isUsed) << "nor a circle as a line";

    pool.Return(a);
    pool.ReturnCircles(c);
    for (auto [list, o] : {std::pair{&pool.pooledObjectsLines, a}, std::pair{&pool.pooledObjectsCircles, c}}) {
        auto* p = entry(*list, o);
        EXPECT_FALSE(p->isUsed);
        EXPECT_EQ(p->canvasGroup->alpha, 0);
    }
    EXPECT_TRUE(entry(pool.pooledObjectsLines, b)->isUsed);
    EXPECT_EQ(entry(pool.pooledObjectsLines, b)->canvasGroup->alpha, 1);

    auto* again = pool.Get(line, parent);
    EXPECT_EQ(again->spawnedObject, a) << "the freed image is reused, not a new one made";
    EXPECT_EQ(again->canvasGroup->alpha, 1);
    EXPECT_EQ(pool.GetCircle(circle, parent)->spawnedObject, c);
    // The sizes still match the first three requests, so both later ones were met from freed
    // entries.
    EXPECT_EQ(pool.pooledObjectsLines.size(), 2u);
    EXPECT_EQ(pool.pooledObjectsCircles.size(), 1u);
}

// The full-map screen's marker, set over a place on the map, routes there and goes back under the given parent;
// a tapped icon's own world place routes the hub's navigator.
TEST_F(Nav, TheMarkerRoutesToTheMapPointUnderItAndAnIconToItsPlace) {
    build();
    frame();
    Object& hubObject = Object::create("Hub");
    hubObject.setActive(false);
    auto& gm = hubObject.add<GameManager>();
    // The hub stays inactive, so its navigator and the shared instance are set by hand;
    // newBuildRoute routes through them.
    gm.navigator = nav;
    GameManager::instance = Ref<GameManager>(gm);
    Object& fullMap = ui::node("FullMapScreen", *map->object().parent());
    ui::rectOf(fullMap).stretch();
    Object& marker = element("Marker", fullMap, {20, 20});
    ui::rectOf(marker).pivot = {0.5f, 0.5f};
    Object& cancel = element("Cancel", fullMap);
    cancel.setActive(false);
    Object& icons = element("Icons", fullMap);
    auto& screen = fullMap.addWith<minimapOpen>([&](minimapOpen& m) {
        m.image = marker.ref();
        m.Cancelroutebtn = cancel.ref();
        m.openWorldIcons = icons.ref();
    });
    map->ShowAsMap();
    Object& station = Object::create("Station");
    station.transform().setPosition({300, 0, 700});
    station.addWith<ObjectToDrawOnMap>([](ObjectToDrawOnMap& d) { d.mapId = "Fuel"; });
    frame(3);
    ASSERT_EQ(map->iconsAddedToMap.count(), 1);
    auto& pin = *map->iconsAddedToMap[0].RectTransform;
    // Set the marker over the icon, which stands at map (30, 70) somewhere on the screen.
    auto& m = ui::rectOf(marker);
    // The gap is measured on the screen, and dividing by the marker's computed scale turns it into
    // the units of anchoredPosition. The assert below confirms the overlap before any route
    // depends on it.
    m.anchoredPosition += (pin.screenRect().center() - m.screenRect().center()) / m.computedScale();
    frame();
    ASSERT_LT(glm::length(pin.screenRect().center() - m.screenRect().center()), 0.01f);

    // A value other than zero is set first, so the zero found later shows that BuildRoute reset
    // the timer.
    nav->timerToNextCheck = 5;
    screen.BuildRoute(icons.ref());
    EXPECT_TRUE(nav->hasTarget);
    // The target is worked out from the marker's screen position, hence the tolerance: half a
    // world unit is 0.05 of a map pixel.
    EXPECT_NEAR(nav->targetPoint.x, 300, 0.5f);
    EXPECT_NEAR(nav->targetPoint.z, 700, 0.5f);
    expectNear(nav->targetUIPoint, map->WorldToMinimapPosition(nav->targetPoint));
    EXPECT_EQ(nav->timerToNextCheck, 0) << "routed at the next check";
    EXPECT_EQ(marker.parent(), icons.ref());
    EXPECT_TRUE(cancel.activeSelf());
    EXPECT_FALSE(icons.activeSelf());
    EXPECT_TRUE(screen.startTracking);

    Object& far = Object::create("Far");
    far.transform().setPosition({820, 0, 140});
    screen.newBuildRoute(far.ref());
    // Here the object's own world position is used with no trip through the screen, so the match
    // is exact; on the map it is (820 / 10, 140 / 10).
    EXPECT_EQ(nav->targetPoint, Vec3(820, 0, 140));
    expectNear(nav->targetUIPoint, {82, 14});
    screen.newBuildRoute(Ref<Object>());
    EXPECT_EQ(nav->targetPoint, Vec3(820, 0, 140)) << "no icon, no new route";
    EXPECT_EQ(log::errorCount(), 0) << log::lastError();
}

}  // namespace nav_test
