#include <gtest/gtest.h>

#include "engine/render/OffscreenFixture.h"

#include <epoxy/gl.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "engine/platform/Screen.h"
#include "engine/render/DemoScene.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Occluder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Quality.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

using namespace hy;

namespace {

using testsupport::outDir;

struct Pixel {
    int r, g, b;
    int lum() const { return (r * 3 + g * 6 + b) / 10; }
};

/// An app with an off-screen 640 × 360 window, shared by the drawing tests.
struct Drawing : testsupport::OffscreenTest<640, 360> {
    void SetUp() override {
        if (!app) GTEST_SKIP() << "no OpenGL ES 3 context here";
        log::resetErrorCount();
        quality::setLevel(3);
        scenes::add("Demo", 0, [](SceneBuild&) {});
        scenes::load("Demo");
        runtime::frame(0.016f);
    }
    void TearDown() override {
        runtime::shutdown();
        renderSettings() = RenderSettings{};
    }
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    void draw() {
        app->frame();
        ASSERT_TRUE(graphics::readFrame(px, w, h));
    }
    /// x, y from the top left.
    Pixel at(int x, int y) const {
        const uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    /// The ground in the shadow of the demo's box at (-3, 1, 0) is darker than in the open: the sun shines
    /// along its forward, so the shadow lies beyond the box on that side.
    void expectShadowOfFirstBox(const test::DemoScene& d) const {
        Camera& cam = *d.camera;
        Vec3 sunDir = d.sun->transform().forward();
        Vec3 along = glm::normalize(Vec3{sunDir.x, 0, sunDir.z});
        Vec3 inShadow = Vec3{-3, 0, 0} + along * 1.6f;
        Vec3 open = Vec3{-3, 0, 0} - along * 3.f + Vec3{0, 0, -3};
        auto sample = [&](Vec3 world) {
            Vec3 s = cam.worldToScreenPoint(world);
            return at(int(s.x), h - 1 - int(s.y));
        };
        Pixel shade = sample(inShadow), lit = sample(open);
        EXPECT_GT(lit.g, lit.b) << "lit ground should look green";
        EXPECT_LT(shade.lum() + 25, lit.lum()) << "shadow " << shade.lum() << " lit " << lit.lum();
        EXPECT_GT(shade.lum(), 20) << "sky light keeps shadows from going black";
    }
};

TEST_F(Drawing, DemoShowsSkyLitGroundAndShadows) {
    test::DemoScene d = test::buildDemo();
    draw();
    ASSERT_EQ(w, 640);
    ASSERT_EQ(h, 360);
    EXPECT_TRUE(graphics::savePng(outDir() + "/haulyard-demo.png"));
    EXPECT_EQ(log::errorCount(), 0);

    // Sky at the top: blue over red.
    Pixel sky = at(320, 2);
    EXPECT_GT(sky.b, sky.r + 20) << sky.r << " " << sky.g << " " << sky.b;

    expectShadowOfFirstBox(d);
    EXPECT_GT(graphics::stats().draws, 4);
    EXPECT_GT(graphics::stats().triangles, 40);
}

TEST_F(Drawing, ShadowsLeftOffAtALowerLevelComeBackAsTheyWere) {
    // A level without shadows frees their maps and programs; the next level with them makes them again.
    test::DemoScene d = test::buildDemo();
    draw();
    draw();
    std::vector<uint8_t> before = px;
    quality::setLevel(0);
    draw();
    draw();
    EXPECT_FALSE(graphics::stats().shadowDraws);
    quality::setLevel(3);
    draw();
    draw();
    expectShadowOfFirstBox(d);
    // As it was but for what the frames in between moved on (the clouds drift).
    ASSERT_EQ(px.size(), before.size());
    size_t differ = 0;
    for (size_t i = 0; i < px.size(); ++i) differ += px[i] != before[i];
    EXPECT_LT(differ, px.size() / 500) << "the picture at level 3 changed after a level without shadows";
    EXPECT_EQ(log::errorCount(), 0);
}

TEST_F(Drawing, ADetailedMeshCastsItsShadowFromAPlainerCopy) {
    // The first box again, built of a shell of ten-centimetre cubes: thousands of triangles.
    test::DemoScene d = test::buildDemo();
    auto detailed = std::make_shared<Mesh>();
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y)
            for (int z = 0; z < 20; ++z)
                if (x % 19 == 0 || y % 19 == 0 || z % 19 == 0)
                    test::appendBox(*detailed, Vec3(float(x), float(y), float(z)) * 0.1f - Vec3(0.95f), Vec3(0.1f),
                                    Color::hex(0xe8604c));
    detailed->recalculateBounds();
    for (const Ref<MeshRenderer>& r : Object::findAllOfType<MeshRenderer>())
        if (r->transform().position() == Vec3(-3, 1, 0)) r->mesh = detailed;
    draw();
    expectShadowOfFirstBox(d);
}

/// A quad of one colour facing a camera that looks along +z, `z` metres ahead.
Object& quad(const char* name, float z, Color c, MaterialPtr m) {
    Object& o = Object::create(name);
    o.addWith<MeshRenderer>([&](MeshRenderer& r) {
        r.mesh = test::boxMesh({6, 6, 0.01f}, c);
        r.mesh->colors.assign(r.mesh->colors.size(), c);  // no baked shade: alpha is opacity here
        r.setSharedMaterial(std::move(m));
    });
    o.transform().setPosition({0, 0, z});
    return o;
}

Camera& plainCamera() {
    Object& c = Object::create("Camera");
    Camera& cam = c.add<Camera>();
    cam.clear = CameraClear::SolidColor;
    cam.backgroundColor = {0, 0, 0, 1};
    renderSettings().fog = false;
    return cam;
}

TEST_F(Drawing, TransparencyIsDrawnFarToNear) {
    plainCamera();
    // Made near first, so that drawing in making order would be wrong.
    auto red = Material::create("Red", ShaderKind::Particles, {1, 0, 0, 0.5f});
    auto green = Material::create("Green", ShaderKind::Particles, {0, 1, 0, 0.5f});
    red->setMainTexture(Texture::create(1, 1));
    green->setMainTexture(Texture::create(1, 1));
    quad("Near", 5, {1, 1, 1, 1}, red);
    quad("Far", 10, {1, 1, 1, 1}, green);
    quad("Behind", -5, {1, 1, 1, 1}, green);  // culled: not in view
    draw();
    EXPECT_EQ(graphics::stats().draws, 2);
    Pixel p = at(w / 2, h / 2);
    // Red over (green over black): about 128, 64, 0.
    EXPECT_NEAR(p.r, 128, 12);
    EXPECT_NEAR(p.g, 64, 12);
    EXPECT_LT(p.b, 10);
}

TEST_F(Drawing, AMeshShowsItsPlainerCopyWhereItLooksSmall) {
    plainCamera();
    auto unlit = Material::create("Unlit", ShaderKind::Unlit);
    Object& o = quad("Sign", 8, {1, 0, 0, 1}, unlit);
    MeshPtr detailed = o.get<MeshRenderer>()->mesh;
    detailed->plainer = test::boxMesh({6, 6, 0.01f}, {0, 0, 1, 1});
    // A 6 m quad at 60 degrees is half the screen tall from about 10 m.
    detailed->plainerBelow = 0.5f;
    draw();
    EXPECT_GT(at(w / 2, h / 2).r, 200) << "near: the mesh itself";
    o.transform().setPosition({0, 0, 14});
    draw();
    EXPECT_GT(at(w / 2, h / 2).b, 200) << "far: its plainer copy";
    EXPECT_LT(at(w / 2, h / 2).r, 10);
    // Graphics levels that bias levels of detail towards plainer ones show it nearer.
    quality::setLevel(0);
    o.transform().setPosition({0, 0, 8});
    draw();
    EXPECT_GT(at(w / 2, h / 2).b, 200) << "at level 0, from 8 m";
    EXPECT_EQ(log::errorCount(), 0);
}

TEST_F(Drawing, HazeIsTheSameOnSmallTrianglesAsOnLargeOnes) {
    // Two lit walls facing the camera 150 m ahead: one of small triangles, whose haze is worked out at
    // their corners, and one 200 m wide, whose haze is worked out per pixel. Points as far away look alike.
    Camera& cam = plainCamera();
    RenderSettings& rs = renderSettings();
    rs.fog = true;
    rs.fogStart = 40;
    rs.fogEnd = 330;
    rs.fogUsesHorizon = false;
    rs.fogColor = {1, 1, 1, 1};
    auto lit = Material::create("Lit", ShaderKind::Lit);
    quad("Small", 150, {0.8f, 0.1f, 0.1f, 1}, lit).transform().setPosition({-9, 0, 150});
    Object& large = quad("Large", 150, {0.8f, 0.1f, 0.1f, 1}, lit);
    MeshPtr wall = test::boxMesh({200, 6, 0.01f}, {0.8f, 0.1f, 0.1f, 1});
    wall->colors.assign(wall->colors.size(), {0.8f, 0.1f, 0.1f, 1});
    large.get<MeshRenderer>()->mesh = wall;
    large.transform().setPosition({106, 0, 150.01f});
    draw();
    auto pixel = [&](Vec3 world) {
        Vec3 s = cam.worldToScreenPoint(world);
        return at(int(s.x), h - 1 - int(s.y));
    };
    Pixel small = pixel({-9, 0, 150}), wide = pixel({9, 0, 150});
    EXPECT_GT(small.g, 40) << "hazed towards white";
    EXPECT_NEAR(small.r, wide.r, 2);
    EXPECT_NEAR(small.g, wide.g, 2);
    EXPECT_NEAR(small.b, wide.b, 2);
}

TEST_F(Drawing, GlassShowsWhatLiesBehindItAndIsSortedWithTransparentThings) {
    plainCamera();
    Object& sun = Object::create("Sun");
    sun.add<Light>();
    sun.transform().setRotation(euler(30, 20, 0));
    auto wall = Material::create("Wall", ShaderKind::Unlit, {1, 0, 0, 1});
    auto glass = Material::createGlass("Glass", {0.3f, 0.5f, 1.0f, 0.4f});
    EXPECT_EQ(glass->renderQueue, renderQueue::Transparent);
    // The glass is made first and nearer: drawn in making order, it would hide the wall.
    Object& pane = quad("Pane", 5, {1, 1, 1, 1}, glass);
    quad("Wall", 10, {1, 1, 1, 1}, wall);
    draw();
    Pixel through = at(w / 2, h / 2);
    EXPECT_GT(through.r, through.b + 30) << "the red wall shows through";
    EXPECT_GT(through.b, 25) << "tinted by the glass";
    EXPECT_LT(through.r, 240);
    // The same pane as an opaque surface hides the wall.
    pane.get<MeshRenderer>()->setSharedMaterial(Material::create("Opaque", ShaderKind::Lit, {0.3f, 0.5f, 1.0f, 1}));
    draw();
    Pixel solid = at(w / 2, h / 2);
    EXPECT_GT(solid.b, solid.r + 30);
    EXPECT_EQ(log::errorCount(), 0);
}

TEST_F(Drawing, CamerasDrawIntoTexturesAndAtTheAskedSize) {
    Camera& screenCam = plainCamera();
    quad("Wall", 5, {1, 1, 1, 1}, Material::create("White", ShaderKind::Unlit));
    Object& o = Object::create("Minimap");
    Camera& mini = o.add<Camera>();
    mini.clear = CameraClear::SolidColor;
    mini.backgroundColor = {0, 0, 1, 1};
    mini.priority = 10;  // a target camera never takes over the screen
    mini.targetTexture = Texture::renderTarget(32, 16, "map");
    o.transform().setRotation(euler(0, 180, 0));  // looking away from the wall
    draw();
    EXPECT_GT(at(w / 2, h / 2).r, 240) << "the screen camera still draws the white wall";
    ASSERT_TRUE(mini.targetTexture->readPixels());
    Color c = mini.targetTexture->getPixel(16, 8);
    EXPECT_GT(c.b, 0.95f);
    EXPECT_LT(c.r, 0.05f);

    // Render scale draws fewer pixels and still fills the screen.
    quality::setRenderScale(0.5f);
    draw();
    EXPECT_EQ(graphics::stats().renderWidth, 320);
    EXPECT_EQ(w, 640);
    EXPECT_GT(at(w / 2, h / 2).r, 240);
    quality::setRenderScale(0);
    quality::resizeBuffers(0.5f, 0.25f);
    draw();
    EXPECT_EQ(graphics::stats().renderWidth, 320);
    EXPECT_EQ(graphics::stats().renderHeight, 90);
    EXPECT_GT(at(w / 2, h / 2).r, 240);
    screenCam.allowDynamicResolution = false;
    draw();
    EXPECT_EQ(graphics::stats().renderWidth, 640) << "a camera may keep its full size";
    screenCam.allowDynamicResolution = true;
    // A full-size camera leaves out the level's render scale but still follows the buffers' factors.
    quality::setRenderScale(0.5f);
    screenCam.fullSize = true;
    draw();
    EXPECT_EQ(graphics::stats().renderWidth, 320) << "the width's factor alone";
    EXPECT_EQ(graphics::stats().renderHeight, 90) << "the height's factor alone";
    quality::resizeBuffers(1, 1);
    draw();
    EXPECT_EQ(graphics::stats().renderWidth, 640) << "full size though the render scale is a half";
    EXPECT_GT(at(w / 2, h / 2).r, 240);
    screenCam.fullSize = false;
    quality::setRenderScale(0);

    // A requested full-screen resolution is the game's screen size, scaled to the window.
    screen::setResolution(320, 180, true);
    EXPECT_EQ(screen::width(), 320);
    EXPECT_EQ(screenCam.pixelWidth(), 320);
    draw();
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 180);
    // The render scale is a share of the window, so a screen already half the window's size is not halved again.
    quality::setRenderScale(0.5f);
    draw();
    EXPECT_EQ(graphics::stats().renderWidth, 320);
    quality::setRenderScale(0.25f);
    draw();
    EXPECT_EQ(graphics::stats().renderWidth, 160);
    quality::setRenderScale(0);
    screen::setFullScreen(false);
    EXPECT_EQ(screen::width(), 640);
    draw();
    EXPECT_EQ(w, 640);

