// The scenery switch, the knock-down props, detail by graphics level, spline clip ranges and the device
// tier switches, on small scenes.
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/levels/Keys.h"
#include "game/levels/LevelsFixture.h"
#include "game/levels/devicetier/DeviceTierSwitches.h"
#include "game/openworld/DamageSystem.h"
#include "game/openworld/EnvironmentEnableTrigger.h"
#include "game/openworld/EnvironmentManager.h"
#include "game/openworld/EnvironmentTrigger.h"
#include "game/openworld/HighDvcObjects.h"
#include "game/openworld/SplineMeshClipRangeController.h"
#include "kits/spline/Spline.h"
#include "kits/spline/SplineMesh.h"

namespace levels_test {
namespace {

// Handles to the pieces whose state the test reads back. The two audio objects are kept on the hub
// instead.
struct Switch {
    Ref<EnvironmentManager> env;
    Ref<Object> city, country;
    Ref<MeshRenderer> fields;
};

// Both building sets and both audio objects start shown, so the first switch has something to
// hide.
Switch makeSwitch(GameManager& gm) {
    Switch s;
    s.city = Levels::panel("CityBuildings", true);
    s.country = Levels::panel("CountryBuildings", true);
    // The audio objects are given to the hub and not to the manager, so the switch has to reach
    // them through the hub.
    gm.CityAudio = Levels::panel("CityAudio", true);
    gm.CountrySideAudio = Levels::panel("CountryAudio", true);
    Object& f = Object::create("Fields");
    s.fields = f.add<MeshRenderer>();
    Object& o = Object::create("Environment");
    s.env = o.addWith<EnvironmentManager>([&](EnvironmentManager& e) {
        e.CityBuildings.add(s.city);
        e.CountrySideBuildings.add(s.country);
        // The fields are listed as a renderer, so the switch turns off their drawing through
        // enabled() and the object itself stays active.
        e.CountrySideMeshRenderes.add(Ref<Renderer>(s.fields.get()));
    });
    return s;
}

/// A crossing volume marked city, countryside or both.
Object& volume(bool city, bool country) {
    Object& o = Object::create("Volume");
    // The tests hand this collider to onTriggerEnter themselves, so no physics step is needed and
    // the volume's position plays no part.
    o.addWith<BoxCollider>([](BoxCollider& b) { b.isTrigger = true; });
    o.addWith<EnvironmentTrigger>([&](EnvironmentTrigger& t) {
        t.CityTrigger = city;
        t.CountrySideTrigger = country;
    });
    return o;
}

}  // namespace

TEST_F(Levels, TheSceneryShowsOneOfCityAndCountrysideAndTheCutSceneCameraDecidesWhileItFlies) {
    GameManager& gm = makeHub();
    Switch s = makeSwitch(gm);
    // Index 0 picks the countryside and 1 the city. Each call has to show one set and hide the
    // other, buildings and audio alike.
    s.env->ActivateBuidings(0);
    EXPECT_FALSE(s.city->activeSelf());
    EXPECT_TRUE(s.country->activeSelf());
    EXPECT_TRUE(s.fields->enabled());
    EXPECT_FALSE(gm.CityAudio->activeSelf());
    EXPECT_TRUE(gm.CountrySideAudio->activeSelf());
    s.env->ActivateBuidings(1);
    EXPECT_TRUE(s.city->activeSelf());
    EXPECT_FALSE(s.country->activeSelf());
    EXPECT_FALSE(s.fields->enabled());
    EXPECT_TRUE(gm.CityAudio->activeSelf());
    s.env->ActivateBuidings(7);  // nothing
    EXPECT_TRUE(s.city->activeSelf());

    // Crossings by a moving object: a volume marked both ways switches to the countryside.
    Object& racer = Object::create("Racer");
    auto& mover = racer.add<EnvironmentEnableTrigger>();
    Object& both = volume(true, true);
    // The city is showing at this point, so a switch to the countryside can be told from no
    // reaction.
    mover.onTriggerEnter(*both.get<BoxCollider>());
    EXPECT_TRUE(s.country->activeSelf());
    // While the cut-scene camera flies, other movers change nothing; the camera itself does.
    s.env->StuntCameraActive = true;
    Object& toCity = volume(true, false);
    // The same mover switched the scenery a moment ago, so only the camera flag can explain that
    // nothing changes now.
    mover.onTriggerEnter(*toCity.get<BoxCollider>());
    EXPECT_TRUE(s.country->activeSelf());
    Object& cam = Object::create("StuntCamera");
    auto& camMover = cam.addWith<EnvironmentEnableTrigger>([](EnvironmentEnableTrigger& t) { t.isStuntCamera = true; });
    // This is the very volume that was ignored above; what differs is the mover, which is marked
    // as the stunt camera.
    camMover.onTriggerEnter(*toCity.get<BoxCollider>());
    EXPECT_TRUE(s.city->activeSelf());
    EXPECT_FALSE(s.country->activeSelf());

    // The volumes hide and show, and come back a second after a reset.
    s.env->Triggers.add(toCity.ref());
    s.env->DisableTriggers();
    EXPECT_FALSE(toCity.activeSelf());
    s.env->EnableTriggers();
    EXPECT_TRUE(toCity.activeSelf());
    // Starting the routine runs it up to its first wait, so the volume is already hidden on the
    // next line with no frame between. The 1.1 s that follow outlast its one-second pause.
    s.env->start(s.env->ResetTriggers());
    EXPECT_FALSE(toCity.activeSelf());
    seconds(1.1f);
    EXPECT_TRUE(toCity.activeSelf());
}

TEST_F(Levels, TheGraphicsLevelPicksStaticOrKnockDownProps) {
    // Levels 2 and 3 stand on either side of the threshold: up to 2 the plain prop stays, above it
    // the knock-down one.
    for (int gl : {0, 2, 3}) {
        prefs::setInt(PrefKeys::GL, gl);
        GameManager& gm = makeHub();
        Ref<Object> plain = panel("Lamp", true), knock = panel("Lamp (knock-down)", true);
        Object& o = Object::create("Environment");
        // The manager is added while its object is off, so it makes its choice at setActive(true)
        // with both lists filled. The checks follow without a frame.
        o.setActive(false);
        auto& e = o.add<EnvironmentManager>();
        e.Props.add(plain);
        e.PropsDestructable.add(knock);
        o.setActive(true);
        EXPECT_EQ(plain->activeSelf(), gl <= 2) << gl;
        EXPECT_EQ(knock->activeSelf(), gl > 2) << gl;
        EXPECT_EQ(gm.canDamageProps, gl > 2) << gl;
        Object::destroy(gm.objectRef());
        Object::destroy(o.ref());
        // The frame lets both removals finish, so the next round's hub does not meet this one.
        runtime::frame(0.02f);
    }
}

namespace {

// Handles into one knock-down prop. The DamageSystem sits on the root; the trigger, body, hit box
// and sound are on its children and move with it.
struct Prop {
    Ref<DamageSystem> ds;
    Ref<DamageTrigger> trigger;
    Ref<Object> body, plate;
    Ref<AudioSource> crash;
};

// Set canDamageProps on the hub before calling this, because the trigger's collider takes its
// state from it during start-up: on when true, off when false.
Prop makeProp(Vec3 at) {
    Prop p;
    Object& o = Object::create("Hydrant");
    o.transform().setPosition(at);
    Object& body = Object::create("Body", &o);
    body.add<BoxCollider>();
    Object& plate = Object::create("HitBox", &o);
    // The collider is left enabled here. The prop's start-up turns it off, and the knock turns it
    // on again.
    auto& hit = plate.add<BoxCollider>();
    Object& trig = Object::create("Trigger", &o);
    trig.addWith<BoxCollider>([](BoxCollider& b) {
        b.isTrigger = true;
        // The volume reaches 1.5 m from the prop's centre to each side, so a vehicle enters it
        // before touching the body and the prop has its rigidbody in time for the hit.
        b.size = Vec3(3);
    });
    Object& snd = Object::create("Crash", &o);
    auto& src = snd.add<AudioSource>();
    src.playOnAwake = false;
    p.ds = o.addWith<DamageSystem>([&](DamageSystem& d) {
        d.Children = body.ref();
        d.Trigger = trig.ref();
        d.EnableColliders.add(Ref<BoxCollider>(hit));
        d.CrashSound.add(Ref<AudioSource>(src));
    });
    // The trigger sits on a child, so Parent leads it back to the root that holds the
    // DamageSystem.
    p.trigger = trig.addWith<DamageTrigger>([&](DamageTrigger& t) { t.Parent = o.ref(); });
    p.body = body.ref();
    p.plate = plate.ref();
    p.crash = Ref<AudioSource>(src);
    // One frame runs the start-up of both components, so callers see the colliders in their
    // resting state.
    runtime::frame(0.02f);
    return p;
}

// Describes the given object as the other side of a collision. Only these three fields are filled;
// the rest keep their defaults.
Collision hitBy(Object& o) {
    Collision c;
    c.object = o.ref();
    c.collider = o.get<Collider>();
    c.rigidbody = o.get<Rigidbody>();
    return c;
}

}  // namespace

TEST_F(Levels, AKnockedDownPropGoesAfterTenSecondsAndStandsAgainOnceThePlayerIsFarAway) {
    GameManager& gm = makeHub();
    gm.canDamageProps = true;
    Object& floor = Object::create("Floor");
    floor.transform().setPosition({0, -0.5f, 0});
    // The slab is 1 m thick and centred at -0.5, so its top lies at height 0. It holds up the prop
    // once that has a moving body, for the ten and more seconds the test runs.
    floor.addWith<BoxCollider>([](BoxCollider& b) { b.size = {400, 1, 400}; });
    Object& walker = Object::create("Walker");
    walker.transform().setPosition({0, 0, 30});
    walker.add<BoxCollider>();
    walker.add<Rigidbody>();
    gm.character = walker.ref();
    Object& truck = Object::create("Truck");
    truck.tag = "Player";
    truck.transform().setPosition({40, 0, 0});
    truck.add<BoxCollider>();
    // A kinematic body is not moved by gravity or hits, so the truck stays where the test puts it
    // and the distances below are exact.
    truck.add<Rigidbody>().isKinematic = true;
    gm.Player = truck.ref();

    Prop p = makeProp({0, 0.6f, 0});
    // The standing place is noted before anything moves the prop, for comparison after the reset.
    const Vec3 home = p.ds->transform().position();
    EXPECT_TRUE(p.trigger->boxCollider->enabled());
    EXPECT_FALSE(p.ds->EnableColliders[0]->enabled());

    // The character on foot walks through and into it: nothing.
    p.trigger->onTriggerEnter(*walker.get<Collider>());
    // The walker has a collider and a rigidbody like the truck, so it is not passed over for lack
    // of either.
    p.ds->onCollisionEnter(hitBy(walker));
    EXPECT_FALSE(p.ds->rb);
    EXPECT_FALSE(p.ds->isDamaged);

    // The truck: the prop takes a body, then the hit knocks it down once.
    p.trigger->onTriggerEnter(*truck.get<Collider>());
    ASSERT_TRUE(p.ds->rb);
    EXPECT_FALSE(p.ds->rb->isKinematic);
    // The trigger has to come before the collision, as in play: entering it gives the prop the
    // free body that this hit then knocks over.
    p.ds->onCollisionEnter(hitBy(truck));
    EXPECT_TRUE(p.ds->isDamaged);
    EXPECT_TRUE(p.crash->enabled());
    EXPECT_FALSE(p.ds->Trigger->activeSelf());
    EXPECT_TRUE(p.ds->EnableColliders[0]->enabled());
    seconds(5);
    p.ds->onCollisionEnter(hitBy(truck));  // a second knock starts no second countdown
    // This is 10.2 s after the first knock but only 5.2 s after the second. The body is gone
    // already, so the second knock did not restart the countdown.
    seconds(5.2f);
    EXPECT_FALSE(p.body->activeSelf());
    ASSERT_EQ(gm.DamagedProps.count(), 1);
    // Now 10.4 s have passed since the second knock. A countdown of its own would have listed the
    // prop twice.
    seconds(5.2f);
    EXPECT_EQ(gm.DamagedProps.count(), 1);

    // Within 100 m it stays gone; beyond, the hub's look puts it back where it stood.
    p.ds->transform().setPosition(home + Vec3(3, -1, 2));
    truck.transform().setPosition({60, 0, 0});
    gm.StartResettingDamagedObjects();
    EXPECT_EQ(gm.DamagedProps.count(), 1);
    // At x = 60 the truck was under 100 m from the prop, whether measured from its shifted or its
    // standing place; at 120 it is beyond from both.
    truck.transform().setPosition({120, 0, 0});
    gm.StartResettingDamagedObjects();
    EXPECT_EQ(gm.DamagedProps.count(), 0);
    EXPECT_TRUE(p.body->activeSelf());
    EXPECT_TRUE(p.ds->Trigger->activeSelf());
    EXPECT_FALSE(p.ds->isDamaged);
    EXPECT_LT(glm::length(p.ds->transform().position() - home), 1e-4f);
    // The prop's body is gone only after a frame, so the check for it waits one.
    runtime::frame(0.02f);
    EXPECT_FALSE(p.ds->object().get<Rigidbody>());

    // With knock-downs off the trigger is off and collisions do nothing.
    gm.canDamageProps = false;
    Prop q = makeProp({10, 0.6f, 0});
    EXPECT_FALSE(q.trigger->boxCollider->enabled());
    // The collision is delivered directly, without the trigger, so the prop itself has to ignore
    // it.
    q.ds->onCollisionEnter(hitBy(truck));
    EXPECT_FALSE(q.ds->isDamaged);
}

TEST_F(Levels, DetailByGraphicsLevelIsAddedOnceAndOnlyUpToTheLevel) {
    prefs::setInt(PrefKeys::GL, 2);
    GameManager& gm = makeHub();
    std::vector<Ref<Object>> spots;
    Object& o = Object::create("Detail");
    o.setActive(false);
    auto& h = o.add<HighDvcObjects>();
    for (int i = 0; i < 3; ++i) {
        h.objects.add(makeTemplate("Extra" + std::to_string(i), [](Object&) {}));
        h.SpawnPositions.add(Object::create("Spot" + std::to_string(i)).ref());
    }
    // This list runs parallel to objects and SpawnPositions, each entry being the lowest level at
    // which its extra appears. At level 2 the entries 0 and 2 pass and 3 does not.
    h.GL_Android = {0, 2, 3};
    o.setActive(true);
    EXPECT_EQ(h.SpawnPositions[0]->childCount(), 0);  // after a short delay
    seconds(0.2f);
    EXPECT_EQ(h.SpawnPositions[0]->childCount(), 1);
    EXPECT_EQ(h.SpawnPositions[1]->childCount(), 1);
    EXPECT_EQ(h.SpawnPositions[2]->childCount(), 0);

    // Heavy pieces are copied once, however often their holder comes back.
    Object& holder = Object::create("Holder");
    holder.setActive(false);
    auto& env = holder.add<InstantiateEnv>();
    env.Prefab = makeTemplate("Heavy", [](Object&) {});
    holder.setActive(true);
    holder.setActive(false);
    // The holder comes on a second time; a copy made at each activation would leave two children.
    holder.setActive(true);
    EXPECT_EQ(holder.childCount(), 1);

    // Parked cars: shown at level 3 in single player, left alone online, hidden below 3.
    auto parked = [&](bool single, int gl) {
        prefs::setInt(PrefKeys::GL, gl);
        gm.SinglePlayer = single;
        // Each call gets a fresh lot that starts hidden, so a true result means the component
        // showed it.
        Ref<Object> lot = panel("ParkedCars", false);
        Object::create("Cars").add<OptionalCarsOpenWorld>().openWorldParkingLot.add(lot);
        runtime::frame(0.02f);
        return lot->activeSelf();
    };
    EXPECT_TRUE(parked(true, 3));
    EXPECT_FALSE(parked(false, 3));
    EXPECT_FALSE(parked(true, 2));
}

TEST_F(Levels, SplineTrackPiecesKeepTheirSavedClipRangesAcrossSwitchingOff) {
    Object& curve = Object::create("Curve");
    auto& sp = curve.add<spline::Spline>();
    sp.setPositions({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}});
    Object& o = Object::create("Track");
    o.setActive(false);
    auto& ctl = o.add<SplineMeshClipRangeController>();
    std::vector<Ref<spline::SplineMesh>> meshes;
    for (int i = 0; i < 2; ++i) {
        Object& m = Object::create("Piece" + std::to_string(i));
        auto& sm = m.add<spline::SplineMesh>();
        sm.spline = Ref<spline::Spline>(sp);
        meshes.push_back(Ref<spline::SplineMesh>(sm));
        ctl.splineMeshes.add(meshes.back());
    }
    // A range starting at 0 does not allow a save; one mesh with both ends off zero does.
    meshes[0]->setClipRange(0, 0.5);
    meshes[1]->setClipRange(0, 1);
    // The ranges are (0, 0.5) and (0, 1). Neither has both ends off zero, so nothing is stored.
    ctl.SaveClipRanges();
    EXPECT_TRUE(ctl.savedClipRanges.empty());
    meshes[1]->setClipRange(0.25, 0.75);
    // The second mesh now allows the save, and the save then takes each mesh in list order,
    // including the first one, whose range starts at 0.
    ctl.SaveClipRanges();
    ASSERT_EQ(ctl.savedClipRanges.size(), 2u);
    EXPECT_EQ(ctl.savedClipRanges[0], Vec2(0, 0.5f));
    EXPECT_EQ(ctl.savedClipRanges[1], Vec2(0.25f, 0.75f));

