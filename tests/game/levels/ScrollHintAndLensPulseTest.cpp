// Two small attention helpers: a list that glides from its top to its bottom once to show that it scrolls,
// and a field-of-view pulse on the virtual camera in use.
#include "../../engine/ui/UiFixture.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "game/levels/helpers/UiAnimation.h"
#include "kits/camera/VirtualCamera.h"

namespace {

using namespace hy;

TEST_F(UiFixture, AListShownGlidesFromItsTopToItsBottomOnceAfterItsWait) {
    auto& list = verticalList(canvas(), "List", {400, 300}, 1200);
    auto& view = list.object();
    frame();
    list.setVerticalNormalizedPosition(0.3f);
    auto& hint = view.addWith<ScrollBarAnimator>([](ScrollBarAnimator& a) {
        a.yTime = 0.5f;
        a.xTime = 1;
    });
    frame();
    EXPECT_EQ(hint.scrollbar, Ref<ScrollRect>(&list)) << "the list on its own object";
    EXPECT_NEAR(list.verticalNormalizedPosition(), 1, 1e-3f) << "starts at the top";
    frame(36);  // 0.6 s: still waiting (0.2 s and then 0.5 s)
    EXPECT_NEAR(list.verticalNormalizedPosition(), 1, 1e-3f);
    frame(42);  // 0.7 s more: 0.6 s into the glide of 1 s
    EXPECT_NEAR(list.verticalNormalizedPosition(), 0.4f, 0.05f);
    frame(30);
    EXPECT_NEAR(list.verticalNormalizedPosition(), 0, 1e-3f) << "ends at the bottom";
    list.setVerticalNormalizedPosition(0.7f);
    frame(60);
    EXPECT_NEAR(list.verticalNormalizedPosition(), 0.7f, 1e-3f) << "once only: the player scrolls freely after";
}

TEST_F(UiFixture, ALensPulseNarrowsTheActiveVirtualCamerasViewAndWidensItBack) {
    auto camera = [](const char* name, bool on) {
        Object& o = Object::create(name);
        auto& v = o.add<cam::VirtualCamera>();
        v.lens.fieldOfView = 45;
        o.setActive(on);
        return Ref<cam::VirtualCamera>(&v);
    };
    auto off = camera("Parked", false), driving = camera("Driving", true);
    Object& o = Object::create("Pulse");
    o.setActive(false);
    auto& pulse = o.add<PembricTest>();
    pulse.virtualCameras = {off, Ref<cam::VirtualCamera>{}, driving};
    o.setActive(true);
    EXPECT_EQ(pulse.index, 2);
    float narrowest = 100;
    for (int i = 0; i < 45; ++i) {
        frame();
        narrowest = std::min(narrowest, driving->lens.fieldOfView);
    }
    EXPECT_NEAR(narrowest, 60, 0.5f) << "from 70 down to 60";
    frame(60);
    EXPECT_NEAR(driving->lens.fieldOfView, 70, 0.01f) << "and back to 70 once";
    EXPECT_EQ(off->lens.fieldOfView, 45) << "a camera switched off is left alone";
}

}  // namespace