    // The quality's draw distance caps the far plane: a wall at 400 m is not drawn at level 3 (330 m).
    Object::destroy(Object::find("Wall"));
    quad("FarWall", 400, {1, 1, 1, 1}, Material::create("White", ShaderKind::Unlit));
    runtime::frame(0.016f);
    draw();
    EXPECT_LT(at(w / 2, h / 2).r, 10);
}

TEST_F(Drawing, LinesSpritesParticlesAndSkinnedMeshesDraw) {
    // The camera looks along +z at a 4 m square 5 m away; each corner gets one kind of thing.
    Camera& cam = plainCamera();
    cam.orthographic = true;
    cam.orthographicSize = 2;
    auto unlit = Material::create("Unlit", ShaderKind::Unlit);

    Object& line = Object::create("Line");
    LineRenderer& l = line.add<LineRenderer>();
    l.positions = {{-1.8f, 1, 5}, {-0.2f, 1, 5}};
    l.setWidth(0.6f, 0.6f);
    l.setColors({1, 0, 0, 1}, {1, 0, 0, 1});

    Object& sprite = Object::create("Sprite");
    SpriteRenderer& sp = sprite.add<SpriteRenderer>();
    sp.texture = Texture::create(4, 4);
    sp.color = {0, 1, 0, 1};
    sprite.transform().setPosition({1, 1, 5});

    Object& smoke = Object::create("Smoke");
    smoke.addWith<ParticleSystem>([](ParticleSystem& p) {
        p.playOnAwake = false;
        p.startSpeed = 0;
        p.startSize = 1.2f;
        p.startLifetime = 10;
        p.shape = ParticleShape::Point;
        p.startColor = {0, 0, 1, 1};
    });
    smoke.transform().setPosition({-1, -1, 5});
    smoke.get<ParticleSystem>()->emit(20);

    // A skinned box whose one bone carries it from the middle to the lower right.
    Object& body = Object::create("Body");
    Object& bone = Object::create("Bone", &body);
    auto mesh = test::boxMesh({1, 1, 1}, {1, 1, 0});
    mesh->boneIndices.assign(mesh->positions.size(), glm::u16vec4(0));
    mesh->boneWeights.assign(mesh->positions.size(), Vec4(1, 0, 0, 0));
    mesh->bindPoses = {Mat4(1)};
    body.addWith<SkinnedMeshRenderer>([&](SkinnedMeshRenderer& s) {
        s.mesh = mesh;
        s.bones = {bone.ref()};
        s.setSharedMaterial(unlit);
        s.updateWhenOffscreen = true;
    });
    body.transform().setPosition({0, 0, 5});
    bone.transform().setLocalPosition({1, -1, 0});
    draw();
    auto quadrant = [&](float fx, float fy) { return at(int(fx * float(w)), int(fy * float(h))); };
    // The square spans 2 × aspect wide on screen; sample a quarter in from each side of the middle.
    float dx = 1.f / (4.f * float(w) / float(h)) * 1.f;
    Pixel red = quadrant(0.5f - dx, 0.25f), green = quadrant(0.5f + dx, 0.25f);
    Pixel blue = quadrant(0.5f - dx, 0.75f), yellow = quadrant(0.5f + dx, 0.75f);
    EXPECT_GT(red.r, 200);
    EXPECT_LT(red.g, 40);
    EXPECT_GT(green.g, 200);
    EXPECT_LT(green.r, 40);
    EXPECT_GT(blue.b, 100);
    EXPECT_GT(yellow.r, 200);
    EXPECT_GT(yellow.g, 200);
    EXPECT_LT(quadrant(0.5f, 0.5f).r + quadrant(0.5f, 0.5f).g, 40) << "the skinned box left the middle";
}

