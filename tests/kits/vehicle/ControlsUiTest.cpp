// The on-screen driving controls on the engine's UI: keys and fingers press the same pads.
#include <gtest/gtest.h>

#include <functional>

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiFixture.h"
#include "kits/vehicle/DrivingControls.h"
#include "kits/vehicle/DrivingControlsUi.h"
#include "kits/vehicle/VehicleSettings.h"

using namespace hy;
using namespace hy::vehicle;
using K = input::Key;
using P = DrivingControls::Pad;

namespace {

struct ControlsUi : UiFixture {
    DrivingControls* controls = nullptr;
    Object* root = nullptr;
    void SetUp() override {
        resetSettings();
        UiFixture::SetUp();
        Object& canvas = Object::create("Canvas");
        canvas.add<Canvas>();
        root = &buildDrivingControls(canvas);
        controls = root->get<DrivingControls>().get();
        controls->driveActiveVehicle = false;
        frame(2);
    }
    bool tapHeld(K k, P p) {
        input::inject::keyDown(k);
        frame();
        bool held = controls->held(p);
        input::inject::keyUp(k);
        frame();
        return held && !controls->held(p);
    }
    HoldButton& button(const char* name) { return *root->findDeep(name)->get<HoldButton>(); }
};

TEST_F(ControlsUi, KeysPressTheOnScreenPads) {
    settings().automaticGear = false;  // the gear pads show with the manual gearbox only
    frame();
    struct Row {
        K key;
        P pad;
    };
    Row rows[] = {{K::W, P::Gas},           {K::Up, P::Gas},    {K::S, P::Brake},  {K::Down, P::Brake},
                  {K::A, P::Left},          {K::Left, P::Left}, {K::D, P::Right},  {K::Right, P::Right},
                  {K::Space, P::Handbrake}, {K::N, P::Nitro},   {K::X, P::GearUp}, {K::Z, P::GearDown},
                  {K::H, P::Horn},          {K::L, P::Lights}};
    for (Row r : rows) EXPECT_TRUE(tapHeld(r.key, r.pad)) << "key " << int(r.key) << " pad " << int(r.pad);
    // The key holds the drawn button down as a finger would.
    input::inject::keyDown(K::W);
    frame();
    EXPECT_TRUE(button("Gas").held());
    EXPECT_EQ(controls->poll(0.02f).throttle, 1);
    input::inject::keyUp(K::W);
    frame();
    EXPECT_FALSE(button("Gas").held());
}

TEST_F(ControlsUi, FingersPressPadsAndTurnTheWheel) {
    Rect r = ui::rectOf(*root->findDeep("Brake")).screenRect();
    input::inject::pointerDown(3, r.center());
    frame();
    EXPECT_TRUE(controls->held(P::Brake));
    input::inject::pointerUp(3, r.center());
    frame();
    EXPECT_FALSE(controls->held(P::Brake));

    settings().mobileController = MobileControllerType::SteeringWheel;
    frame(2);
    EXPECT_FALSE(root->findDeep("SteerButtons")->activeSelf());
    EXPECT_TRUE(root->findDeep("SteeringWheel")->activeInHierarchy());
    Rect w = ui::rectOf(*root->findDeep("SteeringWheel")).screenRect();
    Vec2 c = w.center();
    // Grab the top of the wheel and drag it a quarter turn clockwise.
    input::inject::pointerDown(1, c + Vec2(0, 70));
    frame();
    for (int i = 1; i <= 9; ++i) {
        float a = float(i) * 10 * kDeg2Rad;
        input::inject::pointerMove(1, c + Vec2(std::sin(a), std::cos(a)) * 70.f);
        frame();
    }
    float steer = controls->poll(0.02f).steer;
    EXPECT_NEAR(steer, 90.f / controls->steeringWheelMaxAngle, 0.05f);
    input::inject::pointerUp(1, c + Vec2(70, 0));
    frame(60);
    EXPECT_NEAR(controls->poll(0.02f).steer, 0, 1e-3f) << "springs back when let go";
    // The keys still steer with the wheel shown.
    input::inject::keyDown(K::D);
    frame();
    EXPECT_TRUE(controls->held(P::Right));
    input::inject::keyUp(K::D);
    frame();
}

TEST_F(ControlsUi, AHeldKeyStillSteersWhenThePadsShowAgain) {
    // The controls hidden and shown (a crane's panel, a cut-scene) while the key stays down, then the
    // steering style changed under it: the pad counts while the key is held and lets go with it.
    struct Case {
        const char* how;
        std::function<void()> hide, show;
    };
    Case cases[] = {
        {"controls off and on", [&] { root->setActive(false); }, [&] { root->setActive(true); }},
        {"their canvas off and on", [&] { root->parentPtr()->setActive(false); },
         [&] { root->parentPtr()->setActive(true); }},
        {"buttons swapped for the wheel", [] { settings().mobileController = MobileControllerType::SteeringWheel; },
         [] { settings().mobileController = MobileControllerType::TouchButtons; }},
    };
    for (const Case& c : cases)
        for (K k : {K::Left, K::A}) {
            input::inject::keyDown(k);
            frame();
            ASSERT_TRUE(controls->held(P::Left)) << c.how;
            c.hide();
            frame(3);
            c.show();
            frame(3);
            EXPECT_TRUE(controls->held(P::Left)) << c.how << ", key " << int(k);
            EXPECT_LT(controls->poll(0.5f).steer, 0) << c.how << ", key " << int(k);
            input::inject::keyUp(k);
            frame();
            EXPECT_FALSE(controls->held(P::Left)) << c.how << ", key " << int(k);
        }
    // A key pressed while no pad shows takes the pad when it appears.
    root->setActive(false);
    frame();
    input::inject::keyDown(K::W);
    frame();
    root->setActive(true);
    frame(2);
    EXPECT_TRUE(controls->held(P::Gas));
    input::inject::keyUp(K::W);
    frame();
    EXPECT_FALSE(controls->held(P::Gas));
}

}  // namespace
