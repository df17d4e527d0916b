// The small components that feed the hub's guidance from level and job scenes: route waypoint triggers,
// the direction and stop arrows, the minimap and routing switches, and the job icons kept turned to the player.
#include "LevelsFixture.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Ui.h"
#include "game/navigation/DirectionArrows.h"
#include "game/navigation/MapReAdjust.h"
#include "game/navigation/Navigator.h"
#include "game/navigation/RegisterArrow.h"
#include "game/navigation/RemoveMinimap.h"
#include "game/navigation/TrackPlayer.h"
#include "game/navigation/navPosTrigger.h"
#include "game/navigation/removeNavigation.h"
#include "game/openworld/NavDestinations.h"
#include "game/openworld/OpenWorldMissionsSelector.h"

namespace levels_test {
namespace {

using Tormund::Wayline::Navigator;

TEST_F(Levels, AWaypointTriggerEnteredByThePlayerMovesTheRouteToTheNextPoint) {
    GameManager& gm = makeHub();
    Object& route = Object::create("Route");
    // The route stays inactive until its points are listed, so activation finds a complete list.
    // The trigger is given no reference to it and has to reach it through shared state.
    route.setActive(false);
    auto& list = route.add<NavDestinations>();
    for (int i = 0; i < 3; ++i) list.DestinationPos.push_back(panel("Waypoint" + std::to_string(i)));
    route.setActive(true);
    Object& t = Object::create("WaypointTrigger");
    t.add<BoxCollider>().isTrigger = true;
    auto& trigger = t.add<navPosTrigger>();

    // The handler is called directly with visitors of different tags. Neither traffic nor the
    // character on foot may use up a waypoint, or the player would skip one.
    trigger.onTriggerEnter(visitor("Traffic"));
    trigger.onTriggerEnter(visitor("character"));
    EXPECT_FALSE(gm.tempDestination) << "only the player's vehicle moves the route on";
    trigger.onTriggerEnter(visitor("Player"));
    EXPECT_EQ(gm.tempDestination, list.DestinationPos[0]);
    EXPECT_TRUE(list.DestinationPos[0]->activeSelf());
    // The same trigger is entered again: it does not stand for a fixed point but asks for
    // whichever comes next, so the second entry moves from point 0 to point 1.
    trigger.onTriggerEnter(visitor("Player"));
    EXPECT_EQ(gm.tempDestination, list.DestinationPos[1]);
    EXPECT_TRUE(list.DestinationPos[1]->activeSelf());
    EXPECT_FALSE(list.DestinationPos[0]->activeSelf()) << "the point passed is hidden";
    EXPECT_FALSE(list.DestinationPos[2]->activeSelf());
    EXPECT_EQ(log::errorCount(), 0);
}

TEST_F(Levels, ArrowsRegisterWithTheHubIntoFreeSlotsAndOverflowSafely) {
    GameManager& gm = makeHub();
    Ref<Object> dir = panel("DirectionArrows");
    // The component is added while its object is hidden, so registering with the hub happens when
    // the object is shown.
    dir->add<DirectionArrows>();
    dir->setActive(true);
    EXPECT_EQ(gm.directionArrows, dir);

    // Two empty entries fix the number of slots. Arrows are written into existing entries and
    // never extend the list.
    for (int i = 0; i < 2; ++i) gm.StopArrows.push_back(Ref<Object>{});
    std::vector<Ref<Object>> arrows;
    for (int i = 0; i < 3; ++i) {
        arrows.push_back(panel("StopArrow" + std::to_string(i)));
        arrows.back()->add<RegisterArrow>();
    }
    // Slots go by the order of showing: the first arrow shown takes slot 0 and the second slot 1,
    // which leaves the counter at 2.
    arrows[0]->setActive(true);
    arrows[1]->setActive(true);
    EXPECT_EQ(gm.StopArrows[0], arrows[0]);
    EXPECT_EQ(gm.StopArrows[1], arrows[1]);
    EXPECT_EQ(gm.ArrowsCounter, 2);
    // The counter now equals the number of slots, so index 2 would lie outside the list. The third
    // arrow is dropped and both earlier entries stay.
    arrows[2]->setActive(true);
    EXPECT_EQ(gm.StopArrows.count(), 2) << "an arrow past the slots is not written beyond them";
    EXPECT_EQ(gm.StopArrows[1], arrows[1]);
    // Hiding an arrow starts the count again: the next one shown takes the first slot.
    arrows[0]->setActive(false);
    // Hiding a single arrow resets the counter to 0, even though the second arrow is still shown
    // and still listed.
    EXPECT_EQ(gm.ArrowsCounter, 0);
    arrows[0]->setActive(true);
    EXPECT_EQ(gm.StopArrows[0], arrows[0]);
    EXPECT_EQ(gm.ArrowsCounter, 1);
    EXPECT_EQ(log::errorCount(), 0);
}

TEST_F(Levels, ShowingTheSwitchesHidesTheMinimapAndEndsRoutingAtOnceOrLater) {
    GameManager& gm = makeHub();
    Object& n = Object::create("Navigator");
    gm.navigator = Ref<Navigator>(&n.add<Navigator>());
    gm.navigator->hasTarget = true;

    Ref<Object> hider = panel("MinimapOff");
    hider->add<RemoveMinimap>();
    hider->setActive(true);
    // Checks at 0.4 and 0.6 seconds bracket the half-second delay without depending on the exact
    // frame.
    seconds(0.4f);
    EXPECT_TRUE(gm.Minimap->activeSelf());
    seconds(0.2f);
    EXPECT_FALSE(gm.Minimap->activeSelf()) << "hidden half a second after the switch shows";

    struct Case {
        const char* name;
        bool stop, delay;
        int after;
        float stillOnAt;  ///< seconds after showing at which routing still runs; < 0: ended at once
        bool endsAtAll;
    };
    // The first case has delay off, so its 5 seconds must be ignored. The second is checked at 1.9
    // and then 2.1 seconds, either side of its 2. In the last two StopNavigation is false, so
    // routing goes on whatever the delay.
    for (Case c :
         {Case{"at once", true, false, 5, -1, true}, Case{"two seconds on", true, true, 2, 1.9f, true},
          Case{"not stopping", false, true, 0, 3, false}, Case{"not stopping now", false, false, 0, 3, false}}) {
        SCOPED_TRACE(c.name);
        // An earlier case may have ended the routing, so it is turned on again before each one.
        gm.navigator->hasTarget = true;
        Ref<Object> o = panel(std::string("RouteOff ") + c.name);
        // The fields are filled in while the panel is hidden, because the component acts on them
        // once it is shown.
        o->addWith<removeNavigation>([&](removeNavigation& r) {
            r.StopNavigation = c.stop;
            r.delay = c.delay;
            r.DelayAfter = c.after;
        });
        o->setActive(true);
        if (c.stillOnAt < 0) {
            EXPECT_FALSE(gm.navigator->hasTarget);
            continue;
        }
        seconds(c.stillOnAt);
        EXPECT_TRUE(gm.navigator->hasTarget);
        seconds(0.2f);
        EXPECT_EQ(gm.navigator->hasTarget, !c.endsAtAll);
    }
    EXPECT_EQ(log::errorCount(), 0);
}

TEST_F(Levels, AJobIconHidesItsCubeAndJoinsTheIconsKeptTurnedToThePlayer) {
    makeHub();
    Object& s = Object::create("Selector");
    auto& selector = s.add<OpenWorldMissionsSelector>();
    Ref<Object> cube = panel("Cube", true), icon = panel("Icon", true);
    Object& t = Object::create("JobTrigger");
    t.addWith<TrackPlayer>([&](TrackPlayer& p) {
        p.Cube = cube;
        p.Icon = icon;
    });
    runtime::frame(0.02f);
    EXPECT_FALSE(cube->activeSelf());
    // A fatal check, since the next line reads element 0 and must not do so on an empty list.
    ASSERT_EQ(selector.TrackingPlayerIcons.count(), 1);
    EXPECT_EQ(selector.TrackingPlayerIcons[0], icon);
    runtime::frame(0.02f);
    EXPECT_EQ(selector.TrackingPlayerIcons.count(), 1) << "once, on its first frame";
    EXPECT_EQ(log::errorCount(), 0);
}

TEST_F(Levels, TheMapButtonCentresThePanelOnThePlayersIconAMomentLater) {
    Object& canvas = Object::create("Canvas");
    canvas.add<Canvas>();
    Object& panelObj = ui::node("MapPanel", canvas);
    // The panel starts away from the origin, at (10, 20), so the test can tell a shift by the
    // offset from a move to the offset.
    ui::rectOf(panelObj).setAnchor({0.5f, 0.5f}, {800, 600}, {10, 20});
    Object& icon = ui::node("PlayerIcon", panelObj);
    ui::rectOf(icon).anchoredPosition = {100, 50};
    auto& m = Object::create("Recentre").addWith<MapReAdjust>([&](MapReAdjust& r) {
        r.mapPanel = panelObj.ref();
        r.playerIcon = icon.ref();
    });
    m.CenterPlayerIcon();
    // The checks at 0.1 and 0.3 seconds lie on either side of the 0.2-second delay.
    seconds(0.1f);
    EXPECT_EQ(ui::rectOf(panelObj).anchoredPosition, Vec2(10, 20)) << "not before 0.2 s";
    seconds(0.2f);
    EXPECT_EQ(m.playerIconPos, Vec3(100, 50, 0));
    // The offset is half the panel's size minus the icon's position: 800 / 2 - 100 = 300 across
    // and 600 / 2 - 50 = 250 up. It is added to the panel's own position, giving (310, 270).
    EXPECT_EQ(m.offset, Vec3(400 - 100, 300 - 50, 0));
    EXPECT_EQ(ui::rectOf(panelObj).anchoredPosition, Vec2(10 + 300, 20 + 250));

    // Without its panel or icon it does nothing.
    auto& bare = Object::create("RecentreBare").add<MapReAdjust>();
    bare.CenterPlayerIcon();
    seconds(0.3f);
    EXPECT_EQ(bare.offset, Vec3(0));
    EXPECT_EQ(log::errorCount(), 0);
}

TEST_F(Levels, TheHubsAssignSetsTheRouteAfreshToItsTarget) {
    GameManager& gm = makeHub();
    gm.assign();  // no navigator: nothing happens
    Object& n = Object::create("Navigator");
    gm.navigator = Ref<Navigator>(&n.add<Navigator>());
    // A route is set up first, so that the next call has something to stop while dest is still
    // empty.
    gm.navigator->SetTargetPoint({1, 0, 1});
    gm.assign();
    EXPECT_FALSE(gm.navigator->hasTarget) << "no target: the old route is stopped";
    gm.dest = panel("Dest", true);
    gm.dest->transform().setPosition({40, 0, -12});
    gm.assign();
    EXPECT_TRUE(gm.navigator->hasTarget);
    // The target is taken from the position of dest at the time of the call, so a destination that
    // moves later needs another assign().
    EXPECT_EQ(gm.navigator->targetPoint, Vec3(40, 0, -12));
    EXPECT_EQ(log::errorCount(), 0);
}

}  // namespace
}  // namespace levels_test