TEST_F(Drawing, ADetailedSkinnedMeshIsDrawnFromAPlainerCopyWhereItLooksSmall) {
    // A 4 m square of 20,000 triangles, skinned to one bone, facing a camera that looks along +z.
    Camera& cam = plainCamera();
    auto mesh = std::make_shared<Mesh>();
    const int n = 100;
    for (int y = 0; y <= n; ++y)
        for (int x = 0; x <= n; ++x) {
            mesh->positions.push_back({float(x) / n * 4 - 2, float(y) / n * 4 - 2, 0});
            mesh->normals.push_back({0, 0, -1});
            mesh->colors.push_back({1, 1, 0, 1});
        }
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            uint32_t a = uint32_t(y * (n + 1) + x), b = a + 1, c = a + uint32_t(n + 1), d = c + 1;
            mesh->indices.insert(mesh->indices.end(), {a, c, d, a, d, b});
        }
    mesh->uv.assign(mesh->positions.size(), Vec2(0));
    mesh->boneIndices.assign(mesh->positions.size(), glm::u16vec4(0));
    mesh->boneWeights.assign(mesh->positions.size(), Vec4(1, 0, 0, 0));
    mesh->bindPoses = {Mat4(1)};
    mesh->recalculateBounds();
    auto unlit = Material::create("Unlit", ShaderKind::Unlit);
    unlit->doubleSided = true;
    Object& body = Object::create("Body");
    Object& bone = Object::create("Bone", &body);
    body.addWith<SkinnedMeshRenderer>([&](SkinnedMeshRenderer& s) {
        s.mesh = mesh;
        s.bones = {bone.ref()};
        s.setSharedMaterial(unlit);
    });
    cam.farClipPlane = 330;
    for (float z : {6.f, 60.f}) {
        body.transform().setPosition({0, 0, z});
        draw();
        const auto triangles = graphics::stats().triangles;
        if (z < 10)
            EXPECT_GE(triangles, 20000) << "near: every triangle";
        else
            EXPECT_LT(triangles, 10000) << "far: a plainer copy";
        // Whole, and no larger: yellow just inside its edges, black just outside.
        Vec3 in = cam.worldToScreenPoint({1.9f, 1.9f, z}), out = cam.worldToScreenPoint({2.15f, 2.15f, z});
        Pixel inside = at(int(in.x), h - 1 - int(in.y)), outside = at(int(out.x), h - 1 - int(out.y));
        EXPECT_GT(inside.r + inside.g, 400) << "at " << z << " m";
        EXPECT_LT(outside.r + outside.g, 40) << "at " << z << " m";
        Pixel middle = at(w / 2, h / 2);
        EXPECT_GT(middle.r + middle.g, 400) << "at " << z << " m";
    }
}

