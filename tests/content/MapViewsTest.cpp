#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "GraphChecks.h"
#include "content/models/vehicles/Car.h"
#include "content/models/vehicles/VehicleAssembly.h"
#include "content/screens/GameplayHud.h"
#include "content/screens/MapViews.h"
#include "content/world/District.h"
#include "content/world/MapPicture.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/App.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/OffscreenFixture.h"
#include "engine/render/Quality.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/Ui.h"
#include "game/levels/GameManager.h"
#include "game/navigation/Map.h"
#include "game/navigation/Navigator.h"
#include "game/navigation/NavigatorCrossRoadPoint.h"
#include "game/navigation/NavigatorPlayer.h"

using namespace hy;
using namespace hy::models;
using Tormund::Wayline::Map;
using Tormund::Wayline::Navigator;
using Tormund::Wayline::NavigatorPlayer;

namespace {

float flatDistance(Vec3 a, Vec3 b) { return glm::length(Vec2{a.x - b.x, a.z - b.z}); }

/// Downtown with the gameplay HUD and the map views on a hub whose own start-up never runs, and a car
/// at the kerbside start that the map follows.
struct MapViews : testsupport::OffscreenTest<1280, 720> {
    world::District d = world::downtown();
    Ref<GameManager> hub;
    Ref<Object> car;
    Ref<Camera> cam;

    void SetUp() override {
        log::resetErrorCount();
        input::reset();
        screen::driver::setWindowSize(1280, 720);
        ui::install();
        quality::setLevel(2);
        scenes::add("MapViews", 0, [](SceneBuild&) {});
        scenes::load("MapViews");
        frame();
        Object& root = Object::create("Gameplay");
        hub = Ref<GameManager>(root.addWith<GameManager>([](GameManager& g) { g.setEnabled(false); }));
        GameManager::instance = hub;
        content::buildGameplayHud(*hub, root);
        Object& world = Object::create("World", &root);
        content::buildMapViews(*hub, *hub->MainCanvas, world, d);

        auto model = makeCar();
        Object& c = assembleVehicle(model);
        const world::Site* start = d.site(world::siteName::CarStart);
        c.transform().setPose(start->position, euler(0, start->yaw, 0));
        auto& np = c.add<NavigatorPlayer>();
        car = c.ref();
        hub->Player = car;
        hub->Minimap->setActive(true);
        hub->MinimapSmallMask->setActive(true);
        hub->Minimap->get<Map>()->SetNavigatorPlayer(Ref<NavigatorPlayer>(&np));
        frame();
    }
    void TearDown() override {
        ui::uninstall();
        runtime::shutdown();
        renderSettings() = RenderSettings{};
        input::reset();
        time::setTimeScale(1);
    }
    static void frame(int n = 1) {
        for (int i = 0; i < n; ++i) runtime::frame(1.f / 60.f);
    }
    static void seconds(float s) { frame(int(std::lround(s * 60))); }
    Map& map() { return *hub->Minimap->get<Map>(); }
    Navigator& nav() { return *hub->navigator; }
    content::RouteRibbon& ribbon() { return *Object::findOfType<content::RouteRibbon>(); }
    void tap(const Ref<Object>& o) {
        Vec2 p = ui::rectOf(*o).screenRect().center();
        input::inject::pointerDown(0, p);
        frame();
        input::inject::pointerUp(0, p);
        frame();
    }
    void routeTo(const char* siteName) { routeTo(d.site(siteName)->position); }
    void routeTo(Vec3 target) {
        nav().SetTargetPoint(target);
        nav().timerToNextCheck = 0;
        frame(3);
    }
    void chaseCamera() {
        if (!cam) {
            cam = Ref<Camera>(testsupport::sunAndCamera());
            cam->farClipPlane = 330;
        }
        Vec3 fwd = car->transform().forward();
        cam->object().transform().setPosition(car->transform().position() - fwd * 9.f + Vec3(0, 4, 0));
        cam->object().transform().lookAt(car->transform().position() + fwd * 12.f);
    }
    void shot(const std::string& name) {
        if (!app) return;
        std::string path = testsupport::outDir() + "/haulyard-map-" + name + ".png";
        EXPECT_TRUE(app->screenshot(path)) << path;
    }
};

/// Where the segment a-b on the ground crosses the outline of the polygon `poly`.
std::vector<Vec2> crossings(const std::vector<Vec2>& poly, Vec2 a, Vec2 b) {
    auto cross = [](Vec2 u, Vec2 v) { return u.x * v.y - u.y * v.x; };
    std::vector<Vec2> out;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        Vec2 p = poly[j], r = poly[i] - poly[j], q = b - a;
        float den = cross(r, q);
        if (std::fabs(den) < 1e-9f) continue;
        float t = cross(a - p, q) / den, u = cross(a - p, r) / den;
        if (t >= 0 && t <= 1 && u >= 0 && u <= 1) out.push_back(p + r * t);
    }
    return out;
}

