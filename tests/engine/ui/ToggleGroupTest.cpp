// A group of toggles (a settings choice such as the control scheme): tapping one turns the others off.
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFixture.h"

using namespace hy;

namespace {

// One toggle under test with its check mark and the values its onValueChanged has delivered, in
// order.
struct Choice {
    Toggle* toggle;
    Object* mark;
    std::vector<bool> changes;
};

}  // namespace

TEST_F(UiFixture, TappingAToggleOfAGroupTurnsTheOtherOffAndTheOnlyOneOnStaysOn) {
    auto& c = canvas();
    c.get<Canvas>()->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    auto& holder = element(c, "Schemes", {0.5f, 0.5f}, {600, 100});
    auto& group = holder.add<ToggleGroup>();
    std::vector<Choice> choices(3);
    for (int i = 0; i < 3; ++i) {
        // (i - 1) * 200 puts the centres at x -200, 0 and 200. At 80 wide they leave gaps of 120,
        // so a tap at one centre can hit no other toggle.
        auto& t =
            element(holder, ("Scheme" + std::to_string(i)).c_str(), {0.5f, 0.5f}, {80, 80}, {float(i - 1) * 200, 0});
        t.add<Image>();
        auto& mark = element(t, "Checkmark", {0.5f, 0.5f}, {40, 40});
        auto& markImage = mark.add<Image>();
        Toggle& toggle = t.addWith<Toggle>([&](Toggle& tg) {
            tg.group = group;
            tg.graphic = markImage;
            tg.isOn = i == 0;
        });
        choices[size_t(i)] = {&toggle, &mark, {}};
    }
    // Listening starts only after the toggles are built, so their starting state is not recorded.
    // Each handler keeps a reference into choices, which must not grow from here on or those
    // references would dangle.
    for (auto& ch : choices) ch.toggle->onValueChanged.add([&ch](bool on) { ch.changes.push_back(on); });
    frame();
    EXPECT_EQ(group.toggles().size(), 3u);
    EXPECT_EQ(group.activeToggle(), Ref<Toggle>(choices[0].toggle));
    EXPECT_TRUE(choices[0].mark->activeSelf());
    EXPECT_FALSE(choices[1].mark->activeSelf());

    tap(centre(*choices[2].toggle));
    EXPECT_TRUE(choices[2].toggle->isOn);
    EXPECT_FALSE(choices[0].toggle->isOn);
    EXPECT_FALSE(choices[0].mark->activeSelf()) << "the mark of the one turned off goes";
    EXPECT_TRUE(choices[2].mark->activeSelf());
    EXPECT_EQ(choices[0].changes, std::vector<bool>{false});
    EXPECT_EQ(choices[2].changes, std::vector<bool>{true});
    EXPECT_TRUE(choices[1].changes.empty()) << "one already off hears nothing";
    EXPECT_EQ(group.activeToggle(), Ref<Toggle>(choices[2].toggle));

    tap(centre(*choices[2].toggle));  // the only one on cannot be switched off
    EXPECT_TRUE(choices[2].toggle->isOn);
    // Still the single entry from the first tap: the refused tap leaves isOn alone and raises no
    // event either.
    EXPECT_EQ(choices[2].changes.size(), 1u);

    group.allowSwitchOff = true;  // unless the group allows none
    tap(centre(*choices[2].toggle));
    EXPECT_FALSE(choices[2].toggle->isOn);
    // With nothing on, activeToggle() gives an empty reference, so callers have to test it before
    // use.
    EXPECT_FALSE(group.activeToggle());
}