TEST_F(Drawing, WhatAnOccluderHidesWhollyIsLeftOutAndWhatShowsPastItIsDrawn) {
    // A camera looking along +z at a wall 10 m ahead with a box inside it that hides; behind it one box wholly
    // hidden, one showing past its edge; one in front.
    plainCamera();
    auto unlit = Material::create("Unlit", ShaderKind::Unlit);
    auto box = [&](const char* name, Vec3 at, Vec3 size, Color c) -> Object& {
        Object& o = Object::create(name);
        o.addWith<MeshRenderer>([&](MeshRenderer& r) {
            r.mesh = test::boxMesh(size, c);
            r.setSharedMaterial(unlit);
        });
        o.transform().setPosition(at);
        return o;
    };
    Object& wall = box("Wall", {0, 0, 10}, {6, 6, 1}, {0.2f, 0.2f, 0.2f, 1});
    // Thin across and deep along its own x and z, turned a right angle: a slab inside the wall.
    wall.addWith<Occluder>([](Occluder& o) { o.boxes = {{Vec3(0), {0.3f, 5.9f, 5.9f}, 90}}; });
    box("Hidden", {0, 0, 20}, {2, 2, 2}, {1, 0, 0, 1});
    box("Past the edge", {7, 0, 20}, {2, 2, 2}, {0, 1, 0, 1});
    box("In front", {0, 2.5f, 6}, {1, 1, 1}, {0, 0, 1, 1});
    draw();
    EXPECT_EQ(graphics::stats().triangles, 3 * 12) << "the hidden box is left out";
    Camera& cam = *Camera::main();
    Vec3 edge = cam.worldToScreenPoint({6.6f, 0, 19});
    EXPECT_GT(at(int(edge.x), h - 1 - int(edge.y)).g, 200) << "what shows past the wall is drawn";
    Vec3 front = cam.worldToScreenPoint({0, 2.5f, 5.5f});
    EXPECT_GT(at(int(front.x), h - 1 - int(front.y)).b, 200);
    // Unturned, the box is a thin fin that hides nothing of it; nor does a box switched off.
    wall.get<Occluder>()->boxes[0].yaw = 0;
    draw();
    EXPECT_EQ(graphics::stats().triangles, 4 * 12) << "the box hides by its own shape";
    wall.get<Occluder>()->boxes[0].yaw = 90;
    wall.get<Occluder>()->setEnabled(false);
    draw();
    EXPECT_EQ(graphics::stats().triangles, 4 * 12);
}