/// Whether the segment a-b on the ground enters the polygon `poly`.
bool entersPolygon(const std::vector<Vec2>& poly, Vec2 a, Vec2 b) {
    for (int k = 0; k <= 8; ++k)
        if (content::insideOutline(poly, a + (b - a) * (float(k) / 8))) return true;
    return !crossings(poly, a, b).empty();
}

}  // namespace

// One road network gives the graph and the picture: every graph point lies on a road of the picture, and
// every link runs both ways.
TEST_F(MapViews, TheGraphAndThePictureComeFromTheSameRoads) {
    const auto graph = d.roads.crossroadGraph();
    ASSERT_EQ(nav().navigatorPoints.count(), int(graph.size()));
    const world::MapFrame f = world::mapFrameOf(d, 3);
    auto picture = map().levelMapSettings.mapSprite;
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), f.width);
    // Drawing the map frees its pixels, so they are read from the same picture painted again.
    auto painted = world::drawMapPicture(d, f);
    for (int i = 0; i < nav().navigatorPoints.count(); ++i) {
        auto& p = nav().navigatorPoints[size_t(i)];
        ASSERT_EQ(p->ID, i);
        Vec2 at = p->anchoredPosition;
        Color c = painted->getPixel(int(at.x), int(at.y));
        // Asphalt and its markings are blue-grey; ground, pavement and most lots are warmer.
        EXPECT_GE(c.b, c.r) << "point " << i << " at " << at.x << ", " << at.y;
        for (auto& n : p->connectedPoints) {
            bool back = false;
            for (auto& m : n->connectedPoints) back = back || m == p;
            EXPECT_TRUE(back) << i << " to " << n->ID;
        }
        EXPECT_EQ(p->Distances.count(), p->connectedPoints.count());
    }
    // World to map and back lands on the same ground point.
    Vec3 w{-127, 0, 50};
    Vec3 back = map().MinimapToWorldPosition(map().WorldToMinimapPosition(w));
    EXPECT_NEAR(back.x, w.x, 1e-2);
    EXPECT_NEAR(back.z, w.z, 1e-2);
}

TEST_F(MapViews, TheRouteFollowsTheRoadsFromTheCarAndUpdatesAsItDrives) {
    routeTo(world::siteName::DeliveryBay);
    ASSERT_FALSE(nav().drawnLines.empty()) << "the minimap shows the route";
    const auto& line = ribbon().line();
    ASSERT_GE(line.size(), 3u);
    const Vec3 target = d.site(world::siteName::DeliveryBay)->position;
    EXPECT_LT(flatDistance(line.front(), car->transform().position()), 5);
    EXPECT_LT(flatDistance(line.back(), target), 0.1f);
    // Between its ends the ribbon keeps to the roads (the last stretch runs into the yard).
    for (size_t i = 1; i + 4 < line.size(); ++i) EXPECT_LT(graphcheck::toRoad(d.roads, line[i]), 6) << i;
    float before = 0;
    for (size_t i = 1; i < line.size(); ++i) before += glm::length(line[i] - line[i - 1]);

    // Further along the street, the route starts there and is shorter.
    car->transform().setPosition({-100, 0, -101.75f});
    car->transform().setRotation(euler(0, 270, 0));
    seconds(0.6f);
    float after = 0;
    for (size_t i = 1; i < ribbon().line().size(); ++i)
        after += glm::length(ribbon().line()[i] - ribbon().line()[i - 1]);
    EXPECT_LT(flatDistance(ribbon().line().front(), car->transform().position()), 5);
    EXPECT_LT(after, before - 40);

    // Routing stopped: nothing on the road, the beacon gone.
    nav().StopNavigation();
    frame();
    EXPECT_TRUE(ribbon().line().empty());
    EXPECT_FALSE(hub->object().findDeep("Beam")->activeSelf());
    EXPECT_EQ(log::errorCount(), 0);
}

