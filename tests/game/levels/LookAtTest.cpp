// The components that keep objects turned toward a target: a fixed object, the player's vehicle, the camera
// in use, and the suspect's floating health label.
#include "LevelsFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Image.h"
#include "game/levels/helpers/LookAt.h"
#include "game/levels/police/OpponentDamageBar.h"

namespace levels_test {
namespace {

Ref<Object> at(const std::string& name, Vec3 p) {
    Object& o = Object::create(name);
    o.transform().setPosition(p);
    return o.ref();
}

/// The unit direction from `from` to `to`.
Vec3 toward(const Object& from, const Object& to) {
    // Both vectors compared in these tests have length 1, so their dot product is the cosine of
    // the angle between them and a value near 1 means facing the target. The two objects must
    // stand apart, since a zero vector has no direction.
    return glm::normalize(to.transform().position() - from.transform().position());
}

TEST_F(Levels, LookAtFacesItsTargetEveryFrameAsTheTargetMoves) {
    Ref<Object> target = at("Target", {10, 0, 0});
    Ref<Object> self = at("Sign", {0, 0, 0});
    self->add<LookAt>().target = target;
    runtime::frame(0.02f);
    EXPECT_NEAR(glm::dot(self->transform().forward(), Vec3(1, 0, 0)), 1.f, 1e-4f);
    // The new direction is up and backwards, a right angle away from the first one, so a component
    // that turned only once would fail the next check.
    target->transform().setPosition({0, 5, -5});
    runtime::frame(0.02f);
    EXPECT_NEAR(glm::dot(self->transform().forward(), toward(*self, *target)), 1.f, 1e-4f);
}

TEST_F(Levels, LookAtPlayerCarTurnsItsObjectsToThePlayerAndKeepsItsLastTargetWithoutOne) {
    GameManager& gm = makeHub();
    Object& o = Object::create("Signs");
    auto& look = o.add<LookAtPlayerCar>();
    // The flat sign stands at z = 10, so the way to a player at (10, 6, 0) is (10, 6, -10).
    // Dropping the height leaves (10, 0, -10), the direction expected below.
    Ref<Object> full = at("Full", {0, 0, 0}), flat = at("Flat", {0, 0, 10});
    Object& o2 = Object::create("FlatSigns");
    auto& lookFlat = o2.add<LookAtPlayerCar>();
    look.Objects.push_back(full);
    look.Objects.push_back(Ref<Object>{});  // an empty slot is passed over
    lookFlat.Objects.push_back(flat);
    lookFlat.onlyYRotation = true;

    runtime::frame(0.02f);  // no player yet: nothing to face, nothing turns
    EXPECT_FALSE(look.lookAt);
    EXPECT_NEAR(glm::dot(full->transform().forward(), axis::forward), 1.f, 1e-4f);

    // The player is set on the hub after both components have already run a frame, so they must
    // look it up again and not just once at their start.
    gm.Player = at("Player", {10, 6, 0});
    runtime::frame(0.02f);
    EXPECT_EQ(look.lookAt, gm.Player);
    EXPECT_NEAR(glm::dot(full->transform().forward(), toward(*full, *gm.Player)), 1.f, 1e-4f);
    // Only about the vertical axis: level, pointing at the player's x and z.
    const Vec3 f = flat->transform().forward();
    EXPECT_NEAR(f.y, 0.f, 1e-4f);
    EXPECT_NEAR(glm::dot(f, glm::normalize(Vec3(10, 0, -10))), 1.f, 1e-4f);

    // The player's vehicle gone: the last target is kept.
    Ref<Object> last = gm.Player;
    // Only the hub's reference is emptied; the player object itself still exists, so the kept
    // target remains something to face.
    gm.Player = {};
    runtime::frame(0.02f);
    EXPECT_EQ(look.lookAt, last);
    // Covers the empty slot, the frames before there was a player and the frame after it was gone:
    // none of them may log an error.
    EXPECT_EQ(log::errorCount(), 0);
}

TEST_F(Levels, LookAtTruckCameraFollowsTheCameraInUseTenTimesASecond) {
    GameManager& gm = makeHub();
    // The two cameras stand on opposite sides of the board, so the sign of x in its forward
    // direction tells which of them it follows.
    Ref<Object> truckCam = at("TruckCam", {10, 0, 0});
    gm.cameraComponent = truckCam->add<Camera>();
    gm.charCamera = at("CharCam", {-10, 0, 0});
    Object& o = Object::create("Billboards");
    o.setActive(false);
    auto& look = o.add<LookAtTruckCamera>();
    Ref<Object> board = at("Board", {0, 0, 0});
    look.Objects.push_back(board);
    o.setActive(true);

    runtime::frame(0.05f);
    EXPECT_NEAR(glm::dot(board->transform().forward(), axis::forward), 1.f, 1e-4f) << "not before 0.1 s";
    // 0.05 s + 0.06 s = 0.11 s, just past the first interval of 0.1 s.
    runtime::frame(0.06f);
    EXPECT_EQ(look.lookAt, truckCam);
    EXPECT_NEAR(glm::dot(board->transform().forward(), Vec3(1, 0, 0)), 1.f, 1e-4f);

    // The truck camera's object being on or off decides which camera counts as in use; nothing
    // else in the scene changes here.
    truckCam->setActive(false);  // on foot: the character's camera
    seconds(0.12f);
    EXPECT_EQ(look.lookAt, gm.charCamera);
    EXPECT_NEAR(glm::dot(board->transform().forward(), Vec3(-1, 0, 0)), 1.f, 1e-4f);

    o.setActive(false);  // switched off: no more turning
    // Makes the truck camera the one in use again. A component still running would pick it up
    // within 0.3 s, so an unchanged lookAt shows that the repeated turning has stopped.
    truckCam->setActive(true);
    seconds(0.3f);
    EXPECT_EQ(look.lookAt, gm.charCamera);
}

TEST_F(Levels, TheSuspectsLabelShowsTheRedFillCutToAWholePercentAndTurnsRedAtAFifth) {
    GameManager& gm = makeHub();
    // makeHub leaves the truck camera switched off, yet the label still takes it as its target.
    gm.truckCamera->transform().setPosition({0, 0, 20});
    Object& o = Object::create("HealthLabel");
    o.setActive(false);
    auto& label = o.add<LookAtCamera>();
    // Assigned while the object is off, because the label writes its first text as soon as it is
    // switched on.
    label.health = o.add<TextMesh>();
    o.setActive(true);
    EXPECT_EQ(label.target, gm.truckCamera);
    EXPECT_EQ(label.health->text, "100 %");
    runtime::frame(0.02f);
    EXPECT_EQ(label.health->text, "100 %") << "no suspect bar yet";
    EXPECT_NEAR(glm::dot(o.transform().forward(), Vec3(0, 0, 1)), 1.f, 1e-4f);

    Object& b = Object::create("SuspectBar");
    b.setActive(false);
    auto& bar = b.add<OpponentDamageBar>();
    bar.imageFillRed = Object::create("RedFill").add<Image>();
    b.setActive(true);
    struct Case {
        float fill;
        const char* text;
        bool red;
    };
    // The order of the rows matters, because they all change the same bar and label. Fractions are
    // cut, not rounded: 0.456 gives 45 and 0.125 gives 12. At 0.21 the label is still green, 0.125
    // turns it red, and the refill to 0.9 must not turn it back.
    for (Case c : {Case{0.456f, "45 %", false}, Case{0.21f, "21 %", false}, Case{0.125f, "12 %", true},
                   Case{0.9f, "90 %", true}}) {
        bar.imageFillRed->fillAmount = c.fill;
        runtime::frame(0.02f);
        EXPECT_EQ(label.health->text, c.text) << c.fill;
        EXPECT_EQ(label.health->color, c.red ? Color(1, 0, 0, 1) : Color(0, 1, 0, 1)) << c.fill << " (red stays red)";
    }
    EXPECT_EQ(log::errorCount(), 0);
}

}  // namespace
}  // namespace levels_test