TEST_F(Drawing, TheSkyIsLeftOutBehindAnOccluderAndShowsAsBeforeAroundIt) {
    // A wall across the middle of the picture with a box inside it; the sky round it, and clouds.
    Camera& cam = plainCamera();
    cam.clear = CameraClear::Sky;
    renderSettings().cloudCover = 0.6f;
    renderSettings().cloudSpeed = 0;  // the same clouds in every frame
    Object& wall = Object::create("Wall");
    wall.addWith<MeshRenderer>([&](MeshRenderer& r) {
        r.mesh = test::boxMesh({8, 4, 1}, {0.2f, 0.2f, 0.2f, 1});
        r.setSharedMaterial(Material::create("Unlit", ShaderKind::Unlit));
    });
    wall.addWith<Occluder>([](Occluder& o) { o.boxes = {{Vec3(0), {7.8f, 3.8f, 0.8f}, 0}}; });
    wall.transform().setPosition({0, 0, 6});
    draw();
    const std::vector<uint8_t> occluded = px;
    wall.get<Occluder>()->setEnabled(false);
    draw();
    const int drawsWithout = graphics::stats().draws;
    EXPECT_TRUE(occluded == px) << "the picture is the same with the sky left out behind the wall";
    wall.get<Occluder>()->setEnabled(true);
    draw();
    EXPECT_GT(graphics::stats().draws, drawsWithout) << "the sky is drawn around the wall's cells";
    Vec3 above = cam.worldToScreenPoint({0, 2.8f, 6});
    Pixel sky = at(int(above.x), h - 1 - int(above.y));
    EXPECT_GT(sky.b, sky.r) << "the sky shows above the wall";
}

TEST_F(Drawing, TheSunsDiscShowsWhereTheSunIsInViewAndNowhereElse) {
    Camera& cam = plainCamera();
    cam.clear = CameraClear::Sky;
    renderSettings().cloudCover = 0;
    // The sun ten degrees above the middle of the view, and then behind the camera.
    Object& sun = Object::create("Sun");
    sun.add<Light>();
    sun.transform().setRotation(euler(10, 180, 0));
    draw();
    Vec3 disc = cam.worldToScreenPoint(Vec3(0, std::sin(10 * kDeg2Rad), std::cos(10 * kDeg2Rad)) * 100.f);
    const int dy = h - 1 - int(disc.y);
    Pixel centre = at(int(disc.x), dy), aside = at(20, dy);
    EXPECT_GT(centre.lum(), 240) << "the disc is white hot";
    EXPECT_GT(centre.lum(), aside.lum() + 40) << "the sky beside it is the sky";
    const std::vector<uint8_t> facing = px;
    sun.transform().setRotation(euler(10, 0, 0));
    draw();
    EXPECT_LT(at(int(disc.x), dy).lum(), centre.lum() - 40) << "no disc with the sun behind";
    Pixel before = {facing[size_t(dy * w + 20) * 4], facing[size_t(dy * w + 20) * 4 + 1],
                    facing[size_t(dy * w + 20) * 4 + 2]};
    EXPECT_NEAR(at(20, dy).b, before.b, 40) << "the sky far from the sun is much the same";
    EXPECT_EQ(log::errorCount(), 0);
}

TEST_F(Drawing, AMeshWithIndicesPastItsVerticesIsRefused) {
    plainCamera();
    Object& o = quad("Broken", 5, {1, 1, 1, 1}, Material::create("White", ShaderKind::Unlit));
    auto mesh = o.get<MeshRenderer>()->mesh;
    mesh->indices.push_back(9999);
    mesh->indices.push_back(0);
    mesh->indices.push_back(1);
    mesh->markChanged();
    draw();
    EXPECT_EQ(log::errorCount(), 1);
    EXPECT_LT(at(w / 2, h / 2).r, 10);
    mesh->indices.resize(mesh->indices.size() - 3);
    mesh->markChanged();
    draw();
    EXPECT_GT(at(w / 2, h / 2).r, 240) << "drawn again once mended";
}