// A yard off the town's roads shows on the picture what stands in it, as the lots do: the refinery's lanes and
// pipe racks run across its concrete and each of its tanks is a pale disc, where the pad was one grey.
TEST(MapPicture, TheRefineryYardShowsItsLanesAndTanks) {
    const world::District city = world::city();
    const world::Pad* pad = nullptr;
    for (auto& p : city.pads)
        if (p.name == "Refinery") pad = &p;
    ASSERT_TRUE(pad);
    world::MapFrame f;
    f.pixelsPerMetre = 2;
    f.origin = Vec2{pad->position.x, pad->position.z} - pad->size * 0.5f;
    f.width = int(pad->size.x * f.pixelsPerMetre);
    f.height = int(pad->size.y * f.pixelsPerMetre);
    f.extent = pad->size;
    auto picture = world::drawMapPicture(city, f);
    const Color concrete = picture->getPixel(4, 4);
    auto bare = [&](Color c) {
        return glm::length(Vec3(c.r, c.g, c.b) - Vec3(concrete.r, concrete.g, concrete.b)) < 0.02f;
    };
    int bareCount = 0;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) bareCount += bare(picture->getPixel(x, y));
    EXPECT_LT(bareCount, f.width * f.height * 4 / 5) << "at least a fifth of the yard shows what stands in it";
    const auto marks = world::padMarks(city);
    int tanks = 0, lanes = 0;
    for (const world::PadMark& m : marks) {
        const Vec2 at = f.toMap((m.from + m.to) * 0.5f);
        const Color c = picture->getPixel(int(at.x), int(at.y));
        EXPECT_FALSE(bare(c)) << "mark at " << at.x << ", " << at.y;
        if (m.kind == world::PadMark::Kind::Tank) {
            ++tanks;
            EXPECT_GT(c.r + c.g + c.b, concrete.r + concrete.g + concrete.b) << "a tank is paler than the concrete";
        }
        lanes += m.kind == world::PadMark::Kind::Lane;
    }
    EXPECT_GE(tanks, 8);
    EXPECT_GE(lanes, 4);
}

/// The same on the whole map, countryside included.
struct WholeMapViews : MapViews {
    WholeMapViews() { d = world::city(); }
};

// From every named site to every other the navigator finds a route over linked points, from beside the
// car to the point nearest the site, not much longer than the fewest points there are between them.
TEST_F(WholeMapViews, RoutesRunBetweenEveryPairOfNamedSites) {
    const auto graph = d.roads.crossroadGraph();
    auto fewest = [&](int from, int to) {
        std::vector<int> hops(graph.size(), -1);
        std::vector<int> open{from};
        hops[size_t(from)] = 0;
        for (size_t k = 0; k < open.size(); ++k)
            for (int n : graph[size_t(open[k])].neighbours)
                if (hops[size_t(n)] < 0) hops[size_t(n)] = hops[size_t(open[k])] + 1, open.push_back(n);
        return hops[size_t(to)];
    };
    auto nearest = [&](Vec3 p) {
        float best = 1e9f;
        for (const auto& g : graph) best = std::min(best, flatDistance(g.position, p));
        return best;
    };
    int pairs = 0;
    for (const auto& from : d.sites)
        for (const auto& to : d.sites) {
            if (&from == &to) continue;
            SCOPED_TRACE(from.name + " to " + to.name);
            car->transform().setPose(from.position, euler(0, from.yaw, 0));
            routeTo(to.name.c_str());
            ASSERT_TRUE(nav().currentPath);
            const auto& ids = nav().currentPath->pathPointsIds;
            ASSERT_FALSE(ids.empty());
            ASSERT_TRUE(nav().nearestToTargetPoint);
            EXPECT_EQ(ids.back(), nav().nearestToTargetPoint->ID) << "a route to this site, not the last one";
            // (Deep in a yard the nearest point is the one at its gate.)
            EXPECT_LT(flatDistance(graph[size_t(ids.front())].position, from.position), nearest(from.position) + 45);
            EXPECT_LT(flatDistance(graph[size_t(ids.back())].position, to.position), nearest(to.position) + 1);
            for (size_t i = 0; i + 1 < ids.size(); ++i) {
                const auto& nb = graph[size_t(ids[i])].neighbours;
                EXPECT_NE(std::find(nb.begin(), nb.end(), ids[i + 1]), nb.end()) << "a jump at " << i;
            }
            const int best = fewest(ids.front(), ids.back());
            EXPECT_LE(int(ids.size()) - 1, best + best / 4 + 2);
            ++pairs;
        }
    EXPECT_EQ(pairs, int(d.sites.size() * (d.sites.size() - 1)));
    EXPECT_EQ(log::errorCount(), 0);
}

