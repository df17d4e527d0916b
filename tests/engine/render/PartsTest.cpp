/*
 * Checks small parts of the engine from outside: command-line options, materials, cameras,
 * particles, levels of detail, lines, blend shapes, quality, textures, the data folder and the
 * screen size. Tests that need objects use the Parts fixture, which loads an empty scene and steps
 * it through runtime::frame, so time passes just as far as a test asks. Results are read back
 * through public getters or a baked mesh rather than from a drawn picture. Window size, quality
 * level, data folder and the particle ray test are shared by the whole process, so tests that
 * change them set them back at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/Options.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DemoScene.h"
#include "engine/render/LODGroup.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenFixture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Quality.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

using namespace hy;

namespace {

// Gives a test an empty scene that has already run one frame, in a window of 1280 by 720. The
// camera tests count on that size. The ray test is cleared at the end because it is shared by all
// particle systems, and one installed by a test may hold references to that test's locals.
struct Parts : ::testing::Test {
    void SetUp() override {
        log::resetErrorCount();
        screen::driver::setWindowSize(1280, 720);
        scenes::add("Parts", 0, [](SceneBuild&) {});
        scenes::load("Parts");
        runtime::frame(0.016f);
    }
    void TearDown() override {
        runtime::shutdown();
        ParticleSystem::setRaycast({});
    }
};

// Feeds whole command lines to the parser. A status of -1 means the program goes on to start, 0
// that it ends well after showing help, and 2 that the line was refused.
TEST(Options, CommandLines) {
    struct Case {
        std::vector<std::string> args;
        // Width and height stay 0, and the folder empty, when the line does not set them. These
        // fields are compared for status -1 alone.
        int status;
        int w, h;
        std::string dir;
        bool verbose;
    };
    const Case cases[] = {
        {{}, -1, 0, 0, "", false},
        {{"--size", "800x600"}, -1, 800, 600, "", false},
        {{"--size=1920X1080", "--verbose"}, -1, 1920, 1080, "", true},
        {{"--data-dir", "/tmp/x y"}, -1, 0, 0, "/tmp/x y", false},
        {{"--help"}, 0, 0, 0, "", false},
        {{"--size", "800"}, 2, 0, 0, "", false},
        {{"--size", "0x600"}, 2, 0, 0, "", false},
        {{"--size", "80x60x1"}, 2, 0, 0, "", false},
        {{"--size", "-5x10"}, 2, 0, 0, "", false},
        {{"--bogus"}, 2, 0, 0, "", false},
        {{"--data-dir"}, 2, 0, 0, "", false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> store = {"haulyard"};
        store.insert(store.end(), c.args.begin(), c.args.end());
        // The pointers lead into the strings of store, so store must be complete before this loop;
        // a later insert could move the strings and leave argv dangling.
        std::vector<char*> argv;
        for (auto& s : store) argv.push_back(s.data());
        platform::Options o;
        // Both streams are captured around the call alone, and handed back before the first
        // expectation, so that failure messages of the test itself are not swallowed.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        int status = platform::parseOptions(int(argv.size()), argv.data(), o);
        std::string out = testing::internal::GetCapturedStdout();
        std::string err = testing::internal::GetCapturedStderr();
        // Names the case in failure messages by its first two arguments, such as "--size 800x600".
        std::string what = store.size() > 1 ? store[1] + (store.size() > 2 ? " " + store[2] : "") : "(none)";
        EXPECT_EQ(status, c.status) << what;
        if (c.status == -1) {
            EXPECT_EQ(o.width, c.w) << what;
            EXPECT_EQ(o.height, c.h) << what;
            EXPECT_EQ(o.dataDir, c.dir) << what;
            EXPECT_EQ(o.verbose, c.verbose) << what;
        }
        if (c.status > 0) {
            // One clear line on the error stream.
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << what << ": " << err;
        }
        // Help goes to the output stream, not the error stream, and must mention the options.
        if (c.status == 0) {
            EXPECT_NE(out.find("--data-dir"), std::string::npos);
        }
    }
}

TEST_F(Parts, MaterialCopiesArePerObjectAndNamedAsInstances) {
    MaterialPtr paint = Material::create("TruckPaint", ShaderKind::Lit, Color::hex(0xff0000));
    Object& a = Object::create("A");
    Object& b = Object::create("B");
    auto& ra = a.add<MeshRenderer>();
    auto& rb = b.add<MeshRenderer>();
    // The same material fills two slots. Asking for materials() copies it slot by slot, so the two
    // copies differ from each other as well as from paint.
    ra.setSharedMaterials({paint, paint});
    rb.setSharedMaterial(paint);
    auto mats = ra.materials();
    ASSERT_EQ(mats.size(), 2u);
    EXPECT_EQ(mats[0]->name, "TruckPaint (Instance)");
    EXPECT_NE(mats[0], mats[1]);
    EXPECT_EQ(ra.materials()[0], mats[0]) << "copies are made once";
    // Painting a copy blue must leave the shared material red, both for its owner here and for the
    // other object that still draws with it.
    mats[0]->setColor(Color{0, 0, 1, 1});
    EXPECT_EQ(paint->color(), Color::hex(0xff0000));
    EXPECT_EQ(rb.sharedMaterial()->color(), Color::hex(0xff0000));
    EXPECT_EQ(rb.sharedMaterial(), paint);

    // Properties by name, with the defaults drawing relies on.
    Material m("M");
    EXPECT_EQ(m.getColor("_Color"), (Color{1, 1, 1, 1}));
    EXPECT_EQ(m.getColor("_EmissionColor"), (Color{0, 0, 0, 1}));
    EXPECT_EQ(m.getVector("_MainTex_ST"), Vec4(1, 1, 0, 0));
    EXPECT_FALSE(m.hasProperty("_Glossiness"));
    m.setFloat("_Glossiness", 0.6f);
    m.setTexture("_MainTex", Texture::create(2, 2));
    EXPECT_FLOAT_EQ(m.getFloat("_Glossiness"), 0.6f);
    EXPECT_TRUE(m.mainTexture());
    // Choosing a shader also moves the material to that shader's place in the drawing order, with
    // no separate call.
    m.setShader(ShaderKind::Transparent);
    EXPECT_EQ(m.renderQueue, renderQueue::Transparent);
}

// Takes a point to the screen and back, then checks that rays and viewport points tell the same
// story. The camera is moved and turned so that a mistake in either would show.
TEST_F(Parts, CameraPointsAndRaysAgree) {
    Object& o = Object::create("Cam");
    Camera& cam = o.add<Camera>();
    o.transform().setPosition({1, 2, -10});
    o.transform().setRotation(euler(10, 20, 0));
    EXPECT_EQ(cam.pixelWidth(), 1280);
    Vec3 world{3, 1, 5};
    Vec3 s = cam.worldToScreenPoint(world);
    // The z of a screen point is its depth, positive in front of the camera. The way back needs
    // it, since x and y alone fix a line and not a point.
    EXPECT_GT(s.z, 0);
    Vec3 back = cam.screenToWorldPoint(s);
    EXPECT_NEAR(glm::length(back - world), 0, 1e-3f);
    Ray r = cam.screenPointToRay(Vec2(s));
    // The direction is measured from the ray's own origin, so the check holds wherever along the
    // line the ray starts.
    Vec3 toWorld = glm::normalize(world - r.origin);
    EXPECT_NEAR(glm::dot(toWorld, r.direction), 1, 1e-5f);
    // The middle of the screen looks along the camera's forward; bottom-left is the origin.
    Ray mid = cam.viewportPointToRay({0.5f, 0.5f, 0});
    EXPECT_NEAR(glm::dot(mid.direction, o.transform().forward()), 1, 1e-5f);
    // A point 5 ahead, 1 to the left and 0.5 up: x falls below the middle and y above it, which
    // shows that viewport y grows upwards.
    Vec3 left = cam.worldToViewportPoint(o.transform().position() + o.transform().forward() * 5.f -
                                         o.transform().right() * 1.f + o.transform().up() * 0.5f);
    EXPECT_LT(left.x, 0.5f);
    EXPECT_GT(left.y, 0.5f);
    cam.orthographic = true;
    cam.orthographicSize = 4;
    // Without perspective, orthographicSize is half the height of the view. With a size of 4, a
    // point 4 up lies on the top edge, y = 1, at whatever distance, and z is still the 3 units
    // ahead.
    Vec3 top =
        cam.worldToViewportPoint(o.transform().position() + o.transform().forward() * 3.f + o.transform().up() * 4.f);
    EXPECT_NEAR(top.y, 1, 1e-4f);
    EXPECT_NEAR(top.z, 3, 1e-4f);
}

TEST_F(Parts, ATallScreenShowsTheWidthOfAFourByThreeOneWithMoreAboveAndBelow) {
    Object& o = Object::create("Cam");
    Camera& cam = o.add<Camera>();
    cam.fieldOfView = 60;
    // Where a point 10 m ahead sits across and up the picture.
    const Vec3 side = Vec3(10 * std::tan(glm::radians(30.f)) * 4 / 3, 0, 10),
               up(0, 10 * std::tan(glm::radians(30.f)), 10);
    struct Case {
        const char* what;
        int w, h;
        // The shape, as width over height, whose width a narrower screen still shows; 0 keeps the
        // vertical angle whatever the shape.
        float keep;
        bool target;
        // The middle is 0.5 and the edge 1. At 16:9 the side point sits at 0.5 + 0.5 * 1.333 /
        // 1.778 = 0.875. On a 9:16 screen that keeps 4:3's width, the upper point sits at 0.5 +
        // 0.5 * 0.5625 / 1.333 = 0.711. With the angle kept instead, the side point lands at
        // 1.685, outside the picture.
        float sideX, upY;  // viewport x of `side`, y of `up`
    } cases[] = {
        {"4:3: the angle as set", 1024, 768, 4.f / 3, false, 1, 1},
        {"16:9: the angle as set, wider", 1280, 720, 4.f / 3, false, 0.5f + 0.5f * (4.f / 3) / (16.f / 9), 1},
        {"9:16: as wide as 4:3, taller", 720, 1280, 4.f / 3, false, 1, 0.5f + 0.5f * (9.f / 16) / (4.f / 3)},
        {"1:1 keeping 16:9's width", 800, 800, 16.f / 9, false, 0.5f + 0.5f * (4.f / 3) / (16.f / 9),
         0.5f + 0.5f / (16.f / 9)},
        {"9:16 keeping the angle", 720, 1280, 0, false, 0.5f + 0.5f * (4.f / 3) / (9.f / 16), 1},
        {"9:16 into a texture", 720, 1280, 4.f / 3, true, 0.5f + 0.5f * (4.f / 3) / (9.f / 16), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cam.keepWidthOf = c.keep;
        // A camera that draws into a texture takes its shape from the texture and leaves
        // keepWidthOf aside, so this case expects the same numbers as the one that keeps the
        // angle.
        cam.targetTexture = c.target ? Texture::renderTarget(c.w, c.h, "Tall") : TexturePtr{};
        screen::driver::setWindowSize(c.w, c.h);
        EXPECT_NEAR(cam.worldToViewportPoint(side).x, c.sideX, 1e-4f);
        EXPECT_NEAR(cam.worldToViewportPoint(up).y, c.upY, 1e-4f);
        // Rays through the picture agree with it.
        EXPECT_NEAR(glm::dot(cam.viewportPointToRay({c.sideX, 0.5f, 0}).direction, glm::normalize(side)), 1, 1e-5f);
    }
    cam.targetTexture = {};
    screen::driver::setWindowSize(1280, 720);
}

// Walks through the order of choice: the tag beats priority, priority beats age, and age settles a
// tie. Cameras on inactive objects do not count, even tagged ones, and with none left the result
// is empty.
TEST_F(Parts, MainCameraIsTheHighestPriority) {
    Object& a = Object::create("A");
    Object& b = Object::create("B");
    Camera& ca = a.add<Camera>();
    Camera& cb = b.add<Camera>();
    EXPECT_EQ(Camera::main().get(), &ca) << "earliest enabled on a tie";
    cb.priority = 5;
    EXPECT_EQ(Camera::main().get(), &cb);
    a.tag = "MainCamera";
    EXPECT_EQ(Camera::main().get(), &ca) << "tagged cameras come first";
    a.setActive(false);
    EXPECT_EQ(Camera::main().get(), &cb);
    b.setActive(false);
    EXPECT_FALSE(Camera::main());
}

TEST_F(Parts, ParticlesEmitBurstAndDie) {
    Object& o = Object::create("Smoke");
    // The settings are passed in rather than assigned afterwards, because the system is already
    // playing when addWith returns.
    ParticleSystem& ps = o.addWith<ParticleSystem>([](ParticleSystem& p) {
        p.rateOverTime = 50;
        p.startLifetime = 1;
        p.duration = 2;
        p.looping = false;
        p.bursts.push_back({0.52f, 30, 1, 0.1f});
    });
    EXPECT_TRUE(ps.isPlaying()) << "plays on awake";
    // Ten steps of 0.05 s at 50 a second give about 25 particles, none yet old enough to die. The
    // burst at 0.52 s is still ahead, and the eleventh step, to 0.55 s, crosses it.
    for (int i = 0; i < 10; ++i) runtime::frame(0.05f);  // 0.5 s
    int beforeBurst = ps.particleCount();
    EXPECT_NEAR(beforeBurst, 25, 3);
    runtime::frame(0.05f);
    EXPECT_GE(ps.particleCount(), beforeBurst + 30 - 3) << "the burst";
    // Three more seconds bring the clock to 3.55 s. Emission ends at 2 s and the last particle
    // dies about 1 s later, so nothing may be left.
    for (int i = 0; i < 60; ++i) runtime::frame(0.05f);  // past duration and every life
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.isStopped());

    ps.emit(7);
    EXPECT_EQ(ps.particleCount(), 7) << "emit works while stopped";
    ps.play();
    ps.stop(ParticleStop::EmittingAndClear);
    EXPECT_EQ(ps.particleCount(), 0);
    // The cap cuts a request short instead of refusing it: 20 asked for, 5 made.
    ps.maxParticles = 5;
    ps.emit(20);
    EXPECT_EQ(ps.particleCount(), 5);

    // Switching off and on restarts it.
    o.setActive(false);
    EXPECT_EQ(ps.particleCount(), 0);
    o.setActive(true);
    EXPECT_TRUE(ps.isPlaying());
}

// Writes down the name of what was struck, one entry a hit, so a test can check both the number of
// hits and their order.
struct Hits : Component, ParticleCollisionListener {
    std::vector<std::string> names;
    void onParticleCollision(const ParticleCollision& hit) override {
        names.push_back(hit.other ? hit.other->name : "?");
    }
};

/// Drops let go at one point that fall in the world, collide and die on their first hit.
void fallingDrops(ParticleSystem& p) {
    // With nothing played on awake, the drops are just those a test emits. No starting speed and a
    // point shape make them fall straight down from the object.
    p.playOnAwake = false;
    p.collision = true;
    p.simulationSpace = ParticleSpace::World;
    p.gravityModifier = 1;
    p.startSpeed = 0;
    p.lifetimeLoss = 1;
    p.shape = ParticleShape::Point;
}

TEST_F(Parts, ParticlesBounceOffTheWorldAndReportHits) {
    Object& wall = Object::create("Fire");
    // A floor at y = 0 through an installed ray test.
    ParticleSystem::setRaycast([&](Vec3 from, Vec3 dir, float dist, uint32_t, ParticleCollision& hit) {
        // Rays that climb, run level or start beneath the floor miss. This also keeps the divisor
        // below above zero.
        if (dir.y >= 0 || from.y < 0) return false;
        // How far along the ray the floor lies: from a height of 0.1 straight down, t is 0.1. It
        // can be compared with dist because dir has length 1.
        float t = from.y / -dir.y;
        if (t > dist) return false;
        hit.point = from + dir * t;
        hit.normal = {0, 1, 0};
        hit.other = wall.ref();
        return true;
    });
    Object& o = Object::create("Water");
    o.transform().setPosition({0, 1, 0});
    Hits& hits = o.add<Hits>();
    // A hit is reported in two ways, to listeners on the object and to the system's own function,
    // and both must hear of all three drops.
    int callbacks = 0;
    ParticleSystem& ps = o.addWith<ParticleSystem>([&](ParticleSystem& p) {
        fallingDrops(p);
        p.startLifetime = 5;
        p.onParticleCollision = [&](const ParticleCollision&) { ++callbacks; };
    });
    ps.emit(3);
    // These steps add up to 1.2 s, far less than the 5 s life, so a drop that is gone at the end
    // died from its hit and not of age.
    for (int i = 0; i < 60; ++i) runtime::frame(0.02f);
    EXPECT_EQ(hits.names.size(), 3u);
    EXPECT_EQ(callbacks, 3);
    if (!hits.names.empty()) {
        EXPECT_EQ(hits.names[0], "Fire");
    }
    EXPECT_EQ(ps.particleCount(), 0) << "lifetime loss 1 kills on the hit";
}

TEST_F(Parts, ParticlesHitCollidersOfThePhysicsWorld) {
    physics::install();
    // The solid box reaches up to y = 0.5. The trigger lies between 1.4 and 1.6, right in the way
    // of drops let go at 3, so a trigger that counted would be the first name reported.
    Object& fire = Object::create("Fire");
    fire.addWith<BoxCollider>([](BoxCollider& b) { b.size = {4, 1, 4}; });
    Object& ghost = Object::create("Trigger");
    ghost.addWith<BoxCollider>([](BoxCollider& b) {
        b.size = {4, 0.2f, 4};
        b.isTrigger = true;
    });
    ghost.transform().setPosition({0, 1.5f, 0});
    Object& o = Object::create("Water");
    o.transform().setPosition({0, 3, 0});
    Hits& hits = o.add<Hits>();
    ParticleSystem& ps = o.addWith<ParticleSystem>(fallingDrops);
    runtime::frame(0.02f);
    ps.emit(2);
    for (int i = 0; i < 60; ++i) runtime::frame(0.02f);
    ASSERT_EQ(hits.names.size(), 2u) << "triggers are passed through, solid colliders hit";
    EXPECT_EQ(hits.names[0], "Fire");
}

/// A 2 m group of a detailed and a plain level, shown from the given relative heights.
struct TwoLevels {
    // Members are set up in the order they are declared, so the object has to stay first: both
    // renderers sit on children of it, and the group is added to it.
    Object& o;
    MeshRenderer& hi;
    MeshRenderer& lo;
    LODGroup& g;
    TwoLevels(float hiFrom, float loFrom)
        : o(Object::create("Tree")),
          hi(Object::create("Hi", &o).add<MeshRenderer>()),
          lo(Object::create("Lo", &o).add<MeshRenderer>()),
          g(o.add<LODGroup>()) {
        hi.mesh = test::boxMesh({2, 2, 2}, {1, 1, 1});
        lo.mesh = hi.mesh;
        g.setLODs({{hiFrom, {Ref<Renderer>(hi)}}, {loFrom, {Ref<Renderer>(lo)}}});
        // Matches the height of the 2 m box, so the relative heights in the tests can be worked
        // out by hand.
        g.size = 2;
    }
};

TEST_F(Parts, LodShowsOneLevelBySize) {
    TwoLevels t(0.5f, 0.05f);
    Object& o = t.o;
    LODGroup& g = t.g;
    auto &hi = t.hi, &lo = t.lo;
    struct Case {
        float distance;
        int level;
    };
    // Relative height = 2 / (2 d tan 30°).
    for (Case c : {Case{2, 0}, Case{10, 1}, Case{100, -1}, Case{1, 0}}) {
        g.select({0, 0, -c.distance}, 60, false, 0);
        EXPECT_EQ(g.currentLod(), c.level) << c.distance;
        EXPECT_EQ(hi.lodHidden(), c.level != 0) << c.distance;
        EXPECT_EQ(lo.lodHidden(), c.level != 1) << c.distance;
    }
    // The last case left the plain level hidden. Switching the object off and on lifts that until
    // the group selects again.
    o.setActive(false);
    o.setActive(true);
    EXPECT_FALSE(lo.lodHidden());
}

TEST_F(Parts, LinePositionsAndBlendShapes) {
    Object& o = Object::create("Rope");
    LineRenderer& l = o.add<LineRenderer>();
    l.setPositionCount(2);
    l.setPosition(1, {0, 3, 0});
    l.setPosition(5, {9, 9, 9});  // ignored
    // A point added by growing the line starts as a copy of the last one, here (0, 3, 0), and not
    // at zero. Reading past the end does give zero.
    l.setPositionCount(3);
    EXPECT_EQ(l.getPosition(2), Vec3(0, 3, 0));
    EXPECT_EQ(l.getPosition(7), Vec3(0));

    auto mesh = test::boxMesh({1, 1, 1}, {1, 1, 1});
    BlendShape smile;
    smile.name = "Smile";
    smile.deltaPositions.assign(mesh->positions.size(), Vec3(0, 1, 0));
    mesh->blendShapes.push_back(smile);
    SkinnedMeshRenderer& s = o.add<SkinnedMeshRenderer>();
    // The renderer shares this mesh, so shapes, bones and weights added to it further down take
    // effect without setting it again.
    s.mesh = mesh;
    // Weights are percentages: 50 moves a vertex by half its delta of 1, hence the 0.5 below.
    s.setBlendShapeWeight("Smile", 50);
    s.setBlendShapeWeight(3, 80);  // out of range: ignored
    EXPECT_FLOAT_EQ(s.getBlendShapeWeight(0), 50);
    EXPECT_FLOAT_EQ(s.getBlendShapeWeight("Nope"), 0);
    Mesh baked;
    s.bakeMesh(baked);
    EXPECT_NEAR(baked.positions[0].y - mesh->positions[0].y, 0.5f, 1e-5f);
    // A shape trimmed to the run of vertices it moves bakes as it did whole.
    BlendShape blink;
    blink.name = "Blink";
    blink.deltaPositions.assign(mesh->positions.size(), Vec3(0));
    blink.deltaPositions[2] = {0, 0, 1};
    blink.deltaPositions[4] = {0, 0, 2};
    // Vertices 2 and 4 move, so the run kept is 2 to 4: three deltas, with a zero for vertex 3 in
    // the middle. firstVertex tells where the run starts in the mesh.
    blink.trim();
    EXPECT_EQ(blink.firstVertex, 2u);
    ASSERT_EQ(blink.deltaPositions.size(), 3u);
    mesh->blendShapes.push_back(blink);
    s.setBlendShapeWeight("Smile", 0);
    s.setBlendShapeWeight("Blink", 100);
    s.bakeMesh(baked);
    for (size_t i = 0; i < mesh->positions.size(); ++i)
        EXPECT_NEAR(baked.positions[i].z - mesh->positions[i].z, i == 2 ? 1.f : i == 4 ? 2.f : 0.f, 1e-6f) << i;
    // Back to the smile alone, so the bone check below can count on its 0.5.
    s.setBlendShapeWeight("Blink", 0);
    s.setBlendShapeWeight("Smile", 50);

    // One bone moved up by 2 carries the whole mesh.
    Object& bone = Object::create("Bone", &o);
    // Ties the vertices wholly to bone 0. With an identity bind pose, the bone's own movement is
    // what reaches the mesh: 0.5 from the smile and 2 from the bone make 2.5.
    mesh->boneIndices.assign(mesh->positions.size(), glm::u16vec4(0));
    mesh->boneWeights.assign(mesh->positions.size(), Vec4(1, 0, 0, 0));
    mesh->bindPoses = {Mat4(1)};
    s.bones = {bone.ref()};
    bone.transform().setLocalPosition({0, 2, 0});
    s.bakeMesh(baked);
    EXPECT_NEAR(baked.positions[0].y - mesh->positions[0].y, 2.5f, 1e-4f);
    // The culling bounds go with the root bone, so a part bent far from its rest place is still drawn.
    mesh->recalculateBounds();
    EXPECT_NEAR(s.localBounds().center.y, mesh->bounds.center.y, 1e-4f) << "no root bone: the object's space";
    s.rootBone = bone.ref();
    EXPECT_NEAR(s.localBounds().center.y, mesh->bounds.center.y + 2, 1e-4f);
}

TEST_F(Parts, LowLevelShowsPlainerLevelsSoonerAndCullsAsBefore) {
    // The level must be set before the biases are read, since the thresholds of the group are
    // built from them.
    quality::setLevel(0);
    const float lodBias = quality::current().lodBias, plainerBias = quality::current().plainerBias;
    // Makes sure the level really has a lower bias for choosing plainer levels, with enough of a
    // gap for the 38 m case to tell the two apart.
    ASSERT_LT(plainerBias, lodBias * 0.8f);
    // Relative height = 2 / (2 d tan 30°): by lodBias alone, detailed within 40 m, shown within 100 m.
    const float k = 1.f / std::tan(30.f * kDeg2Rad);
    TwoLevels t(k * lodBias / 40.f, k * lodBias / 100.f);
    LODGroup& g = t.g;
    struct Case {
        float distance;
        int level;
    };
    // By lodBias alone, 38 m would still be detailed; a bias under 0.8 of it brings that limit
    // from 40 m to below 32 m. The same cut on culling would hide the object before 80 m, yet at
    // 95 m it must still show.
    for (Case c : {Case{10, 0}, Case{38, 1}, Case{95, 1}, Case{105, -1}}) {
        g.select({0, 0, -c.distance}, 60, false, 0);
        EXPECT_EQ(g.currentLod(), c.level) << c.distance;
    }
    // Near the camera, and at the full levels, the choice is lodBias's alone.
    EXPECT_FLOAT_EQ(quality::plainerScale(quality::plainerFrom - 1), 1);
    quality::setLevel(3);
    EXPECT_FLOAT_EQ(quality::plainerScale(1000), 1);
}

// Levels run from 0 to 3, and a number outside is brought to the nearest end: 7 becomes 3 and -1
// becomes 0.
TEST(Quality, LevelsScaleDown) {
    quality::setLevel(7);
    EXPECT_EQ(quality::level(), 3);
    EXPECT_TRUE(quality::current().shadows);
    EXPECT_FLOAT_EQ(quality::current().drawDistance, 330);
    EXPECT_FLOAT_EQ(quality::renderScale(), 1);
    // Comparing neighbours is enough to show that no lower level draws sharper or farther than a
    // higher one.
    for (int l = 1; l < quality::levelCount; ++l) {
        EXPECT_LE(quality::at(l - 1).renderScale, quality::at(l).renderScale);
        EXPECT_LE(quality::at(l - 1).drawDistance, quality::at(l).drawDistance);
    }
    quality::setLevel(-1);
    EXPECT_EQ(quality::level(), 0);
    EXPECT_FALSE(quality::current().shadows);
    // A scale set by hand wins over the one of the level.
    quality::setRenderScale(0.25f);
    EXPECT_FLOAT_EQ(quality::renderScale(), 0.25f);
    quality::setRenderScale(0);
    quality::setLevel(3);
}

}  // namespace

namespace {

// A sixteen-bit picture keeps 5-6-5 texels alone: what is written reads back at those levels and opaque, a PNG
// of it is written whole, and once its pixels are freed it reads transparent black and cannot be saved.
TEST(Texture, SixteenBitPicturesKeepFiveSixFiveTexels) {
    auto t = Texture::sixteenBit(3, 2, "sixteen");
    ASSERT_TRUE(t->sixteenBits());
    EXPECT_TRUE(t->rgba().empty());
    ASSERT_EQ(t->texels565().size(), 6u);
    t->setPixel(2, 1, Color(1, 0.5f, 0.2f, 0.3f));
    // Texel 5 is row 1, column 2 of a picture 3 wide. Channels round to the nearest step: 0.5 * 63
    // = 31.5 becomes 32 and 0.2 * 31 = 6.2 becomes 6. The alpha of 0.3 has no bits to go to, so it
    // reads back as 1.
    EXPECT_EQ(t->texels565()[5], uint16_t(31 << 11 | 32 << 5 | 6));
    Color c = t->getPixel(2, 1);
    EXPECT_FLOAT_EQ(c.r, 1);
    EXPECT_FLOAT_EQ(c.g, 32 / 63.f);
    EXPECT_FLOAT_EQ(c.b, 6 / 31.f);
    EXPECT_FLOAT_EQ(c.a, 1);
    EXPECT_EQ(t->getPixel(0, 0), Color(0, 0, 0, 1));
    std::string png = testsupport::outDir() + "/haulyard-sixteen.png";
    ASSERT_TRUE(t->savePng(png));
    auto back = Texture::fromPng(png);
    ASSERT_TRUE(back);
    // The file holds eight bits a channel: 32/63 of 255 is 129.5, stored as 130, and 6/31 of 255
    // is 49.4, stored as 49.
    EXPECT_EQ(back->getPixel(2, 1), Color(1, 130 / 255.f, 49 / 255.f, 1));
    t->releasePixels();
    EXPECT_TRUE(t->released());
    EXPECT_EQ(t->getPixel(2, 1), Color(0, 0, 0, 0));
    EXPECT_FALSE(t->savePng(png));
}

TEST(DataDir, TheOverrideIsCreatedAndEndsInASlash) {
    std::string dir = testsupport::outDir() + "/haulyard-data-test/deeper";
    // Removed first, so that a folder left by an earlier run cannot stand in for the one that
    // setDataDir has to make.
    std::filesystem::remove_all(dir);
    platform::setDataDir(dir);
    EXPECT_EQ(platform::dataDir(), dir + "/");
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    platform::setDataDir("");
}

TEST(Screen, RequestedFullScreenSizeFollowsTheWindowInProportion) {
    screen::driver::setWindowSize(2400, 1080);
    screen::setResolution(1800, 810, true);  // three quarters
    EXPECT_TRUE(screen::fullScreen());
    EXPECT_EQ(screen::width(), 1800);
    EXPECT_EQ(screen::height(), 810);
    EXPECT_EQ(screen::windowWidth(), 2400);
    // The request is kept as a share of the window, not as pixels: three quarters of 1200 by 540
    // is 900 by 405.
    screen::driver::setWindowSize(1200, 540);
    EXPECT_EQ(screen::width(), 900);
    EXPECT_EQ(screen::height(), 405);
    screen::setResolution(1000, 500, false);  // a window again, of that size
    EXPECT_FALSE(screen::fullScreen());
    EXPECT_EQ(screen::width(), 1000);
    screen::setResolution(0, 500, true);  // ignored
    EXPECT_EQ(screen::width(), 1000);
    screen::driver::setWindowSize(1280, 720);
}

}  // namespace