TEST_F(Drawing, AMeshThatOnlyTheGpuKeepsStaysDrawnAfterLongOutOfSight) {
    plainCamera();
    Object& o = quad("Scenery", 5, {1, 1, 1, 1}, Material::create("White", ShaderKind::Unlit));
    auto mesh = o.get<MeshRenderer>()->mesh;
    const int vertices = mesh->vertexCount();
    mesh->drawOnly = true;
    graphics::upload(mesh);
    EXPECT_TRUE(mesh->released());
    EXPECT_TRUE(mesh->positions.empty() && mesh->indices.empty() && mesh->colors.empty());
    EXPECT_EQ(mesh->vertexCount(), vertices);
    draw();
    EXPECT_GT(at(w / 2, h / 2).r, 240);
    // Meshes unseen for a while give their GPU copy up; this one has nothing to upload again from.
    o.setActive(false);
    for (int f = 0; f < 750; ++f) app->frame();
    o.setActive(true);
    draw();
    EXPECT_GT(at(w / 2, h / 2).r, 240) << "still drawn once back in sight";
    // Filled again and marked changed, it uploads anew.
    mesh->positions.assign(size_t(vertices), Vec3(100, 0, 0));
    mesh->indices = {0, 1, 2};
    mesh->markChanged();
    draw();
    EXPECT_LT(at(w / 2, h / 2).r, 10);
    EXPECT_EQ(log::errorCount(), 0);
}

// A mesh packed ahead whose triangles each have corners of their own, many alike, draws as the mesh drawn
// straight: the GPU keeps each distinct corner once and every triangle still reads its own colours.
TEST_F(Drawing, APackedMeshWithRepeatedCornersDrawsAsItsTriangles) {
    plainCamera();
    Object& o = quad("Soup", 5, {1, 1, 1, 1}, Material::create("White", ShaderKind::Unlit));
    auto& r = *o.get<MeshRenderer>();
    auto box = r.mesh;
    auto soup = std::make_shared<Mesh>();
    for (uint32_t i : box->indices) {
        soup->indices.push_back(uint32_t(soup->positions.size()));
        soup->positions.push_back(box->positions[i]);
        soup->normals.push_back(box->normals[i]);
        // The faces towards and away from the camera red, the sides blue.
        soup->colors.push_back(std::fabs(box->normals[i].z) > 0.5f ? Color(1, 0, 0, 1) : Color(0, 0, 1, 1));
    }
    soup->recalculateBounds();
    soup->drawOnly = true;
    graphics::pack(*soup);
    ASSERT_TRUE(soup->released());
    r.mesh = soup;
    draw();
    EXPECT_EQ(graphics::stats().triangles, 12);
    for (int x : {w / 2 - 40, w / 2, w / 2 + 40}) {
        Pixel p = at(x, h / 2);
        EXPECT_GT(p.r, 240) << x;
        EXPECT_LT(p.b, 10) << x;
    }
    EXPECT_EQ(log::errorCount(), 0);
}

// A mesh drawn at several places of one renderer shows at each place in view, each culled by itself, and not at
// the object's own pose.
TEST_F(Drawing, AMeshDrawnAtSeveralPlacesShowsAtEachInView) {
    Camera& cam = plainCamera();
    Object& o = quad("Parked", 0, {1, 0, 0, 1}, Material::create("Red", ShaderKind::Unlit));
    auto& r = *o.get<MeshRenderer>();
    r.mesh = test::boxMesh({1, 1, 1}, {1, 0, 0, 1});
    r.mesh->colors.assign(r.mesh->colors.size(), Color{1, 0, 0, 1});
    o.transform().setPosition({0, 0, 8});
    r.instances = {glm::translate(Mat4(1), Vec3(-2, 0, 0)), glm::translate(Mat4(1), Vec3(2, 0, 0)),
                   glm::translate(Mat4(1), Vec3(0, 0, -16))};
    EXPECT_NEAR(r.bounds().min().x, -2.5f, 1e-4f);
    EXPECT_NEAR(r.bounds().max().z, 8.5f, 1e-4f);
    EXPECT_NEAR(r.bounds().min().z, -8.5f, 1e-4f);
    draw();
    EXPECT_EQ(graphics::stats().draws, 2) << "the copy behind the camera is left out";
    EXPECT_EQ(graphics::stats().triangles, 24);
    for (float x : {-2.f, 2.f}) {
        Vec3 s = cam.worldToScreenPoint({x, 0, 8});
        EXPECT_GT(at(int(s.x), h - 1 - int(s.y)).r, 240) << x;
    }
    EXPECT_LT(at(w / 2, h / 2).r, 10) << "nothing at the object's own pose";
    EXPECT_EQ(log::errorCount(), 0);
}