// A route to a site inside a yard ends on the yard's own road, in from its gate, whichever side it comes
// from: not on a road beside the yard's fence.
TEST_F(WholeMapViews, RoutesIntoYardsEndInsideTheirGates) {
    struct Row {
        const char* site;
        Vec3 gate;
    };
    const Row rows[] = {{world::siteName::GarbageTip, {300, 0, 0}},
                        {world::siteName::TowYard, {390, 0, -50}},
                        {world::siteName::MachineYard, {390, 0, 95}}};
    const auto graph = d.roads.crossroadGraph();
    for (const Row& r : rows)
        for (const char* from : {world::siteName::RepairYard, world::siteName::DockQuay}) {
            SCOPED_TRACE(std::string(from) + " to " + r.site);
            const world::Site* start = d.site(from);
            const world::Site* to = d.site(r.site);
            ASSERT_TRUE(start && to);
            car->transform().setPose(start->position, euler(0, start->yaw, 0));
            routeTo(r.site);
            ASSERT_TRUE(nav().currentPath);
            const auto& ids = nav().currentPath->pathPointsIds;
            ASSERT_FALSE(ids.empty());
            const Vec3 last = graph[size_t(ids.back())].position;
            EXPECT_LT(flatDistance(last, r.gate), flatDistance(to->position, r.gate));
            EXPECT_LT(flatDistance(last, to->position), 45);
        }
}

TEST_F(MapViews, TheDestinationShowsInTheWorldAndOnTheMap) {
    routeTo(world::siteName::DepotGate);
    auto beam = hub->object().findDeep("Beam");
    ASSERT_TRUE(beam && beam->activeInHierarchy());
    EXPECT_LT(flatDistance(beam->transform().position(), d.site(world::siteName::DepotGate)->position), 0.01f);
    seconds(0.2f);
    bool onMap = false;
    for (auto& i : map().iconsAddedToMap) onMap = onMap || (i.MapObject && i.MapObject->name == "Destination");
    EXPECT_TRUE(onMap);
}

// Tapping the corner map opens the full map and slows the world; its close button brings both back, and
// closing before the slow motion begins leaves the world at normal speed.
TEST_F(MapViews, TheFullMapOpensFromTheCornerAndClosesWithoutLeavingTheWorldSlow) {
    routeTo(world::siteName::DeliveryBay);
    tap(hub->MinimapSmallMask);
    EXPECT_EQ(map().WorkMode, Map::NavigatorMode::FullsizeMap);
    auto close = hub->Minimap->findDeep("CloseMap");
    ASSERT_TRUE(close);
    frame();
    EXPECT_TRUE(ui::isTappable(*close));
    seconds(0.6f);
    EXPECT_FLOAT_EQ(time::timeScale(), 0.2f);
    tap(close);
    EXPECT_EQ(map().WorkMode, Map::NavigatorMode::Navigator);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(time::timeScale(), 1);

    tap(hub->MinimapSmallMask);
    seconds(0.1f);
    tap(close);
    seconds(1);
    EXPECT_FLOAT_EQ(time::timeScale(), 1) << "closed within half a second";
    EXPECT_EQ(log::errorCount(), 0);
}

