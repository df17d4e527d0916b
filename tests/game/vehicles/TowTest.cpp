// Tow trucks: the two arms' bounded motion and highlight, the crane-part holder, and the pick-up area that
// puts the truck in place and shows the arm's controls.
#include "../levels/LevelsFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/levels/towArea.h"
#include "game/vehicles/TruckController.h"
#include "game/vehicles/controllers/PartMotion.h"
#include "game/vehicles/controllers/TowTruck1Controller.h"
#include "game/vehicles/controllers/TowTruckController.h"
#include "game/vehicles/controllers/towTruck3Controller.h"
#include "kits/vehicle/CarController.h"

namespace tow_test {

using namespace hy;
using levels_test::Levels;

// Hangs a renderer with its own object under the parent and gives it the shared material m. The
// result is held as the base Renderer, the form the controller's hook and rod fields take, so a
// test can later read sharedMaterial() and see whether the highlight was put on or taken off.
Ref<Renderer> paintedMesh(Object& parent, const char* name, const MaterialPtr& m) {
    Object& o = Object::create(name, &parent);
    auto& r = o.add<MeshRenderer>();
    r.setSharedMaterial(m);
    return Ref<Renderer>(&r);
}

TEST_F(Levels, TowArmOneSlidesBetweenItsHeightsWithTheRopeAndHighlight) {
    auto paint = Material::create("Paint");
    paint->setMainTexture(Texture::create(2, 2));
    auto glow = Material::create("Glow");
    Object& truck = Object::create("Truck");
    Object& arm = Object::create("Arm", &truck);
    // The arm starts between its limits of 1 and 2.5, so it has room to move both ways and neither
    // limit is met at the start.
    arm.transform().setLocalPosition({0, 2, 0});
    Object& rope = Object::create("Rope", &arm);
    Ref<TowTruck1Controller> c = truck.addWith<TowTruck1Controller>([&](TowTruck1Controller& t) {
        t.movingPart = arm.ref();
        t.rope = rope.ref();
        t.ylimitup = 2.5f;
        t.ylimitdown = 1;
        t.upDownRate = 0.5f;
        t.ropeupDownRate = 0.25f;
        t.Mathook = paintedMesh(arm, "Hook", paint);
        t.MatRod = paintedMesh(arm, "Rod", paint);
        t.materialToBeChangeWithhook = glow;
        t.materialToBeChangeWithrod = glow;
    });
    runtime::frame(0.02f);
    EXPECT_EQ(TowTruck1Controller::instance.tryGet(), c.tryGet());

    // One second at 0.5 a second takes the arm from 2 to 1.5, while the rope's y scale grows from
    // 1 by 0.25 to 1.25. The tolerances leave room for about a frame of motion either way, since
    // one frame of 0.02 s moves the arm 0.01.
    c->partMoveDown();
    seconds(1);
    EXPECT_NEAR(arm.transform().localPosition().y, 1.5f, 0.03f);
    EXPECT_NEAR(rope.transform().localScale().y, 1.25f, 0.02f) << "the rope pays out as the arm falls";
    EXPECT_EQ(c->Mathook->sharedMaterial(), glow);
    // Three more seconds would carry the arm another 1.5 down, to 0, so it is the limit at 1 that
    // must stop it. One frame's step is 0.5 * 0.02 = 0.01, which makes the accepted band 0.99 to
    // 1, plus a little for rounding.
    seconds(3);
    EXPECT_GE(arm.transform().localPosition().y, 1 - 0.5f * 0.02f - 1e-4f) << "at most one step past the limit";
    EXPECT_LE(arm.transform().localPosition().y, 1.f);

    // Held at the upper limit: it stays, keeps its highlight and leaves the rope alone.
    c->partMoveup();
    // The climb from about 1 to 2.5 takes 3 s at 0.5 a second, so for the last 2 s the up command
    // is still held against the limit.
    seconds(5);
    // The resting height may lie up to a step past 2.5, so it is sampled here and the next second
    // is compared with the sample rather than with the limit itself.
    const float top = arm.transform().localPosition().y;
    const float ropeAtTop = rope.transform().localScale().y;
    EXPECT_GE(top, 2.5f);
    seconds(1);
    EXPECT_FLOAT_EQ(arm.transform().localPosition().y, top);
    EXPECT_FLOAT_EQ(rope.transform().localScale().y, ropeAtTop);
    EXPECT_EQ(c->MatRod->sharedMaterial(), glow);
    // Reaching a limit does not end the operation. It is this call that gives the rod its first
    // material back and clears both direction flags.
    c->Stopoperating();
    EXPECT_EQ(c->MatRod->sharedMaterial(), paint);
    EXPECT_FALSE(c->moveup || c->moveDown);
}

TEST_F(Levels, TowArmThreeSwingsThroughZeroAndStartsStowed) {
    Object& truck = Object::create("Truck");
    Object& arm = Object::create("Arm", &truck);
    Ref<towTruck3Controller> c = truck.addWith<towTruck3Controller>([&](towTruck3Controller& t) {
        t.movingPart = arm.ref();
        t.xlimitup = 61.3f;
        t.xlimitdown = -5;
        t.upDownRate = 30;
    });
    runtime::frame(0.02f);
    // Reads the arm's X angle afresh at each call. Checks on angles that may be below zero pass
    // the result through signedAngle, so that a reading of 355 counts as -5.
    auto angle = [&] { return PartMotion::localAngle(arm.transform(), PartMotion::Axis::X); };
    EXPECT_NEAR(angle(), 61.3f, 1e-3f) << "the first frame stows the arm at its upper limit";

    // Down from the stowed angle through 0 to the lower limit (and at most a step past it).
    c->partMoveDown();
    // The swing from 61.3 to -5 is 66.3 degrees, about 2.2 s at 30 a second, so the arm has come
    // to rest well before the 4 s are over. One frame turns 0.6 degrees, which is why 0.7 is
    // allowed.
    seconds(4);
    EXPECT_NEAR(signedAngle(angle()), -5, 0.7f);
    // Up from there back through 0.
    c->partMoveup();
    // Half a second at 30 a second is 15 degrees, so from -5 the arm should read about 10. A swing
    // that stuck at 0 on its way up would fail here.
    seconds(0.5f);
    EXPECT_NEAR(signedAngle(angle()), 10, 0.7f);

    // Resting exactly at 0 it cannot move down, and moves up normally.
    arm.transform().setLocalRotation(identityQuat());
    c->partMoveDown();
    // At 30 degrees a second 0.2 s is enough for 6 degrees of travel, so a tolerance of 1e-4 shows
    // that the arm did not turn at all.
    seconds(0.2f);
    EXPECT_NEAR(angle(), 0, 1e-4f);
    c->partMoveup();
    seconds(0.2f);
    EXPECT_NEAR(angle(), 6, 0.7f);
    // With a lower limit of -5 it moves up from any angle above 352.
    arm.transform().setLocalRotation(angleAxis(-7.5f, axis::right));
    // The up command from above is still in force. The arm starts at -7.5, which is 352.5 on a
    // full circle, and 0.1 s adds 3 degrees to give -4.5.
    seconds(0.1f);
    EXPECT_NEAR(signedAngle(angle()), -4.5f, 0.7f);
}

TEST_F(Levels, EnablingTowArmThreeStopsTheHubsRaise) {
    GameManager& gm = makeHub();
    // Both flags are raised before the controller exists, and no frame is run after it is added.
    // They must therefore be cleared, and the static instance set, while the component is being
    // added.
    gm.startMovingup = true;
    gm.moveup = true;
    Object& truck = Object::create("Truck");
    Ref<towTruck3Controller> c = truck.add<towTruck3Controller>();
    EXPECT_FALSE(gm.startMovingup);
    EXPECT_FALSE(gm.moveup);
    EXPECT_EQ(towTruck3Controller::instance.tryGet(), c.tryGet());
}

TEST_F(Levels, ACranePartIsMountedOnlyWhenTheLevelAsksForIt) {
    // Both settings run in one scene, so each pass builds its own level, part and truck and
    // removes them at its end.
    for (bool attach : {false, true}) {
        Object& levelObj = Object::create("Level");
        Object& part = Object::create("CranePart");
        // The part starts well away from the mount, so a part left alone (x stays 5) cannot be
        // mistaken for one that was mounted (x becomes 0).
        part.transform().setPosition({5, 0, 5});
        LevelData& level = levelObj.addWith<LevelData>([&](LevelData& l) {
            l.attachCranePart = attach;
            l.cranePart = part.ref();
        });
        (void)level;
        Object& refs = Object::create("Refs");
        Object& cam = Object::create("LevelCamera");
        // This camera replaces the truck's own childCamera when a part is attached. Without a part
        // the truck must keep the camera it was given.
        refs.addWith<towTruckReferences>([&](towTruckReferences& r) { r.childCamera = cam.ref(); });
        Object& truck = Object::create("Truck");
        Object& own = Object::create("OwnCamera", &truck);
        truck.addWith<TruckController>([&](TruckController& t) { t.childCamera = own.ref(); });
        Object& mount = Object::create("CranePos", &truck);
        mount.transform().setLocalPosition({0, 2, -1});
        truck.addWith<TowTruckController>([&](TowTruckController& h) { h.CranePos = mount.ref(); });
        runtime::frame(0.02f);
        // Comparing the condition with attach tests both directions at once: the part hangs on the
        // mount in the second pass and must not in the first.
        EXPECT_EQ(part.parent().tryGet() == &mount, attach);
        EXPECT_EQ(TruckController::instance->childCamera.tryGet(), attach ? &cam : &own);
        if (attach) {
            // Being the mount's child is not enough, as a part could keep its old distance from
            // it. A gap of zero shows that it was also moved onto the mount.
            EXPECT_NEAR(glm::length(part.transform().position() - mount.transform().position()), 0, 1e-4f);
        } else {
            EXPECT_NEAR(part.transform().position().x, 5, 1e-4f);
        }
        for (Object* o : {&levelObj, &part, &refs, &cam, &truck}) Object::destroy(o->ref());
        runtime::frame(0.02f);
    }
}

TEST_F(Levels, TheTowAreaPutsTheTruckInPlaceBehindABlankScreenAndShowsTheArmsControls) {
    struct Case {
        bool truck1, truck3;
        float speed;  ///< the top speed afterwards
    };
    // One row for each arm and one for an area with neither flag set. With an arm the top speed
    // ends at 50, without one at 220.
    for (Case k : {Case{true, false, 50}, Case{false, true, 50}, Case{false, false, 220}}) {
        GameManager& gm = makeHub();
        gm.blankScreen = panel("blankScreen");
        gm.ControllerButtons = panel("ControllerButtons");
        // The driving controls start shown, so that a row with an arm can prove they were hidden.
        // The two arm panels start hidden and must be opened by the area.
        gm.truckControls = panel("truckControls", true);
        gm.TowTruck1Controls = panel("TowTruck1Controls");
        gm.TowTruck3Controls = panel("TowTruck3Controls");
        Object& truck = Object::create("Truck");
        truck.tag = "Player";
        auto& rb = truck.add<Rigidbody>();
        truck.addWith<BoxCollider>([](BoxCollider& b) { b.size = {2, 2, 5}; });
        auto& car = truck.add<vehicle::CarController>();
        gm.Player = truck.ref();
        Object& areaObj = Object::create("TowArea");
        areaObj.transform().setPose({20, 0, 0}, euler(0, 90, 0));
        Object& pos = Object::create("TowTruckPos");
        pos.transform().setPose({30, 0, 4}, euler(0, 45, 0));
        areaObj.addWith<BoxCollider>([](BoxCollider& b) {
            b.isTrigger = true;
            b.size = {4, 3, 6};
        });
        areaObj.addWith<towArea>([&](towArea& a) {
            a.towTruckPos = pos.ref();
            a.towTruck1 = k.truck1;
            a.towTruck3 = k.truck3;
        });
        rb.isKinematic = true;
        // The truck was built at the origin, outside the area, and is moved into it only now that
        // everything is wired. The area's quarter turn lays its 6 deep side along x, so it reaches
        // from 17 to 23.
        truck.transform().setPosition({20, 1, 0});
        runtime::frame(0.02f);
        // The sequence is sampled at about 0.2 s (screen blank, drag raised to 4), 1.2 s (truck at
        // the target position) and 2.8 s (screen gone, drag back to 0.01).
        seconds(0.2f);
        EXPECT_TRUE(gm.blankScreen->activeSelf());
        EXPECT_FLOAT_EQ(rb.drag, 4);
        seconds(1.0f);
        EXPECT_NEAR(glm::length(truck.transform().position() - Vec3(30, 0, 4)), 0, 1e-3f);
        EXPECT_TRUE(rb.isKinematic) << "the arm works on a still truck";
        seconds(1.6f);
        EXPECT_FALSE(gm.blankScreen->activeSelf());
        EXPECT_FLOAT_EQ(rb.drag, 0.01f);
        EXPECT_EQ(gm.TowTruck1Controls->activeSelf(), k.truck1);
        EXPECT_EQ(gm.TowTruck3Controls->activeSelf(), k.truck3);
        // The driving controls must be hidden when an arm is in use. With neither flag set the
        // right side is false and the line asks nothing of them.
        EXPECT_FALSE(gm.truckControls->activeSelf() && (k.truck1 || k.truck3));
        EXPECT_FLOAT_EQ(car.maxSpeed, k.speed);
        EXPECT_FALSE(areaObj.get<BoxCollider>()->enabled()) << "the area is used once";
        for (Object* o : {&gm.object(), &truck, &areaObj, &pos}) Object::destroy(o->ref());
        runtime::frame(0.02f);
    }
}

}  // namespace tow_test