// Copies of a mesh's sub-meshes show at their places with their tints, each culled by itself; every copy of a
// sub-mesh in view, whichever renderer holds it, is one instanced draw.
TEST_F(Drawing, CopiesOfSubMeshesShowTintedInOneDrawASubMesh) {
    Camera& cam = plainCamera();
    auto red = Material::create("Red", ShaderKind::Unlit);
    MeshPtr shapes = test::boxMesh({1, 1, 1}, {1, 0, 0, 1});
    shapes->colors.assign(shapes->colors.size(), Color{1, 0, 0, 1});
    const auto box = uint32_t(shapes->indices.size());
    shapes->indices.insert(shapes->indices.end(), shapes->indices.begin(), shapes->indices.end());
    shapes->subMeshes = {{0, box}, {box, box}};
    auto copy = [](Vec3 at, int sub, Color tint) {
        MeshRenderer::Copy c;
        c.pose = glm::translate(Mat4(1), at);
        c.subMesh = sub;
        c.tint = tint;
        return c;
    };
    const Color white{1, 1, 1, 1}, half{0.5f, 1, 1, 1};
    Object& a = quad("Grove A", 8, white, red);
    a.get<MeshRenderer>()->mesh = shapes;
    a.get<MeshRenderer>()->copies = {copy({-2, 0, 0}, 0, white), copy({2, 0, 0}, 1, half), copy({0, 0, -16}, 0, white)};
    Object& b = quad("Grove B", 8, white, red);
    b.get<MeshRenderer>()->mesh = shapes;
    b.get<MeshRenderer>()->copies = {copy({0, 1.5f, 0}, 0, white)};
    EXPECT_NEAR(a.get<MeshRenderer>()->bounds().min().z, -8.5f, 1e-4f);
    draw();
    EXPECT_EQ(graphics::stats().draws, 2) << "one draw a sub-mesh; the copy behind the camera is left out";
    EXPECT_EQ(graphics::stats().triangles, 36);
    auto sample = [&](Vec3 world) {
        Vec3 s = cam.worldToScreenPoint(world);
        return at(int(s.x), h - 1 - int(s.y));
    };
    EXPECT_GT(sample({-2, 0, 8}).r, 240);
    EXPECT_GT(sample({0, 1.5f, 8}).r, 240);
    EXPECT_NEAR(sample({2, 0, 8}).r, 128, 8) << "tinted";
    EXPECT_LT(sample({0, 0, 8}).r, 10) << "nothing at the objects' own poses";
    EXPECT_EQ(log::errorCount(), 0);
}

TEST_F(Drawing, LampsLightWhatTheyReachAndEmissiveGlows) {
    plainCamera();
    RenderSettings& rs = renderSettings();
    rs.ambientIntensity = 0;  // no sun and no sky light: only the lamp
    auto lit = Material::create("Wall", ShaderKind::Lit);
    Object& wall = quad("Wall", 5, {1, 1, 1, 1}, lit);
    wall.get<MeshRenderer>()->mesh = test::boxMesh({40, 40, 0.01f}, {1, 1, 1, 1});
    Object& lamp = Object::create("Lamp");
    Light& l = lamp.add<Light>();
    l.type = LightType::Point;
    l.range = 3;
    l.intensity = 2;
    l.color = {1, 1, 1, 1};
    lamp.transform().setPosition({0, 0, 4});
    draw();
    EXPECT_GT(at(w / 2, h / 2).r, 150) << "in front of the lamp";
    EXPECT_LT(at(2, 2).r, 10) << "beyond its range";

    auto glow = Material::create("Sign", ShaderKind::Emissive, {0, 0, 0, 1});
    glow->setColor("_EmissionColor", {0, 1, 0, 1});
    lamp.setActive(false);
    quad("Sign", 4, {1, 1, 1, 1}, glow);
    draw();
    EXPECT_GT(at(w / 2, h / 2).g, 240);
    EXPECT_LT(at(w / 2, h / 2).r, 10);
}

TEST_F(Drawing, TextInTheWorld) {
    Camera& cam = plainCamera();
    cam.transform().setPosition({0, 0, -3});
    Object& o = Object::create("Label");
    TextMesh& t = o.add<TextMesh>();
    t.text = "HAULYARD";
    t.characterSize = 0.8f;
    t.color = {1, 0.8f, 0, 1};
    draw();
    Vec2 size = t.size();
    EXPECT_NEAR(size.y, 0.8f * 1.1f, 0.3f);
    EXPECT_GT(size.x, size.y * 3) << "eight letters are wider than tall";
    // Some texels of the middle band are the text's colour, and the band is not all filled.
    int lit = 0, dark = 0;
    for (int x = 0; x < w; ++x) {
        Pixel p = at(x, h / 2);
        if (p.r > 200 && p.g > 140 && p.b < 60) ++lit;
        if (p.r < 20) ++dark;
    }
    EXPECT_GT(lit, 10);
    EXPECT_GT(dark, 10);
    // Left-anchored text starts at the object.
    t.anchor = TextMesh::Anchor::Left;
    t.text = "HAULYARD ";  // a new picture
    draw();
    int firstLit = -1;
    for (int x = 0; x < w && firstLit < 0; ++x)
        if (at(x, h / 2).r > 200) firstLit = x;
    EXPECT_GE(firstLit, w / 2 - 4);
}

TEST_F(Drawing, AShrunkenTextureShowsTheAverageOfItsTexelsAndKeepsItWhenItsPixelsChange) {
    // Stripes a texel wide, of an odd size, on a sprite that shows them about eight to a pixel: smaller levels
    // show them as an even grey where the first level alone would alias, and an incomplete chain black.
    plainCamera();
    Object& o = Object::create("Stripes");
    SpriteRenderer& sp = o.add<SpriteRenderer>();
    auto stripes = Texture::create(255, 127);
    for (int y = 0; y < 127; ++y)
        for (int x = 0; x < 255; ++x) stripes->setPixel(x, y, x % 2 ? Color{1, 1, 1, 1} : Color{0, 0, 0, 1});
    stripes->apply();
    sp.texture = stripes;
    sp.size = {1, 1};
    o.transform().setPosition({0, 0, 10});
    auto centre = [&](int lo, int hi) {
        draw();
        int outside = 0;
        for (int y = h / 2 - 6; y <= h / 2 + 6; ++y)
            for (int x = w / 2 - 6; x <= w / 2 + 6; ++x)
                if (Pixel p = at(x, y); p.r < lo || p.r > hi || p.g < lo || p.g > hi) ++outside;
        return outside;
    };
    EXPECT_EQ(centre(100, 156), 0) << "the stripes look an even grey";
    // New pixels of the same size make their smaller levels again.
    for (int y = 0; y < 127; ++y)
        for (int x = 0; x < 255; ++x) stripes->setPixel(x, y, {1, 1, 1, 1});
    stripes->apply();
    EXPECT_EQ(centre(240, 255), 0) << "the texture's new white shows at every size";
}