// M, the corner window's key, opens the full map and leaves it open, and Escape, its close button's, closes it,
// as M again does: each press of M works the one control on top, so that it opens the map once, as the tap does,
// where a second handler of the same key shut it again at once.
TEST_F(MapViews, TheMapKeyOpensTheFullMapAndEscapeOrTheMapKeyClosesIt) {
    routeTo(world::siteName::DeliveryBay);
    auto press = [](input::Key k) {
        input::inject::keyDown(k);
        frame();
        input::inject::keyUp(k);
        frame();
    };
    for (input::Key shut : {input::Key::Escape, input::Key::M}) {
        press(input::Key::M);
        seconds(0.2f);
        EXPECT_EQ(map().WorkMode, Map::NavigatorMode::FullsizeMap);
        EXPECT_TRUE(hub->Minimap->activeInHierarchy());
        press(shut);
        seconds(0.2f);
        EXPECT_EQ(map().WorkMode, Map::NavigatorMode::Navigator) << int(shut);
        EXPECT_TRUE(hub->MinimapSmallMask->activeInHierarchy());
    }
    EXPECT_EQ(log::errorCount(), 0);
}

// Every named site has a pin on the map; a tap on one on the full map routes there.
TEST_F(MapViews, ATapOnAPlacesPinRoutesThere) {
    auto picture = hub->Minimap->findDeep("Picture");
    ASSERT_TRUE(picture);
    for (const auto& s : d.sites) EXPECT_TRUE(picture->findChild(s.name)) << s.name;
    tap(hub->MinimapSmallMask);
    seconds(0.3f);
    const world::Site* bay = d.site(world::siteName::DeliveryBay);
    auto pin = picture->findChild(bay->name);
    ASSERT_TRUE(pin);
    // Bring the pin into view: drag the map by the way from the pin to the screen's middle.
    Vec2 mid{640, 360};
    Vec2 at = ui::rectOf(*pin).screenRect().center();
    input::inject::pointerDown(0, mid);
    frame();
    for (int i = 1; i <= 10; ++i) {
        input::inject::pointerMove(0, mid + (mid - at) * (float(i) / 10));
        frame();
    }
    input::inject::pointerUp(0, mid + (mid - at));
    frame();
    ASSERT_TRUE(ui::isTappable(*pin));
    tap(pin);
    ASSERT_TRUE(nav().hasTarget);
    EXPECT_LT(flatDistance(nav().targetPoint, bay->position), 1.f);
    seconds(0.2f);
    ASSERT_TRUE(nav().currentPath);
    EXPECT_EQ(nav().currentPath->pathPointsIds.back(), nav().nearestToTargetPoint->ID);
    EXPECT_EQ(log::errorCount(), 0);
}

TEST_F(MapViews, Pictures) {
    if (!app) GTEST_SKIP() << "no OpenGL ES 3 context here";
    world::buildDistrict(d);
    car->transform().setPose({-60, 0, -98.25f}, euler(0, 270, 0));
    routeTo(world::siteName::DeliveryBay);
    chaseCamera();
    seconds(0.6f);
    shot("chase");
    car->transform().setPosition({-158.25f, 0, -30});
    car->transform().setRotation(euler(0, 0, 0));
    seconds(0.6f);
    chaseCamera();
    frame();
    shot("turn");
    tap(hub->MinimapSmallMask);
    seconds(0.2f);
    shot("full");
    EXPECT_EQ(log::errorCount(), 0);
}

/// The whole map, for the quicker tests.
using CityMapViews = WholeMapViews;

