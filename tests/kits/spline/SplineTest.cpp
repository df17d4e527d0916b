/*
 * Checks spline curves, an object carried along one and meshes built along one against positions
 * and lengths that can be worked out by hand. Each test puts a spline on a new object through a
 * shared helper, then reads it by percent from 0 to 1 or by distance in metres. Follower motion
 * and mesh rebuilds are stepped by running frames by hand, so a test makes its change, runs frames
 * and then measures.
 */
#include <gtest/gtest.h>

#include "engine/SceneFixture.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "kits/spline/Spline.h"
#include "kits/spline/SplineFollower.h"
#include "kits/spline/SplineMesh.h"

using namespace hy;
using namespace hy::spline;

namespace {
struct SplineFixture : testsupport::EmptySceneTest {
    Spline& make(std::vector<Vec3> pts, SplineType type = SplineType::CatmullRom, bool closed = false) {
        Object& o = Object::create("spline");
        auto& s = o.add<Spline>();
        s.type = type;
        s.closed = closed;
        s.setPositions(pts);
        return s;
    }
    // Fails on a NaN position too, since a NaN length is never less than the tolerance.
    static void near(Vec3 a, Vec3 b, float tol = 1e-3f) {
        EXPECT_LT(glm::length(a - b), tol) << a.x << "," << a.y << "," << a.z;
    }
};
}  // namespace

TEST_F(SplineFixture, CurvesPassThroughTheirPointsAndMeasureTrueLengths) {
    for (auto type : {SplineType::CatmullRom, SplineType::Bezier, SplineType::Linear}) {
        SCOPED_TRACE(int(type));
        // Even spacing puts the middle point at percent 0.5 and makes the length exactly 20 for
        // all three types.
        Spline& line = make({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}}, type);
        near(line.evaluatePosition(0), {0, 0, 0});
        near(line.evaluatePosition(0.5), {0, 0, 10});
        near(line.evaluatePosition(1), {0, 0, 20});
        EXPECT_NEAR(line.length(), 20, 1e-3f);
        near(line.evaluate(0.3).forward, {0, 0, 1});
        near(line.evaluatePosition(line.percentAtDistance(5)), {0, 0, 5}, 2e-3f);
        EXPECT_NEAR(line.distanceAtPercent(line.percentAtDistance(13)), 13, 1e-3f);
    }

    // A closed ring of eight points on a 10 m circle: nearly 2 pi r around.
    std::vector<Vec3> ring;
    for (int i = 0; i < 8; ++i) ring.push_back({10 * std::cos(kPi * i / 4), 0, 10 * std::sin(kPi * i / 4)});
    Spline& circle = make(ring, SplineType::CatmullRom, true);
    // The 2% tolerance tells a curve from straight chords: an octagon through these points
    // measures about 61.2 m against 62.8 m, 2.6% short.
    EXPECT_NEAR(circle.length(), 2 * kPi * 10, 0.02f * 2 * kPi * 10);
    near(circle.evaluatePosition(1), ring[0]);
    // Odd steps fall between the points, where a straight chord would dip to a radius of about
    // 9.24.
    for (int i = 0; i <= 16; ++i) EXPECT_NEAR(glm::length(circle.evaluatePosition(i / 16.0)), 10, 0.15f);
}

TEST_F(SplineFixture, TheCurveMovesWithItsObjectAndItsPointsReadInWorldSpace) {
    Spline& s = make({{0, 0, 0}, {0, 0, 10}});
    // The quarter turn about up takes local +z to world +x, so the end point (0, 0, 10) lands at 5
    // + 10 = 15 on x.
    s.object().transform().setPose({5, 0, 0}, angleAxis(90, axis::up));
    near(s.evaluatePosition(1), {15, 0, 0});
    auto pts = s.getPoints(Space::World);
    near(pts[1].position, {15, 0, 0});
    near(s.getPoints(Space::Local)[1].position, {0, 0, 10});
    // Points written in world space come back the same.
    pts[1].position = {5, 0, 8};
    s.setPoints(pts, Space::World);
    near(s.getPoints(Space::World)[1].position, {5, 0, 8});
    // The first point still lies at (5, 0, 0), so the rewritten curve runs 8 m along z.
    EXPECT_NEAR(s.length(), 8, 1e-3f);
}