// Runs only when asked (--gtest_also_run_disabled_tests): ms a frame for 99,000 shadowed vertex-coloured
// triangles in 100 draws at 1280 × 720.
TEST(DrawingBench, DISABLED_NinetyNineThousandTriangles) {
    platform::AppConfig c;
    c.width = 1280;
    c.height = 720;
    platform::App app(c);
    ASSERT_TRUE(app.start());
    scenes::add("Bench", 0, [](SceneBuild&) {});
    scenes::load("Bench");
    runtime::frame(0.016f);
    test::DemoScene d = test::buildDemo();
    MaterialPtr lit = Material::create("Painted", ShaderKind::Lit);
    int tris = 0;
    for (int k = 0; k < 100; ++k) {
        auto mesh = std::make_shared<Mesh>();
        for (int b = 0; b < 83; ++b) {
            int i = k * 83 + b;
            float x = float(i % 91) * 1.1f - 50, z = float(i / 91) * 1.1f - 10;
            test::appendBox(*mesh, {x, 0.4f, z}, {0.7f, 0.8f, 0.7f}, Color::hex(0xc08040 + unsigned(i % 7) * 0x080808));
        }
        mesh->recalculateBounds();
        tris += int(mesh->indices.size() / 3);
        Object& o = Object::create("Block");
        o.addWith<MeshRenderer>([&](MeshRenderer& r) {
            r.mesh = mesh;
            r.setSharedMaterial(lit);
        });
    }
    d.camera->transform().setPosition({0, 12, -25});
    d.camera->transform().lookAt({0, 0, 20});
    auto measure = [&](const char* what) {
        for (int i = 0; i < 5; ++i) app.frame();
        glFinish();
        const int n = 40;
        auto t0 = std::chrono::steady_clock::now();
        float cpu = 0;
        for (int i = 0; i < n; ++i) {
            app.frame();
            glFinish();
            cpu += graphics::stats().renderMs;
        }
        float ms = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - t0).count() / n;
        std::printf("%s: %d triangles, %lld drawn in %d draws: %.1f ms a frame (%.1f ms of it preparing)\n", what, tris,
                    (long long)graphics::stats().triangles, graphics::stats().draws, ms, cpu / n);
    };
    measure("1280x720, sun shadows");
    d.sun->shadows = LightShadows::None;
    measure("1280x720, no shadows");
    d.sun->shadows = LightShadows::Soft;
    quality::setRenderScale(0.5f);
    measure("640x360 scaled up, sun shadows");
    quality::setRenderScale(0);
    d.sun->shadows = LightShadows::None;
    lit->setShader(ShaderKind::Unlit);
    measure("1280x720, unlit, no shadows");
    quality::setRenderScale(0.25f);
    measure("320x180, unlit, no shadows");
    quality::setRenderScale(0);
    lit->setShader(ShaderKind::Lit);
    d.sun->shadows = LightShadows::Soft;
    app.frame();
    graphics::savePng(outDir() + "/haulyard-bench.png");
    runtime::shutdown();
}

TEST(AppWithoutDrawing, SaysSoOnOneLineWhenThereIsNoOpenGlEs3) {
    std::string before = std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    {
        platform::App app;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(app.start());
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("OpenGL ES 3.0"), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
    if (before.empty())
        unsetenv("SDL_VIDEODRIVER");
    else
        setenv("SDL_VIDEODRIVER", before.c_str(), 1);
}

TEST(HeadlessApp, RunsFixedStepsAndDrawsOnlyForScreenshots) {
    platform::AppConfig c;
    c.width = 200;
    c.height = 100;
    c.headless = true;
    platform::App app(c);
    ASSERT_TRUE(app.start());
    scenes::add("Headless", 0, [](SceneBuild&) {});
    scenes::load("Headless");
    app.frame();
    Camera& cam = plainCamera();
    cam.backgroundColor = {1, 0, 0, 1};
    double t0 = time::time();
    graphics::captureFrameTimings();
    for (int i = 0; i < 30; ++i) app.frame();
    graphics::FrameTiming timings[3];
    EXPECT_EQ(graphics::latestFrameTimings(3, timings), 3);
    EXPECT_GT(timings[0].cpuFrameTime, 0);
    EXPECT_NEAR(time::time() - t0, 0.5, 1e-6) << "1/60 s a frame, whatever the clock says";
    EXPECT_FALSE(graphics::ready()) << "no drawing until a screenshot is wanted";
    std::string path = outDir() + "/haulyard-headless.png";
    std::filesystem::remove(path);
    app.requestScreenshot(path);
    app.frame();
    auto shot = Texture::fromPng(path);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 200);
    EXPECT_GT(shot->getPixel(100, 50).r, 0.95f);
    EXPECT_FALSE(graphics::drawing()) << "and none after it";
    cam.backgroundColor = {0, 0, 1, 1};
    ASSERT_TRUE(app.screenshot(path));
    shot = Texture::fromPng(path);
    ASSERT_TRUE(shot);
    EXPECT_GT(shot->getPixel(100, 50).b, 0.95f) << "a screenshot at once draws the scene as it is now";
    runtime::shutdown();
}

}  // namespace