// From every named place off the roads where levels start (yards, bays, depots, pads), facing every way, the
// route drawn on the road leaves by the place's way out: it starts at the vehicle, crosses the edge of the place
// only at its driveway and never enters another plot (a building site, a depot, a block of houses, a yard),
// where it ran from the repair garage's yard straight through its fence and over the pavement to High Street.
TEST_F(CityMapViews, FromEveryYardTheRouteLeavesByItsWayOut) {
    const content::PlotExits plots = content::plotExits(d);
    physics::install();
    world::buildDistrict(d);
    frame();
    const std::string levelStarts[] = {
        world::siteName::RepairYard,   world::siteName::FuelYard,    world::siteName::GarbageDepot,
        world::siteName::GarbageTip,   world::siteName::DeliveryBay, world::siteName::DepotTractor,
        world::siteName::DepotTrailer, world::siteName::TowYard,     world::siteName::HouseSite,
        world::siteName::Hospital,     world::siteName::CarTerminal, world::siteName::MachineYard,
        world::siteName::WarehouseBay};
    int yards = 0, starts = 0;
    for (const world::Site& site : d.sites) {
        auto exit = plots.exitFor(site.position);
        if (!exit) continue;
        // The plots that hold the start, which the route may cross on its way out.
        std::vector<const content::PlotExits::Plot*> own;
        for (auto& p : plots.plots)
            if (entersPolygon(p.outline, {site.position.x, site.position.z}, {site.position.x, site.position.z}))
                own.push_back(&p);
        // A goal on East Road, or on West Road from the east of the town.
        const Vec3 target = site.position.x < 100 ? Vec3{160, 0, 20} : Vec3{-160, 0, 20};
        const bool levelStart =
            std::find(std::begin(levelStarts), std::end(levelStarts), site.name) != std::end(levelStarts);
        for (float turn : {0.f, 90.f, 180.f, 270.f}) {
            car->transform().setPose(site.position + Vec3(0, 0.5f, 0), euler(0, site.yaw + turn, 0));
            frame();
            routeTo(target);
            const auto& line = ribbon().line();
            const std::string at = site.name + " facing " + std::to_string(int(site.yaw + turn));
            ASSERT_GE(line.size(), 3u) << at;
            EXPECT_LT(flatDistance(line.front(), site.position), 1.f) << at;
            // Out by the way out: the line passes the driveway's end.
            EXPECT_LT(graphcheck::toPolyline(line, *exit), 3.f) << at;
            // From where levels start, nothing built stands across the way out: a ray along it at bumper and cab
            // height meets nothing.
            for (size_t i = 1; levelStart && i < line.size() &&
                               graphcheck::toPolyline({line.begin(), line.begin() + long(i)}, *exit) > 3.f;
                 ++i) {
                Vec3 a = line[i - 1], b = line[i];
                const float l = flatDistance(a, b);
                if (l < 1e-3f) continue;
                for (float h : {0.6f, 1.8f}) {
                    RaycastHit hit;
                    const Vec3 from = a + Vec3(0, h, 0), dir = glm::normalize(Vec3(b.x - a.x, 0, b.z - a.z));
                    EXPECT_FALSE(physics::raycast(from, dir, hit, l))
                        << at << ": segment " << i << " meets " << (hit.object() ? hit.object()->name : "") << " at "
                        << hit.point.x << ", " << hit.point.z;
                }
            }
            for (size_t i = 1; i < line.size(); ++i) {
                const Vec2 a{line[i - 1].x, line[i - 1].z}, b{line[i].x, line[i].z};
                for (auto& p : plots.plots) {
                    if (std::find(own.begin(), own.end(), &p) == own.end()) {
                        EXPECT_FALSE(entersPolygon(p.outline, a, b)) << at << ": segment " << i << " from " << a.x
                                                                     << ", " << a.y << " to " << b.x << ", " << b.y;
                        continue;
                    }
                    for (Vec2 c : crossings(p.outline, a, b)) {
                        float toExit = 1e9f;
                        for (Vec3 e : p.exits) toExit = std::min(toExit, glm::length(c - Vec2{e.x, e.z}));
                        EXPECT_LT(toExit, 8.f) << at << ": out of its place at " << c.x << ", " << c.y;
                    }
                }
            }
        }
        ++yards;
        starts += levelStart;
    }
    EXPECT_GE(yards, 10) << "the named places off the roads";
    EXPECT_GE(starts, 6) << "level starts among them";
    EXPECT_EQ(log::errorCount(), 0);
}
