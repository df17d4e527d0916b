// The equipment's shared part motion: limit tests, turn and slide steps, the once-only limit step, and the
// highlight that release takes off again.
#include <gtest/gtest.h>

#include "../levels/LevelsFixture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/vehicles/controllers/PartMotion.h"

namespace part_motion_test {

using namespace hy;
using levels_test::Levels;
using PartMotion::Axis;

TEST(PartMotionLimits, AnglesMeetLimitsWithinAHundredthOfADegreeModulo360) {
    struct Case {
        float angle, limit;
        bool at;
    };
    // The difference is taken round the circle before it is compared: 355 and -5 are 360 apart and
    // so meet, and 359.996 is 0.004 from 0. The sign still counts, as 5 and -5 are 10 degrees
    // apart.
    for (Case c : {Case{150, 150, true}, Case{150.009f, 150, true}, Case{149.992f, 150, true},
                   Case{150.02f, 150, false}, Case{149.5f, 150, false},  // cut to whole degrees it would match
                   Case{355, -5, true}, Case{354.995f, -5, true}, Case{355.5f, -5, false}, Case{359.996f, 0, true},
                   Case{0.004f, 360, true}, Case{0.004f, -360, true}, Case{5, -5, false}, Case{30, 390, true}})
        EXPECT_EQ(PartMotion::atAngleLimit(c.angle, c.limit), c.at) << c.angle << " against " << c.limit;
    EXPECT_TRUE(PartMotion::atSlideLimit(2.005f, 2));
    EXPECT_FALSE(PartMotion::atSlideLimit(2.02f, 2));
    // 362 and 2 would be equal modulo 360, which is why slides need a test separate from that for
    // angles.
    EXPECT_FALSE(PartMotion::atSlideLimit(362, 2)) << "a sliding part's limit is a distance, not an angle";
}

TEST_F(Levels, ATurnReachesItsLimitExactlyAndTheLimitStepFiresOnce) {
    struct Case {
        Axis axis;
        float start, limit, step;
        // In this table the three rows with a negative limit never see it, and the three with a
        // limit between 0 and 360 do.
        bool lastTurnSeen;  ///< whether the final-step test ever passes on the way
    };
    for (Case c :
         {Case{Axis::X, 0, 150, 7, true}, Case{Axis::X, 100, 20, 7, true}, Case{Axis::Y, 10, -20, 3, false},
          Case{Axis::Z, 30, -5, 2, false}, Case{Axis::X, 20, -5, 2, false}, Case{Axis::Y, 200, 350, 4, true}}) {
        Object& o = Object::create("Part");
        Vec3 e(0);
        // The axis value doubles as the index of the vector component.
        e[int(c.axis)] = c.start;
        o.transform().setLocalRotation(euler(e));
        // The caller owns this flag. It starts true, and fireOnce uses it up the first time the
        // limit is reported.
        bool once = true;
        int fired = 0, lastTurns = 0, steps = 0;
        float prev = c.start;
        // The cap ends the loop if a turn never arrives, and the count below then fails. The
        // longest row, 200 to 350 by 4, needs 38 steps. Going from 0 to 150 by 7 reaches 147 after
        // 21 steps, so the last one must be cut to 3.
        for (; steps < 400 && fired == 0; ++steps) {
            auto out = PartMotion::turnToward(o.transform(), c.axis, c.limit, c.step);
            if (PartMotion::fireOnce(once, out.atLimit)) ++fired;
            if (out.lastTurn) ++lastTurns;
            float now = PartMotion::localAngle(o.transform(), c.axis);
            // The difference is taken round the circle because some rows cross zero: a step from 1
            // to 358 counts as 3 degrees, not 357.
            EXPECT_LE(std::fabs(deltaAngle(prev, now)), c.step + 1e-3f) << "never more than a step a frame";
            prev = now;
        }
        EXPECT_EQ(fired, 1);
        EXPECT_TRUE(PartMotion::atAngleLimit(prev, c.limit)) << prev << " for " << c.limit;
        EXPECT_EQ(lastTurns > 0, c.lastTurnSeen) << "start " << c.start << " limit " << c.limit;
        // Held on at the limit: nothing moves and the step does not fire again.
        for (int i = 0; i < 20; ++i) {
            auto out = PartMotion::turnToward(o.transform(), c.axis, c.limit, c.step);
            EXPECT_TRUE(out.atLimit);
            // The turn goes on reporting the limit, so the flag used up earlier is what keeps the
            // step from firing again.
            EXPECT_FALSE(PartMotion::fireOnce(once, out.atLimit));
        }
        EXPECT_TRUE(PartMotion::atAngleLimit(PartMotion::localAngle(o.transform(), c.axis), c.limit));
        // The other two axes stay where they were.
        Vec3 a = PartMotion::localAngles(o.transform());
        for (int k = 0; k < 3; ++k) {
            if (k == int(c.axis)) continue;
            // The signed form makes a reading just under 360 count as just under 0; comparing the
            // raw angle with 0 would fail there.
            EXPECT_NEAR(signedAngle(a[k]), 0, 1e-2f);
        }
        Object::destroy(o.ref());
    }
    runtime::frame(0.02f);
}

TEST_F(Levels, ATurnTakesTheShortestArcAndKeepsOrZeroesTheOtherAxes) {
    Object& o = Object::create("Part");
    o.transform().setLocalRotation(euler(10, 30, 0));
    // From 10 toward 350 about x: down through 0, not up through 180.
    PartMotion::turnToward(o.transform(), Axis::X, 350, 5);
    // One step of 5 leads from 10 to 5; the long way round would have given 15. Without a mode
    // argument the y angle of 30 is left alone.
    EXPECT_NEAR(PartMotion::localAngle(o.transform(), Axis::X), 5, 1e-3f);
    EXPECT_NEAR(PartMotion::localAngle(o.transform(), Axis::Y), 30, 1e-3f);
    // With the other axes zeroed the turn heads for (limit, 0, 0).
    for (int i = 0; i < 100; ++i) PartMotion::turnToward(o.transform(), Axis::X, 40, 5, PartMotion::OtherAxes::Zero);
    Vec3 a = PartMotion::localAngles(o.transform());
    // The hundred steps could cover 500 degrees, far more than the 35 from 5 to 40, so the result
    // shows where the turn settles and not a point on the way.
    EXPECT_NEAR(a.x, 40, 1e-2f);
    EXPECT_NEAR(signedAngle(a.y), 0, 1e-2f);
    // Taking the other axes from another part.
    Object& bed = Object::create("Bed");
    bed.transform().setLocalRotation(euler(0, 0, 12));
    // This form takes the remaining angles from the given transform, so the part ends with the
    // bed's 12 degrees about z while its own x heads for 20.
    for (int i = 0; i < 100; ++i) PartMotion::turnToward(o.transform(), Axis::X, 20, 5, bed.transform());
    a = PartMotion::localAngles(o.transform());
    EXPECT_NEAR(a.x, 20, 1e-2f);
    EXPECT_NEAR(a.z, 12, 1e-2f);
    // A rate of 0 moves nothing.
    auto out = PartMotion::turnToward(o.transform(), Axis::X, 90, 0);
    // A zero rate must not be taken for an arrival: the part still stands at 20, a long way from
    // 90.
    EXPECT_FALSE(out.atLimit);
    EXPECT_NEAR(PartMotion::localAngle(o.transform(), Axis::X), 20, 1e-2f);
}

TEST_F(Levels, ASlideMovesTowardItsLimitAndStopsThere) {
    Object& o = Object::create("Bed");
    o.transform().setLocalPosition({0.5f, 0, 0});
    int fired = 0;
    bool once = true;
    // The slide is a little over 3 units long and a hundred steps of 0.25 could cover 25, so most
    // of the calls are made at the limit, where the once flag must hold back further firing.
    for (int i = 0; i < 100; ++i)
        if (PartMotion::fireOnce(once, PartMotion::slideToward(o.transform(), 1, -3, 0.25f))) ++fired;
    EXPECT_EQ(fired, 1);
    Vec3 p = o.transform().localPosition();
    // The local x is kept from the start position, while y and z end on the two values passed in.
    EXPECT_FLOAT_EQ(p.x, 0.5f);
    EXPECT_FLOAT_EQ(p.y, 1);
    EXPECT_FLOAT_EQ(p.z, -3);
}

// A minimal controller for the test. Its constructor registers the flags and the mesh and material
// fields while these are still empty, so stopping works with whatever the fields hold by then. The
// registration refers to this object's own members, so their addresses must stay valid.
struct Arm : PartController {
    bool up = false, down = false, grab = false;
    Ref<Renderer> armMesh;
    List<Ref<Renderer>> forkMeshes;
    MaterialPtr armNormal, forkNormal;
    Arm() {
        motionFlags({&up, &down, &grab});
        restores(armMesh, armNormal);
        restores(forkMeshes, forkNormal);
    }
};

TEST_F(Levels, AHighlightTakesTheMainTextureAndStopPutsTheNormalMaterialsBack) {
    auto paint = Material::create("Paint");
    auto tex = Texture::create(2, 2, Color(1, 0, 0, 1));
    paint->setMainTexture(tex);
    auto glow = Material::create("Glow");
    Object& o = Object::create("Truck");
    auto mesh = [&](const char* n) {
        Object& m = Object::create(n, &o);
        auto& r = m.add<MeshRenderer>();
        r.setSharedMaterial(paint);
        return Ref<Renderer>(&r);
    };
    Ref<Arm> arm = o.addWith<Arm>([&](Arm& a) {
        a.armMesh = mesh("Arm");
        // The empty third entry checks that a missing renderer in the list is passed over without
        // stopping the rest.
        a.forkMeshes = {mesh("ForkL"), mesh("ForkR"), Ref<Renderer>()};
    });
    arm->up = arm->grab = true;
    PartMotion::highlight(arm->armMesh, glow, &arm->armNormal);
    // By now the mesh already wears the glow. Storing that as the normal material would make
    // release put the highlight back on.
    PartMotion::highlight(arm->armMesh, glow, &arm->armNormal);  // held: the next frame highlights again
    // The list form keeps one normal material for the whole set of forks, which suits renderers
    // that share their paint.
    PartMotion::highlight(arm->forkMeshes, glow, &arm->forkNormal);
    // The glow material itself is changed: it takes over the texture of the paint it covers, so
    // the part keeps its look while lit.
    EXPECT_EQ(glow->mainTexture(), tex);
    EXPECT_EQ(arm->armMesh->sharedMaterial(), glow);
    EXPECT_EQ(arm->forkMeshes[1]->sharedMaterial(), glow);
    EXPECT_EQ(arm->armNormal, paint) << "the normal material is kept, not the highlight";
    arm->Stopoperating();
    EXPECT_FALSE(arm->up || arm->down || arm->grab);
    EXPECT_EQ(arm->armMesh->sharedMaterial(), paint);
    EXPECT_EQ(arm->forkMeshes[0]->sharedMaterial(), paint);
    // Being disabled stops it as well.
    arm->down = true;
    PartMotion::highlight(arm->armMesh, glow, &arm->armNormal);
    // Disabling has to do the same work as Stopoperating, or a part switched off while held would
    // keep its flag and its highlight.
    arm->setEnabled(false);
    EXPECT_FALSE(arm->down);
    EXPECT_EQ(arm->armMesh->sharedMaterial(), paint);
    // Missing objects and materials are skipped.
    PartMotion::highlight(Ref<Renderer>(), glow);
    PartMotion::highlight(arm->armMesh, nullptr);
    PartMotion::restore(arm->armMesh, nullptr);
    // A missing highlight leaves the paint on, and a missing normal material does not strip the
    // mesh.
    EXPECT_EQ(arm->armMesh->sharedMaterial(), paint);
}

}  // namespace part_motion_test