    o.setActive(true);
    // Switching off closes the ranges to 0. The pieces are not children of the track, so the
    // controller does this itself, and the saved list is what brings them back.
    o.setActive(false);
    EXPECT_EQ(meshes[1]->clipTo(), 0);
    o.setActive(true);
    seconds(0.06f);
    EXPECT_EQ(meshes[1]->clipTo(), 0);  // still within the delay
    // That makes 0.16 s in all since switching on, so the restoring delay lies between 0.06 and
    // 0.16 s.
    seconds(0.1f);
    EXPECT_FLOAT_EQ(float(meshes[1]->clipFrom()), 0.25f);
    EXPECT_FLOAT_EQ(float(meshes[1]->clipTo()), 0.75f);
    EXPECT_FLOAT_EQ(float(meshes[0]->clipTo()), 0.5f);
}

TEST_F(Levels, DeviceTierSwitchesFollowTheDrawDistanceAndGraphicsLevels) {
    // Far planes by "DD"; a missing or unknown level leaves the scene's value.
    for (auto [dd, far] :
         std::vector<std::pair<int, float>>{{0, 500}, {1, 150}, {2, 200}, {3, 200}, {4, 280}, {5, 500}}) {
        // The level is stored before the camera's object comes on, because it is read at that
        // moment. Levels 0 and 5 have no distance of their own and keep the 500 set below.
        prefs::setInt(PrefKeys::DD, dd);
        Object& o = Object::create("Cam");
        o.setActive(false);
        o.add<Camera>().farClipPlane = 500;
        o.add<cameraFar>();
        o.setActive(true);
        EXPECT_EQ(o.get<Camera>()->farClipPlane, far) << dd;
    }
    // Per-layer cull distances; a layer that does not exist touches no camera.
    const int small = layers::named("TestSmallThings");
    Object& c = Object::create("Eye");
    auto& cam = c.add<Camera>();
    Object& m = Object::create("Culler");
    m.setActive(false);
    auto& lc = m.add<LayerCullDistanceManager>();
    // One name exists and one does not. The later lookup giving -1 shows that asking for the
    // unknown name did not create it.
    lc.smallObjectsLayer = {"TestSmallThings", "NoSuchLayer"};
    lc.Cameras.add(Ref<Camera>(cam));
    m.setActive(true);
    EXPECT_EQ(cam.layerCullDistances[size_t(small)], 10.f);
    EXPECT_EQ(layers::find("NoSuchLayer"), -1);
    // Going through all 32 slots shows that the unknown layer's -1 was not used as an index into
    // another one.
    for (size_t i = 0; i < 32; ++i)
        if (int(i) != small) {
            EXPECT_EQ(cam.layerCullDistances[i], 0.f);
        }

    // Graphics level 2 keeps gates and flares, drops trees and shows the low-tier kit.
    prefs::setInt(PrefKeys::GL, 2);
    // The pieces start opposite to what level 2 should leave, apart from the tree, which is
    // removed outright, so each check sees a real change.
    Ref<Object> tree = panel("Tree", true), gate = panel("Gate", false), high = panel("High", true), low = panel("Low");
    Object& fps = Object::create("Fps");
    fps.addWith<FpsControl>([&](FpsControl& f) {
        f.Trees.add(tree);
        f.Gates.add(gate);
    });
    Object& flareHolder = Object::create("Flare");
    auto& flare = flareHolder.add<MeshRenderer>();
    flare.setEnabled(false);
    // The list holds components, so the flare is switched by the renderer's enabled flag and not
    // by hiding its object.
    flareHolder.addWith<FpsFlareControl>([&](FpsFlareControl& f) { f.Flares.add(Ref<Component>(&flare)); });
    Object& kit = Object::create("Kit");
    kit.addWith<DvcTypeKit>([&](DvcTypeKit& k) {
        k.HighDvc = high;
        k.LowDvc = low;
    });
    runtime::frame(0.02f);
    runtime::frame(0.02f);
    // An empty handle means the tree was destroyed and not merely hidden; the two frames above
    // give the removal time to finish.
    EXPECT_FALSE(tree);
    ASSERT_TRUE(gate);
    EXPECT_TRUE(gate->activeSelf());
    EXPECT_TRUE(flare.enabled());
    EXPECT_FALSE(high->activeSelf());
    EXPECT_TRUE(low->activeSelf());
}

}  // namespace levels_test
