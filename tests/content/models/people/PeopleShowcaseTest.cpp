/*
 * Poses a man and a woman in a small outdoor scene and saves pictures of them standing, moving and
 * seated, for a person to judge. The fixture builds the ground and both characters, and its
 * helpers aim the camera, advance time and save a frame. The test is one continuous sequence:
 * positions and animator parameters carry over from one picture to the next, so the order of the
 * steps matters. Automatic checks cover only that a picture was saved and that no errors were
 * logged.
 */
#include <gtest/gtest.h>

#include "engine/render/OffscreenFixture.h"

#include <cstdlib>
#include <string>

#include "content/models/Palette.h"
#include "content/models/kit/MeshBuilder.h"
#include "content/models/kit/Shapes.h"
#include "content/models/people/People.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Quality.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

using namespace hy;

namespace {

using testsupport::savedFrame;

// Off-screen pictures of the two characters standing, walking and seated, saved to look at.
struct PeopleShowcase : testsupport::PictureTest<> {
    // Both stay null until setScene() creates the characters.
    Object* man = nullptr;
    Object* woman = nullptr;
    PeopleShowcase() { sunAngles = {42, 30, 0}; }
    void setScene() override {
        cam->fieldOfView = 40;
        models::MeshBuilder b;
        b.color = palette::grass;
        models::box(b, {0, -0.1f, 0}, {60, 0.2f, 60});
        b.color = palette::asphalt;
        // The road's top is at -0.09 + 0.1 = 0.01, just above the grass at 0, so the two surfaces
        // do not flicker through each other.
        models::box(b, {0, -0.09f, 6}, {60, 0.2f, 7});
        testsupport::groundLook(b.build("Ground"));
        // Turned by 180° to face -z, where the first camera stands.
        man = &instantiate(people::manTemplate(), Vec3(-0.55f, 0, 0), euler(0, 180, 0));
        woman = &instantiate(people::womanTemplate(), Vec3(0.55f, 0, 0), euler(0, 180, 0));
    }
    void look(Vec3 from, Vec3 at) {
        cam->object().transform().setPosition(from);
        cam->object().transform().lookAt(at);
    }
    // Advances in short steps, about 78 for 1.3 seconds, so that animation plays through instead
    // of jumping.
    void run(float seconds, float dt = 1.f / 60) {
        for (float t = 0; t < seconds; t += dt) runtime::frame(dt);
    }
    void shot(const std::string& name) {
        runtime::frame(0.016f);
        app->frame();
        // A failed ASSERT leaves only this helper, so the test goes on to the remaining pictures.
        ASSERT_TRUE(savedFrame("people-" + name));
        EXPECT_EQ(log::errorCount(), 0);
    }
};

}  // namespace

TEST_F(PeopleShowcase, StandingWalkingAndSeated) {
    run(1.3f);
    look({0, 1.35f, -4.2f}, {0, 0.95f, 0});
    shot("standing");
    look({0, 1.62f, -1.3f}, {0, 1.55f, 0});
    shot("faces");
    look({-2.6f, 1.6f, 1.6f}, {0, 1.0f, 0});
    shot("standing-back");
    look({-0.2f, 1.05f, -0.75f}, {-0.55f, 0.86f, 0});
    shot("hands");

    // Walking and running across the camera, moved as the walker would move them.
    man->transform().setPose({-3, 0, 3}, euler(0, 90, 0));
    woman->transform().setPose({-3, 0, 4.6f}, euler(0, 90, 0));
    auto ma = man->get<Animator>(), wa = woman->get<Animator>();
    // Forward is speed as a share of 5: 1.6 gives 0.32 for the man, and the woman gets the full 1.
    ma->setFloat(people::params::Forward, 1.6f / 5);
    wa->setFloat(people::params::Forward, 5.f / 5);
    for (int i = 0; i < 50; ++i) {
        // The 90° turn points local z along +x. After 50 steps the man has gone about 1.33, to x =
        // -1.67, close to where the camera looks; the woman covers about 4.17.
        man->transform().translate({0, 0, 1.6f / 60}, false);
        woman->transform().translate({0, 0, 5.f / 60}, false);
        runtime::frame(1.f / 60);
    }
    look({-1.5f, 1.3f, -1.8f}, {-1.6f, 0.9f, 3.8f});
    shot("walking");

    // Seated at the wheel on a cushion 0.36 m up.
    models::MeshBuilder b;
    b.color = palette::asphaltDark;
    models::box(b, {0, 0.18f, -0.05f}, {0.5f, 0.36f, 0.5f}, 0.03f);
    models::box(b, {0, 0.7f, -0.3f}, {0.5f, 0.75f, 0.1f}, 0.03f);
    Object& seat = Object::create("Seat");
    seat.add<MeshRenderer>().mesh = b.build("Seat");
    seat.get<MeshRenderer>()->setSharedMaterial(Material::create("Seat", ShaderKind::Lit));
    seat.transform().setPosition({0, 0, 8});
    // His origin goes on top of the cushion, whose box is centred at 0.18 and is 0.36 high.
    man->transform().setPose({0, 0.36f, 8}, identityQuat());
    // Forward still holds the walking value and has to be cleared before he sits.
    ma->setFloat(people::params::Forward, 0);
    ma->setBool(people::params::DriveCar, true);
    ma->setFloat(people::params::CarStatus, 4);
    ma->play(people::states::DriveCar, 0, 0);
    // She stands beside the seat, turned toward him.
    woman->transform().setPose({1.2f, 0, 8.2f}, euler(0, -90, 0));
    wa->setFloat(people::params::Forward, 0);
    // Gives both animators time to act on the new parameters before the picture.
    run(1.2f);
    look({2.2f, 1.5f, 10.5f}, {0.3f, 0.8f, 8});
    shot("seated");
}
