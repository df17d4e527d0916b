/*
 * A test calls build first, because nav, player and pointsParent are empty until then. addPoint,
 * road and link next write the graph straight into the navigator's list, before the first frame.
 * The test then places the player, sets a target, runs frames and reads the outcome through
 * routeIds. Points are laid out in map pixels, while the player's transform and the navigator's
 * target are in metres.
 */
#pragma once
// A map with its navigator on a small UI tree, a picture of 100 × 100 map pixels over 1000 × 1000 m, and
// helpers to lay out a graph of crossroad points.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiFixture.h"
#include "game/navigation/Map.h"
#include "game/navigation/Navigator.h"
#include "game/navigation/NavigatorCrossRoadPoint.h"
#include "game/navigation/NavigatorPlayer.h"
#include "game/navigation/ObjectToDrawOnMap.h"

namespace nav_test {

using namespace hy;
using namespace Tormund::Wayline;

inline void expectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
}

struct Nav : UiFixture {
    Ref<Map> map;
    Ref<Navigator> nav;
    Ref<Object> player;
    Ref<Object> pointsParent;

    // The count is cleared before the base set-up, so errors logged there still count in tests
    // that end by expecting zero.
    void SetUp() override {
        log::resetErrorCount();
        UiFixture::SetUp();
    }
    // The anchor is the same (0, 0) for each element made here, so the anchored positions of
    // siblings share one origin.
    static Object& element(const std::string& name, Object& parent, Vec2 size = {10, 10}) {
        Object& o = ui::node(name, parent);
        ui::rectOf(o).setAnchor({0, 0}, size);
        return o;
    }
    static Ref<Object> templ(const std::string& name) {
        return makeTemplate(name, [](Object& o) {
            ui::rectOf(o).sizeDelta = {8, 8};
            o.add<Image>();
        });
    }

    /// Builds the map; `threading` is the search option; the points are added by `addPoint` before `start`.
    void build(bool threading = false) {
        Object& canvas = Object::create("Canvas");
        canvas.add<Canvas>();
        Object& root = ui::node("Minimap", canvas);
        ui::rectOf(root).stretch();
        Object& self = ui::node("View", root);
        ui::rectOf(self).stretch();
        Object& placeholder = element("Placeholder", root, {220, 220});
        Object& mask = element("Mask", self, {220, 220});
        mask.add<Image>();
        mask.add<Mask>();
        // Lines, points and the target icon hang under the picture, but the player's icon hangs
        // under the container. Moving or scaling the picture alone therefore carries the graph and
        // leaves the player's icon.
        Object& container = ui::node("Container", mask);
        Object& picture = ui::node("Picture", container);
        auto& img = picture.add<Image>();
        Object& lines = element("Lines", picture);
        pointsParent = element("Points", picture).ref();
        Object& targetIcon = element("Target", picture);
        Object& playerIcon = element("Player", container);
        map = Ref<Map>(root.addWith<Map>([&](Map& m) {
            m.levelMapSettings.baseOffset = {0, 0};
            // With the 100-pixel picture this gives 10 m a pixel, the factor placePlayer and the
            // tests' targets rely on: world (600, 0, 610) is map (60, 61). Change both together.
            m.levelMapSettings.realMapScale = {1000, 1000};
            m.levelMapSettings.mapSprite = Texture::create(100, 100);
            m.storage.useThreadingForOptimization = threading;
            m.storage.iconTemplate = templ("Icon");
            m.storage.lineTemplate = templ("Line");
            m.storage.connectorCircleTemplate = templ("Circle");
            m.selfObject = self.ref();
            m.maskTransform = Ref<RectTransform>(&ui::rectOf(mask));
            m.mapContainerTransform = Ref<RectTransform>(&ui::rectOf(container));
            m.mapTransform = Ref<RectTransform>(&ui::rectOf(picture));
            m.mapImage = Ref<Image>(&img);
            m.navigatorPlaceholder = Ref<RectTransform>(&ui::rectOf(placeholder));
            m.playerIconOnMap = Ref<RectTransform>(&ui::rectOf(playerIcon));
            m.targetIconOnMap = Ref<RectTransform>(&ui::rectOf(targetIcon));
        }));
        nav = Ref<Navigator>(
            root.addWith<Navigator>([&](Navigator& n) { n.linesPanel = Ref<RectTransform>(&ui::rectOf(lines)); }));
        Object& p = Object::create("PlayerCar");
        p.add<NavigatorPlayer>();
        player = p.ref();
    }
    /// A point at a map coordinate (a world position ten times as far).
    Ref<NavigatorCrossRoadPoint> addPoint(Vec2 at, int weight = 127) {
        Object& o = element("P" + std::to_string(nav->navigatorPoints.count()), *pointsParent);
        ui::rectOf(o).anchoredPosition = at;
        auto& p = o.add<NavigatorCrossRoadPoint>();
        p.weight = weight;
        // The position is stored twice: the rectangle places the element, and this field is what
        // link measures.
        p.anchoredPosition = at;
        nav->navigatorPoints.push_back(Ref<NavigatorCrossRoadPoint>(&p));
        return Ref<NavigatorCrossRoadPoint>(&p);
    }
    // connectedPoints and Distances are parallel lists, so both are extended together, in each
    // direction. The distance is in map pixels: (10, 10) to (20, 10) gives 10. A second call for
    // the same pair adds second entries.
    static void link(const Ref<NavigatorCrossRoadPoint>& a, const Ref<NavigatorCrossRoadPoint>& b) {
        float d = glm::length(a->anchoredPosition - b->anchoredPosition);
        a->connectedPoints.push_back(b);
        a->Distances.push_back(d);
        b->connectedPoints.push_back(a);
        b->Distances.push_back(d);
    }
    /// A straight road of `n` points from `from` in steps of `step` map pixels, each linked to the next.
    std::vector<Ref<NavigatorCrossRoadPoint>> road(Vec2 from, Vec2 step, int n) {
        std::vector<Ref<NavigatorCrossRoadPoint>> out;
        for (int i = 0; i < n; ++i) {
            out.push_back(addPoint(from + step * float(i)));
            // The first point has no predecessor to join. Six points from (10, 10) in steps of
            // (10, 0) end at (60, 10) with five links.
            if (i > 0) link(out[size_t(i - 1)], out[size_t(i)]);
        }
        return out;
    }
    void placePlayer(Vec2 mapPos, float heading = 0) {
        // Map y becomes world z: (10, 12) puts the player at (100, 0, 120).
        player->transform().setPose({mapPos.x * 10, 0, mapPos.y * 10}, euler(0, heading, 0));
    }
    // Having no route reads as an empty list, so tests can compare without checking the path
    // first.
    std::vector<int> routeIds() const {
        return nav->currentPath ? nav->currentPath->pathPointsIds : std::vector<int>{};
    }
};

}  // namespace nav_test