TEST_F(SplineFixture, FollowerCarriesAnObjectAtItsSpeedAndReportsTheEnd) {
    Spline& path = make({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}});
    Object& car = Object::create("car");
    int ends = 0;
    auto& f = car.addWith<SplineFollower>([&](SplineFollower& sf) {
        sf.spline = path;
        sf.followSpeed = 5;
        sf.motionOffset = {0, 2};
        sf.onEndReached = [&] { ++ends; };
    });
    f.setPercent(0);
    // No frame has run yet: setting the percent must place the object at once, offset included.
    near(car.transform().position(), {0, 2, 0});
    // 40 frames of 0.05 s at 5 m/s make 10 m.
    for (int i = 0; i < 40; ++i) runtime::frame(0.05f);
    EXPECT_NEAR(f.distance(), 10, 1e-3f);
    near(car.transform().position(), {0, 2, 10});
    near(car.transform().forward(), {0, 0, 1});
    // Three more seconds would cover 15 m with only 10 left, so it rests at the end for the last
    // second and must not report the end again.
    for (int i = 0; i < 60; ++i) runtime::frame(0.05f);
    EXPECT_EQ(ends, 1);
    near(car.transform().position(), {0, 2, 20});

    // Turning round at the ends; a stopped follower leaves its object alone.
    f.wrap = SplineFollower::Wrap::PingPong;
    // Percent 0.9 is 18 m; 2.5 m more overshoots the end by 0.5 and folds back to 19.5.
    f.setPercent(0.9);
    for (int i = 0; i < 10; ++i) runtime::frame(0.05f);  // 2.5 m: 0.5 m back from the end
    EXPECT_NEAR(f.distance(), 19.5f, 1e-3f);
    near(car.transform().forward(), {0, 0, -1});
    f.follow = false;
    car.transform().setPosition({50, 0, 0});
    runtime::frame(0.05f);
    near(car.transform().position(), {50, 0, 0});
    f.clearSpline();
    f.follow = true;
    runtime::frame(0.05f);
    near(car.transform().position(), {50, 0, 0});
}

TEST_F(SplineFixture, SplineMeshBuildsOnlyItsClipRange) {
    Spline& road = make({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}});
    road.object().add<MeshRenderer>();
    auto& sm = road.object().addWith<SplineMesh>([](SplineMesh& m) { m.profile = SplineMesh::flatStrip(4); });
    // This reference is kept through the rebuilds below, so they must refill the same mesh rather
    // than replace it.
    const Mesh& m = *sm.mesh();
    EXPECT_EQ(road.object().get<MeshRenderer>()->mesh, sm.mesh());
    EXPECT_NEAR(m.bounds.min().z, 0, 1e-3f);
    EXPECT_NEAR(m.bounds.max().z, 10, 1e-3f);
    EXPECT_NEAR(m.bounds.size().x, 4, 1e-3f);
    // A flat strip faces up.
    for (auto& n : m.normals) EXPECT_GT(n.y, 0.99f);

    sm.setClipRange(0.25, 0.5);
    runtime::frame(0.016f);
    EXPECT_NEAR(m.bounds.min().z, 2.5f, 1e-3f);
    EXPECT_NEAR(m.bounds.max().z, 5, 1e-3f);
    sm.setClipRange(0, 0);
    runtime::frame(0.016f);
    EXPECT_EQ(m.vertexCount(), 0);
    EXPECT_TRUE(m.indices.empty());

    // Moving a point rebuilds the mesh.
    sm.setClipRange(0, 1);
    auto pts = road.getPoints();
    pts[2].position = {0, 0, 20};
    road.setPoints(pts);
    runtime::frame(0.016f);
    EXPECT_NEAR(m.bounds.max().z, 20, 1e-3f);
}

TEST_F(SplineFixture, TubeMeshFacesOutward) {
    Spline& pipe = make({{0, 0, 0}, {0, 0, 6}});
    auto& sm = pipe.object().addWith<SplineMesh>([](SplineMesh& m) {
        m.profile = SplineMesh::tube(0.5f, 12);
        m.closedProfile = true;
    });
    const Mesh& m = *sm.mesh();
    // Without vertices the loop below would pass having checked nothing.
    ASSERT_GT(m.vertexCount(), 0);
    for (int i = 0; i < m.vertexCount(); ++i) {
        // The pipe runs along z, so dropping z leaves the direction straight out from its axis.
        Vec3 out = m.positions[size_t(i)] * Vec3(1, 1, 0);
        EXPECT_GT(glm::dot(m.normals[size_t(i)], glm::normalize(out)), 0.9f);
    }
}
