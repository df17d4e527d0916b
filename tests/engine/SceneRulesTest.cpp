/*
 * Pins down the rules of the scene runtime that game code relies on: callback order, destruction
 * at the end of a frame, routines and delayed calls, parenting, angles, scene loading and
 * templates. Most tests attach Probe components, which write their callbacks to one shared list,
 * then step frames by hand and compare that list with the expected order. The list is cleared
 * between phases, so each comparison covers one phase only. The base fixture fails any test that
 * ends with logged errors, so a test that provokes one must reset the count itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/SceneFixture.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

using namespace hy;

namespace {
// Shared by all probes and outlives each test, which is why Fixture clears it before the scene is
// loaded.
std::vector<std::string> gCalls;

// Writes "name.event" for each callback. Where several probes take part, the name is given through
// addWith's setup function, so that it is in place before the first callback.
struct Probe : Component {
    std::string tagName = "p";
    void onCreate() override { gCalls.push_back(tagName + ".create"); }
    void onEnable() override { gCalls.push_back(tagName + ".enable"); }
    void onStart() override { gCalls.push_back(tagName + ".start"); }
    void onUpdate() override { gCalls.push_back(tagName + ".update"); }
    void onDisable() override { gCalls.push_back(tagName + ".disable"); }
    void onDestroy() override { gCalls.push_back(tagName + ".destroy"); }
};

struct Ticker : Component {
    int ticks = 0;
    int delayed = 0;
    bool switchOffSelf = false;
    bool destroySelf = false;
    int afterSwitch = 0;
    // Three stretches: ticks is 1 after the start, 2 once 0.1 s has passed and 3 a frame later.
    // The two flags act in the second stretch, so a routine that ends with its object stops at 2.
    Routine count() {
        ++ticks;  // runs at once up to the first wait
        co_await seconds(0.1f);
        ++ticks;
        if (switchOffSelf) {
            // Switching the object off ends the routine only at its next wait, so the third tick
            // is not reached.
            object().setActive(false);
            ++afterSwitch;  // the stretch still finishes
        }
        // Destruction is put off to the end of the frame, so the routine can still run on to its
        // next wait.
        if (destroySelf) Object::destroy(objectRef());
        co_await nextFrame();
        ++ticks;
    }
    void bump() { ++delayed; }
};

struct Fixture : testsupport::EmptySceneTest {
    void SetUp() override {
        // Must come before the base SetUp, which already runs a frame.
        gCalls.clear();
        EmptySceneTest::SetUp();
    }
};
}  // namespace

TEST_F(Fixture, CallbackOrderNestsParentsBeforeChildren) {
    {
        // Holds back the callbacks of everything made inside the braces until the scope closes,
        // when they run for the finished tree.
        BuildScope b;
        Object& parent = Object::create("parent");
        parent.addWith<Probe>([](Probe& p) { p.tagName = "a"; });
        parent.addWith<Probe>([](Probe& p) { p.tagName = "b"; });
        Object& child = Object::create("child", &parent);
        child.addWith<Probe>([](Probe& p) { p.tagName = "c"; });
        auto& off = child.addWith<Probe>([](Probe& p) { p.tagName = "d"; });
        // Switched off before the scope closes, so this probe is created but gets no enable, start
        // or update.
        off.setEnabled(false);
        EXPECT_TRUE(gCalls.empty()) << "callbacks wait for the build scope";
    }
    // Create and enable come as a pair for each component, in the order they were added, with the
    // parent's components before the child's.
    std::vector<std::string> want{"a.create", "a.enable", "b.create", "b.enable", "c.create", "c.enable", "d.create"};
    EXPECT_EQ(gCalls, want);
    gCalls.clear();
    frames(1);
    // All starts come before the first update. A component can therefore rely on its neighbours
    // having started when its own update runs.
    std::vector<std::string> want2{"a.start", "b.start", "c.start", "a.update", "b.update", "c.update"};
    EXPECT_EQ(gCalls, want2);
}

TEST_F(Fixture, OffAndOnFiresBothAndOnWhenOnDoesNothing) {
    Object& o = Object::create("o");
    o.add<Probe>();
    // Outside a build scope, create and enable have already fired by now and are dropped from the
    // list.
    gCalls.clear();
    // Setting the state the object already has must not fire anything.
    o.setActive(true);
    EXPECT_TRUE(gCalls.empty());
    o.setActive(false);
    o.setActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"p.disable", "p.enable"}));
}

TEST_F(Fixture, DestructionWaitsForTheEndOfTheFrameAndStalesHandles) {
    Object& o = Object::create("o");
    Ref<Probe> p = Ref<Probe>(o.add<Probe>());
    Ref<Object> ro = o.ref();
    // Only requests the destruction. Handles to the object stay valid until the frame is over,
    // then those to its components go stale as well.
    Object::destroy(ro);
    EXPECT_TRUE(ro) << "still there until the frame ends";
    frames(1);
    EXPECT_FALSE(ro);
    EXPECT_FALSE(p);
    EXPECT_THROW(p->tagName.size(), NullReferenceError);
    EXPECT_EQ(gCalls.back(), "p.destroy");
}

TEST_F(Fixture, ErrorsInCallbacksAreCaughtLoggedAndTheFrameGoesOn) {
    // Calls through an empty handle, which throws from within the update.
    struct Thrower : Component {
        Ref<Object> nothing;
        void onUpdate() override { nothing->setActive(true); }
    };
    Object& a = Object::create("bad");
    a.add<Thrower>();
    // Made after the failing object and so updated after it. Its update shows that the error did
    // not cut the pass short.
    Object& b = Object::create("good");
    b.add<Probe>();
    frames(1);
    EXPECT_EQ(log::errorCount(), 1);
    // The logged message must name the object whose callback failed.
    EXPECT_NE(log::lastError().find("bad"), std::string::npos);
    EXPECT_EQ(gCalls.back(), "p.update");
    // Without this the base TearDown would fail the test.
    log::resetErrorCount();  // the one error this test makes
}

TEST_F(Fixture, RoutinesRunAtOnceEndWithTheirObjectAndFinishTheirStretch) {
    Object& o = Object::create("o");
    auto& t = o.add<Ticker>();
    t.start(t.count());
    EXPECT_EQ(t.ticks, 1);
    t.setEnabled(false);  // survives the component being disabled
    // Eight frames of 0.02 s make 0.16 s, enough for the 0.1 s wait and the frame after it.
    frames(8);
    EXPECT_EQ(t.ticks, 3);

    Object& o2 = Object::create("o2");
    auto& t2 = o2.add<Ticker>();
    t2.switchOffSelf = true;
    t2.start(t2.count());
    frames(10);
    // The second tick and the line after the switch-off both ran, but the routine did not come
    // back from its next wait and is no longer counted.
    EXPECT_EQ(t2.ticks, 2);
    EXPECT_EQ(t2.afterSwitch, 1);
    EXPECT_EQ(routines::count(), 0);

    Object& o3 = Object::create("o3");
    auto& t3 = o3.add<Ticker>();
    t3.destroySelf = true;
    t3.start(t3.count());
    frames(10);
    EXPECT_EQ(routines::count(), 0);
    EXPECT_EQ(log::errorCount(), 0);
}

TEST_F(Fixture, WaitsUseScaledTimeAndStopAtScaleZero) {
    Object& o = Object::create("o");
    auto& t = o.add<Ticker>();
    t.start(t.count());
    // With the scale at 0 the wait makes no progress, although 20 frames go by.
    time::setTimeScale(0);
    frames(20);
    EXPECT_EQ(t.ticks, 1);
    time::setTimeScale(1);
    frames(8);
    EXPECT_EQ(t.ticks, 3);
}

TEST_F(Fixture, DelayedCallsStackSurviveSwitchingOffCancelByMethodAndDieWithComponent) {
    Object& o = Object::create("o");
    auto& t = o.add<Ticker>();
    t.invoke(&Ticker::bump, 0.05f);
    // A second call to the same method is added and does not replace the first, so both arrive.
    t.invoke(&Ticker::bump, 0.05f);
    o.setActive(false);
    // 0.1 s passes while the object is off, and both 0.05 s calls still come.
    frames(5);
    EXPECT_EQ(t.delayed, 2);
    o.setActive(true);
    // Starts at once and repeats every 0.1 s. The 11 frames cover 0.22 s, so at least two more
    // calls must arrive on top of the 2 already counted.
    t.invokeRepeating(&Ticker::bump, 0, 0.1f);
    EXPECT_TRUE(t.isInvoking(&Ticker::bump));
    frames(11);
    EXPECT_GE(t.delayed, 4);
    // Cancelling goes by method, with no handle to the single call needed.
    t.cancelInvoke(&Ticker::bump);
    int before = t.delayed;
    frames(10);
    EXPECT_EQ(t.delayed, before);
    t.invoke(&Ticker::bump, 0.1f);
    // The call is still pending when its component goes, and has to go with it.
    Object::destroy(o.ref());
    frames(10);  // no call on a freed component
    EXPECT_EQ(log::errorCount(), 0);
}

TEST_F(Fixture, ReparentingKeepsWorldPoseAndChildOrder) {
    Object& a = Object::create("a");
    a.transform().setPosition({10, 0, 0});
    a.transform().setEulerAngles({0, 90, 0});
    Object& b = Object::create("b");
    b.transform().setPosition({10, 0, 5});
    b.setParent(&a);
    EXPECT_NEAR(glm::distance(b.transform().position(), Vec3(10, 0, 5)), 0, 1e-4);
    // The parent's quarter turn points its right axis along negative world z. The child lies 5
    // along positive z from it, which makes local x -5.
    EXPECT_NEAR(b.transform().localPosition().x, -5, 1e-4);
    Object& c = Object::create("c", &a);
    EXPECT_EQ(a.child(0)->name, "b");
    EXPECT_EQ(a.child(1)->name, "c");
    EXPECT_THROW(a.child(2), IndexError);
    // Moves the last child to the front, which pushes b back by one.
    c.setSiblingIndex(0);
    EXPECT_EQ(a.child(0)->name, "c");
}

TEST(Euler, ReadBackWrapsAndFoldsX) {
    struct Case {
        Vec3 in, out;
    };
    // Angles read back lie from 0 up to 360, and x is folded at the vertical. So -90 returns as
    // 270, and 120 about x returns as 60 with y and z both turned by 180, which is the same
    // rotation.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},     {{0, -90, 0}, {0, 270, 0}},   {{10, 20, 30}, {10, 20, 30}},
        {{-30, 0, 0}, {330, 0, 0}}, {{0, 360, 0}, {0, 0, 0}},     {{120, 0, 0}, {60, 180, 180}},
        {{0, 0, -45}, {0, 0, 315}}, {{45, 45, 45}, {45, 45, 45}},
    };
    for (auto& c : cases) {
        Vec3 e = eulerAngles(euler(c.in));
        for (int i = 0; i < 3; ++i) {
            // Compares around the circle, so 359.999 read for an expected 0 counts as a tiny
            // difference.
            float d = std::fabs(deltaAngle(e[i], c.out[i]));
            EXPECT_LT(d, 0.01f) << "in " << c.in.x << "," << c.in.y << "," << c.in.z << " axis " << i << " got "
                                << e[i];
            EXPECT_GE(e[i], 0.f);
            EXPECT_LT(e[i], 360.f);
        }
    }
    // Positive turn about y takes forward to the right; about x pitches it down.
    Vec3 f = euler(0, 90, 0) * axis::forward;
    EXPECT_NEAR(f.x, 1, 1e-5);
    Vec3 d = euler(90, 0, 0) * axis::forward;
    EXPECT_NEAR(d.y, -1, 1e-5);
}

TEST(MoveTowards, LandsExactly) {
    EXPECT_EQ(moveTowards(0.f, 1.f, 0.3f), 0.3f);
    // 0.9 + 0.3 would pass the target, so the result is the target itself. Callers can test for
    // arrival with ==, which is why these checks are exact.
    EXPECT_EQ(moveTowards(0.9f, 1.f, 0.3f), 1.f);
    Vec3 v = moveTowards(Vec3(0), Vec3(1, 2, 3), 100);
    EXPECT_EQ(v, Vec3(1, 2, 3));
    // A step of 200 degrees is more than the 90 needed and must return the target rotation
    // unchanged.
    Quat q = rotateTowards(identityQuat(), euler(0, 90, 0), 200);
    EXPECT_EQ(q, euler(0, 90, 0));
}

TEST_F(Fixture, ScenesLoadSpreadOverFramesAndAddedScenesDoNotBecomeActive) {
    // Each step is a piece of work the loader can put into a frame of its own.
    scenes::add("Spread", 5, [](SceneBuild& b) {
        b.step([] { Object::create("first").addWith<Probe>([](Probe& p) { p.tagName = "s1"; }); });
        b.step([] { Object::create("second").addWith<Probe>([](Probe& p) { p.tagName = "s2"; }); });
    });
    scenes::add("Extra", 6, [](SceneBuild&) { Object::create("extra"); });
    auto load = scenes::loadAsync("SPREAD");  // names match without case
    float last = 0;
    int frames = 0;
    // The limit of 20 frames turns a load that does not finish into a failure, not a hang.
    while (!load->isDone() && frames < 20) {
        runtime::frame(0.02f);
        EXPECT_GE(load->progress(), last);
        last = load->progress();
        if (!load->isDone()) {
            EXPECT_TRUE(gCalls.empty()) << "objects wait for the whole scene";
        }
        ++frames;
    }
    ASSERT_TRUE(load->isDone());
    EXPECT_GE(frames, 3) << "the work was spread";
    EXPECT_EQ(scenes::active()->name, "Spread");
    EXPECT_EQ(gCalls.front(), "s1.create");
    // An additive load brings in its objects next to the existing ones but leaves Spread as the
    // active scene.
    scenes::load("Extra", LoadMode::Additive);
    runtime::frame(0.02f);
    EXPECT_EQ(scenes::active()->name, "Spread");
    EXPECT_TRUE(Object::find("extra"));
    EXPECT_TRUE(Object::find("first"));
    // Takes away only the objects of the extra scene.
    scenes::unload("Extra");
    runtime::frame(0.02f);
    EXPECT_FALSE(Object::find("extra"));
    EXPECT_EQ(log::errorCount(), 0);
}

TEST_F(Fixture, AnObjectDestroyedWhileItsSceneStillLoadsNeverWakes) {
    // A builder may make a piece and then throw it away within its scene's load, over several frames.
    scenes::add("Discarding", 7, [](SceneBuild& b) {
        b.step([] {
            Object& kept = Object::create("kept");
            kept.addWith<Probe>([](Probe& p) { p.tagName = "kept"; });
            Object& gone = Object::create("gone", &kept);
            gone.addWith<Probe>([](Probe& p) { p.tagName = "gone"; });
            // The frame that runs this step ends, and removes the object, before the scene is
            // complete.
            Object::destroy(&gone);
        });
        // A second step keeps the load going after the piece was thrown away.
        b.step([] { Object::create("later"); });
    });
    auto load = scenes::loadAsync("Discarding");
    for (int i = 0; i < 20 && !load->isDone(); ++i) runtime::frame(0.02f);
    ASSERT_TRUE(load->isDone());
    runtime::frame(0.02f);
    EXPECT_TRUE(Object::find("kept"));
    EXPECT_FALSE(Object::find("gone"));
    // Not even create was called, so the discarded object did not wake when the scene appeared.
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "gone.create"), 0);
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "kept.create"), 1);
    EXPECT_EQ(log::errorCount(), 0);
}

TEST_F(Fixture, ASceneWaitingForTheNextBuildsItAndEachAppearsAsIfTheOtherWereLoadedAtOnceAfterIt) {
    // A level's scene and the town after it: the town is built while the level waits, and comes the frame
    // after the level, its hookup to what is live done only then.
    int level = 0;
    scenes::add("Level", 8, [&](SceneBuild& b) {
        Object::create("level").addWith<Probe>([](Probe& p) { p.tagName = "level"; });
        b.step([&] { ++level; });
    });
    std::vector<std::string> built;
    scenes::add("Town", 9, [&](SceneBuild& b) {
        built.push_back("build");
        Object::create("town").addWith<Probe>([](Probe& p) { p.tagName = "town"; });
        for (int i = 0; i < 3; ++i)
            b.step([&, i] {
                built.push_back("piece" + std::to_string(i));
                Object::create("piece" + std::to_string(i));
            });
        // Runs when the scene appears, not while it is built, so it can find objects of scenes
        // that came before it. What it creates wakes after the scene's own objects.
        b.onAppear([&] {
            // Sees the level live, as a load at once after it would.
            built.push_back(Object::find("level") ? "appear after level" : "appear alone");
            Object::create("hookup").addWith<Probe>([](Probe& p) { p.tagName = "hookup"; });
        });
    });
    auto first = scenes::loadAsync("Level", LoadMode::Additive);
    // Set before the first frame. The finished level is then held back until the next scene has
    // been built.
    first->waitForNext = true;
    auto second = scenes::loadAsync("Town", LoadMode::Additive);
    std::vector<std::string> frames;  // what each frame ended with
    for (int i = 0; i < 20 && !second->isDone(); ++i) {
        runtime::frame(0.02f);
        // One entry a frame: how many build entries exist so far, then which loads are done. "4
        // level" means the builder and three pieces have run and the level has just appeared.
        frames.push_back(std::to_string(built.size()) + (first->isDone() ? " level" : "") +
                         (second->isDone() ? " town" : ""));
        if (!first->isDone()) {
            EXPECT_TRUE(gCalls.empty()) << "nothing wakes before the level";
        }
    }
    ASSERT_TRUE(second->isDone());
    EXPECT_EQ(level, 1);
    // A frame for the loading screen, the level's builder, its step; then the town's builder with its first
    // piece and one piece a frame, the level coming with the last; the town the frame after.
    EXPECT_EQ(frames, (std::vector<std::string>{"0", "0", "0", "2", "3", "4 level", "5 level town"}));
    EXPECT_EQ(built, (std::vector<std::string>{"build", "piece0", "piece1", "piece2", "appear after level"}));
    // The level has a whole frame of its own, with start and update, before the town wakes. The
    // loop stops in the town's first frame, so only create and enable are recorded for it.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"level.create", "level.enable", "level.start", "level.update",
                                                "town.create", "town.enable", "hookup.create", "hookup.enable"}));
    for (const char* o : {"town", "piece0", "piece2", "hookup"}) EXPECT_TRUE(Object::find(o)) << o;

    // Loaded at once, the town's hookup comes after its pieces, in the same frame.
    built.clear();
    scenes::unload("Town");
    // Lets the first town go before it is loaded again under the same name.
    runtime::frame(0.02f);
    scenes::load("Town", LoadMode::Additive);
    runtime::frame(0.02f);
    EXPECT_EQ(built, (std::vector<std::string>{"build", "piece0", "piece1", "piece2", "appear after level"}));
    EXPECT_EQ(log::errorCount(), 0);
}

namespace {
/// Destroys another object when it goes, as a map marker takes its icon with it.
struct TakesAlong : Component {
    Ref<Object> other;
    // Runs while its own object is being removed, so the second destroy request arrives in the
    // middle of that work.
    void onDisable() override { Object::destroy(other); }
};
}  // namespace

TEST_F(Fixture, ObjectsDestroyedByOthersThatGoAreDisabledThenFreed) {
    Object& icon = Object::create("icon");
    icon.addWith<Probe>([](Probe& p) { p.tagName = "icon"; });
    Object& marker = Object::create("marker");
    marker.addWith<TakesAlong>([&](TakesAlong& t) { t.other = icon.ref(); });
    runtime::frame(0.02f);
    gCalls.clear();
    // Only the marker is destroyed here. The icon must go in the same frame and still get both its
    // disable and its destroy.
    Object::destroy(marker.ref());
    runtime::frame(0.02f);
    EXPECT_FALSE(Object::find("marker"));
    EXPECT_FALSE(Object::find("icon"));
    EXPECT_NE(std::find(gCalls.begin(), gCalls.end(), "icon.disable"), gCalls.end());
    EXPECT_NE(std::find(gCalls.begin(), gCalls.end(), "icon.destroy"), gCalls.end());
    EXPECT_EQ(log::errorCount(), 0);
}

namespace {
/// Switches other objects on or off from its update, as a HUD shows a panel.
struct Switcher : Component {
    // Applied in list order during one update and then emptied, so each request takes effect once.
    std::vector<std::pair<Ref<Object>, bool>> next;
    void onUpdate() override {
        for (auto& [o, on] : next) o->setActive(on);
        next.clear();
    }
};
}  // namespace

TEST_F(Fixture, WhatAnUpdateSwitchesOnIsUpdatedInThatPassOnlyWhenItComesLater) {
    Object& a = Object::create("a");
    a.addWith<Probe>([](Probe& p) { p.tagName = "a"; });
    // Updates follow creation order, so the switcher sits between a, whose turn comes before it,
    // and b, whose turn comes after.
    Object& s = Object::create("s");
    auto& sw = s.add<Switcher>();
    Object& b = Object::create("b");
    b.addWith<Probe>([](Probe& p) { p.tagName = "b"; });
    a.setActive(false);
    b.setActive(false);
    frames(2);  // both asleep through whole passes
    gCalls.clear();
    sw.next = {{a.ref(), true}, {b.ref(), true}};
    frames(1);
    // The turn of a has already passed, so it is only enabled, while b is still ahead and gets its
    // update. Neither has started, as the starts of this frame were over; b is thus updated once
    // before its start.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.enable", "b.enable", "b.update"}));
    gCalls.clear();
    frames(1);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.start", "b.start", "a.update", "b.update"}));
    gCalls.clear();
    // b is switched off before its turn and misses the update. a goes off and on after its turn,
    // so it fires both callbacks but is not updated twice.
    sw.next = {{b.ref(), false}, {a.ref(), false}, {a.ref(), true}};
    frames(1);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.update", "b.disable", "a.disable", "a.enable"}));
    gCalls.clear();
    sw.next = {{b.ref(), true}};
    frames(1);
    // b has started before, so coming back on gives it enable and update without a second start.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.update", "b.enable", "b.update"}));
}

TEST_F(Fixture, ALazyTemplateIsMadeWhenFirstLoadedAndAgainOnceDestroyed) {
    int made = 0;
    resources::addLazyTemplate("Lazy", [&] {
        ++made;
        return makeTemplate("Lazy", [](Object& o) { o.add<Probe>(); });
    });
    EXPECT_EQ(made, 0);
    Ref<Object> t = resources::loadTemplate("Lazy");
    ASSERT_TRUE(t);
    EXPECT_EQ(resources::loadTemplate("Lazy").get(), t.get());
    EXPECT_EQ(made, 1);
    // Once the template is gone, the next load must call the builder again and not return the
    // stale handle.
    Object::destroy(t);
    frames(1);
    EXPECT_TRUE(resources::loadTemplate("Lazy"));
    EXPECT_EQ(made, 2);
    EXPECT_FALSE(resources::loadTemplate("Missing"));
    // The builder refers to the local counter, so it is dropped before the test returns.
    resources::clear();
}

TEST_F(Fixture, ALazyAssetIsMadeOnceWhenFirstLoadedOnlyUnderItsTypeAndPath) {
    int made = 0;
    resources::addLazy<Texture>("LazyPicture", [&] {
        ++made;
        return Texture::create(2, 2);
    });
    EXPECT_EQ(made, 0);
    // A load with another type, or with a path that merely begins the same, finds nothing and must
    // not run the builder.
    EXPECT_FALSE(resources::load<Material>("LazyPicture"));
    EXPECT_FALSE(resources::load<Texture>("LazyPicture2"));
    EXPECT_EQ(made, 0);
    auto t = resources::load<Texture>("LazyPicture");
    ASSERT_TRUE(t);
    EXPECT_EQ(resources::load<Texture>("LazyPicture"), t);
    EXPECT_EQ(made, 1);
    resources::clear();
}

TEST_F(Fixture, ACopyOnlyTemplateRunsItsBuilderForEachCopyAndNeverForItself) {
    int built = 0;
    // The builder is kept and run on each copy, so the template itself stays without children.
    Ref<Object> t = makeCopyOnlyTemplate("Plain", [&](Object& o) {
        ++built;
        Object::create("Part", &o);
    });
    EXPECT_EQ(built, 0);
    EXPECT_TRUE(t->children().empty());
    Object& a = instantiate(t);
    Object& b = instantiate(t);
    EXPECT_EQ(built, 2);
    ASSERT_EQ(a.children().size(), 1u);
    EXPECT_EQ(b.children()[0]->name, "Part");
    // The template is inactive, yet its copies come out active.
    EXPECT_TRUE(a.activeInHierarchy());
    EXPECT_FALSE(t->activeInHierarchy());
}
