/*
 * Checks which widget a key or a tap reaches, and what the draw list shows of it. The tests inject
 * key events or taps and run frames between them, since a press, its release and the layout take
 * effect as frames pass; clicks are then counted through the widgets' callbacks. Where key caps
 * matter, the vertex count of the draw list stands in for looking at the picture. The last test
 * runs no frames, because a control's interactable state must follow its parents and canvas groups
 * at once.
 */
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Stick.h"
#include "engine/ui/UiFixture.h"

using namespace hy;

// Two buttons share Space here, one of them under an inactive panel. A press shows while the key
// is down, but the click comes on release, so holding the key for several frames must not count.
TEST_F(UiFixture, KeysPressOnlyVisibleInteractableButtons) {
    auto& c = canvas();
    Button& go = button(c, "Go", {0.5f, 0.5f}, {0, 0});
    go.key = input::Key::Space;
    int clicks = 0;
    go.onClick.add([&] { ++clicks; });
    auto& hiddenPanel = ui::node("Hidden", c);
    Button& behind = button(hiddenPanel, "HiddenGo", {0.5f, 0.5f}, {0, 200});
    behind.key = input::Key::Space;
    int hiddenClicks = 0;
    behind.onClick.add([&] { ++hiddenClicks; });
    hiddenPanel.setActive(false);
    frame();

    input::inject::keyDown(input::Key::Space);
    frame();
    EXPECT_TRUE(go.isPressed());  // the key holds the button down like a finger
    frame(3);
    EXPECT_EQ(clicks, 0);
    input::inject::keyUp(input::Key::Space);
    frame();
    EXPECT_FALSE(go.isPressed());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(hiddenClicks, 0);
    EXPECT_TRUE(input::keyboardUsed());

    // A way to put the button out of the key's reach and the way to undo it. Each show must fully
    // reverse its hide, or the next case would pass for the wrong reason.
    struct Case {
        const char* how;
        std::function<void()> hide, show;
    };
    // The group sits on the button's own object, so its alpha and interactable flag act on that
    // button without touching the rest of the canvas.
    auto& group = go.object().add<CanvasGroup>();
    // A dialog's dimmed backdrop over the whole screen.
    auto& backdrop = element(c, "Backdrop", {0.5f, 0.5f}, {1280, 720});
    backdrop.add<Image>().color = Color(0, 0, 0, 0.6f);
    backdrop.setActive(false);
    std::vector<Case> cases = {
        {"under a dialog", [&] { backdrop.setActive(true); }, [&] { backdrop.setActive(false); }},
        {"switched off", [&] { go.object().setActive(false); }, [&] { go.object().setActive(true); }},
        {"faded out", [&] { group.alpha = 0; }, [&] { group.alpha = 1; }},
        {"not interactable", [&] { go.interactable = false; }, [&] { go.interactable = true; }},
        {"group not interactable", [&] { group.interactable = false; }, [&] { group.interactable = true; }},
        {"off screen",
         [&] {
             ui::rectOf(go.object()).anchoredPosition = {5000, 0};
         },
         [&] {
             ui::rectOf(go.object()).anchoredPosition = {0, 0};
         }},
    };
    // The click count stays at the 1 from the first press through every case. The frame after each
    // hide lets the change settle before the key goes down, and the one after show does the same
    // for the next case.
    for (auto& k : cases) {
        k.hide();
        frame();
        input::inject::keyDown(input::Key::Space);
        frame();
        input::inject::keyUp(input::Key::Space);
        frame();
        EXPECT_EQ(clicks, 1) << k.how;
        k.show();
        frame();
    }
    // Of two visible buttons on one key, the one on top takes it.
    auto& over = canvas({1280, 720}, 0.5f, 5);
    // Both this button and the first are reachable again by now, so the canvas order of 5 decides.
    // The first button's count must stay at 1 while this one gets its click.
    Button& top = button(over, "Top", {0.5f, 0.5f}, {0, -200});
    top.key = input::Key::Space;
    int topClicks = 0;
    top.onClick.add([&] { ++topClicks; });
    frame();
    input::inject::keyDown(input::Key::Space);
    frame();
    input::inject::keyUp(input::Key::Space);
    frame();
    EXPECT_EQ(topClicks, 1);
    EXPECT_EQ(clicks, 1);
}

// One key is held down through nearly the whole test while the widgets bound to it come and go. A
// hold control follows the key's state, so it can be pressed again without a new key event; a
// click button needs a fresh press.
TEST_F(UiFixture, AHeldKeyTakesAHoldControlThatShowsAgainButNeverClicks) {
    auto& c = canvas();
    auto& hold = element(c, "Hold", {0.5f, 0.5f}, {200, 80});
    hold.add<Image>();
    HoldButton& lever = hold.add<HoldButton>();
    lever.key = input::Key::Q;
    Button& go = button(c, "Go", {0.5f, 0.5f}, {0, 200});
    go.key = input::Key::Q;
    int clicks = 0, presses = 0, releases = 0;
    go.onClick.add([&] { ++clicks; });
    lever.onPress.add([&] { ++presses; });
    lever.onRelease.add([&] { ++releases; });
    // Hidden before the key goes down, so that the hold control is the one to take it.
    go.object().setActive(false);
    frame();
    input::inject::keyDown(input::Key::Q);
    frame();
    EXPECT_TRUE(lever.held());
    // Hiding a held control must still report the release, or whatever it drives would stay on.
    hold.setActive(false);  // let go while switched off
    frame();
    EXPECT_EQ(releases, 1);
    go.object().setActive(true);  // a click button showing under the held key stays up
    frame(2);
    EXPECT_FALSE(go.isPressed());
    // Out of the way again before the hold control returns, as both answer to Q.
    go.object().setActive(false);
    hold.setActive(true);
    frame();
    EXPECT_TRUE(lever.held());
    // The second press came from the same unbroken hold: Q has gone down once so far.
    EXPECT_EQ(presses, 2);
    input::inject::keyUp(input::Key::Q);
    frame();
    EXPECT_FALSE(lever.held());
    // Presses and releases end up paired, two of each.
    EXPECT_EQ(releases, 2);
    EXPECT_EQ(clicks, 0);
}

// The key pressed is Q while the button is bound to E, so the cap appears because a keyboard is in
// use and not because its own key was hit.
TEST_F(UiFixture, KeyCapsShowOnceTheKeyboardIsUsed) {
    auto& c = canvas();
    Button& go = button(c, "Go", {0.5f, 0.5f}, {0, 0});
    go.key = input::Key::E;
    frame();
    // Taken before this test sends any key, so the button is counted without a cap.
    size_t before = ui::buildDrawList().vertices.size();
    input::inject::keyDown(input::Key::Q);
    frame();
    input::inject::keyUp(input::Key::Q);
    frame();
    size_t after = ui::buildDrawList().vertices.size();
    EXPECT_GT(after, before);  // a cap and its letter

    // Under a dialog's backdrop the key is out of reach, and its cap goes: the backdrop alone is added.
    auto& backdrop = element(c, "Backdrop", {0.5f, 0.5f}, {1280, 720});
    backdrop.add<Image>().color = Color(0, 0, 0, 0.6f);
    frame();
    // Counted with the backdrop up and the key still bound. Unbinding the key below would lower
    // the count if a cap were still drawn, so an equal count shows that the cap had already gone.
    const size_t covered = ui::buildDrawList().vertices.size();
    go.key = input::Key::None;
    frame();
    EXPECT_EQ(ui::buildDrawList().vertices.size(), covered);
}

TEST_F(UiFixture, AStickThatNamesItsKeysShowsThemAsACap) {
    auto& c = canvas();
    auto& base = ui::node("Stick", c);
    ui::rectOf(base).setAnchor({0.5f, 0.5f}, {200, 200}, {0, 0});
    base.add<Image>();
    Stick& stick = base.add<Stick>();
    // Any key will do to mark the keyboard as used; without that, a missing cap would prove
    // nothing about the stick.
    input::inject::keyDown(input::Key::Q);
    frame();
    input::inject::keyUp(input::Key::Q);
    frame();
    ASSERT_TRUE(input::keyboardUsed());
    // The stick's own image is in this count, but no cap, as it names no keys yet.
    const size_t bare = ui::buildDrawList().vertices.size();
    stick.keyCap = "WASD";
    // No frame runs between the change and the build: the cap's text is read as the list is built,
    // and so is the active state below.
    EXPECT_GT(ui::buildDrawList().vertices.size(), bare);
    base.setActive(false);
    EXPECT_LT(ui::buildDrawList().vertices.size(), bare);  // neither the stick nor its cap once hidden
}

// Visible and tappable are separate answers: a covered button still counts as visible, but the tap
// goes to whatever takes hits above it.
TEST_F(UiFixture, HiddenOrCoveredWidgetsAreNotTappableAndTapsOnThemDoNothing) {
    auto& c = canvas();
    Button& b = button(c, "Play", {0.5f, 0.5f}, {0, 0});
    int clicks = 0;
    b.onClick.add([&] { ++clicks; });
    frame();
    EXPECT_TRUE(ui::isVisible(b.object()));
    EXPECT_TRUE(ui::isTappable(b.object()));
    EXPECT_EQ(ui::pressTargetAt(centre(b)), b.object().ref());

    // A panel drawn later covers it: the panel takes the tap.
    Image& cover = panel(c, "Popup");
    // Half transparent, so the button shows through, yet a see-through panel still takes the tap.
    cover.color = {0, 0, 0, 0.5f};
    frame();
    EXPECT_TRUE(ui::isVisible(b.object()));
    EXPECT_FALSE(ui::isTappable(b.object()));
    EXPECT_TRUE(ui::isPointerOverUi(centre(b)));
    tap(centre(b));
    EXPECT_EQ(clicks, 0);

    // A cover that does not block rays lets it through.
    cover.raycastTarget = false;
    frame();
    EXPECT_TRUE(ui::isTappable(b.object()));
    tap(centre(b));
    EXPECT_EQ(clicks, 1);

    // A higher canvas covers a lower one whatever the creation order.
    auto& top = canvas({1280, 720}, 0.5f, 10);
    panel(top, "Loading");
    auto& low = canvas({1280, 720}, 0.5f, -10);
    // In the middle of its canvas, like the first button, so the two lie over each other and the
    // canvas order settles which takes the hit.
    Button& under = button(low, "Under", {0.5f, 0.5f}, {0, 0});
    frame();
    EXPECT_FALSE(ui::isTappable(under.object()));
    // With the top canvas gone the first button is reachable again, and it now stands between the
    // pointer and the lower one.
    top.setActive(false);
    frame();
    EXPECT_FALSE(ui::isTappable(under.object()));  // still under the first canvas's button
    EXPECT_TRUE(ui::isTappable(b.object()));

    b.object().setActive(false);
    frame();
    EXPECT_FALSE(ui::isVisible(b.object()));
    EXPECT_FALSE(ui::isTappable(b.object()));
}

// Texts let hits through unless told otherwise, so this checks that creating the object does not
// put that default back over a value set by the builder.
TEST_F(UiFixture, FieldsSetByABuilderSurviveCreation) {
    auto& c = canvas();
    Button& b = button(c, "Under", {0.5f, 0.5f}, {0, 0});
    {
        // The braces end the scope before the frame runs, so the text exists by the time the hit
        // is tested.
        BuildScope scope;  // as scene builders make objects: created once the fields are set
        auto& o = ui::node("Cover", c);
        ui::rectOf(o).stretch();
        o.addWith<Text>([](Text& t) {
            t.text = "A text that takes hits";
            t.raycastTarget = true;
        });
    }
    frame();
    // The stretched text was added after the button and lies over it. Had its raycastTarget fallen
    // back to false, the button would be tappable.
    EXPECT_FALSE(ui::isTappable(b.object()));
    auto plain = &ui::node("Plain", c).add<Text>();
    EXPECT_FALSE(plain->raycastTarget);  // texts let hits through by default
}

// Every step changes one thing above the button and asks again with no frame between, so an answer
// remembered from before the change would fail here.
TEST_F(UiFixture, AControlFollowsTheCanvasGroupsAboveItAsTheyComeGoAndMove) {
    auto& c = canvas();
    auto& outer = element(c, "Outer", {0.5f, 0.5f}, {400, 400});
    auto& inner = element(outer, "Inner", {0.5f, 0.5f}, {300, 300});
    auto& other = element(c, "Other", {0.5f, 0.5f}, {400, 400});
    auto& b = button(inner, "Go", {0.5f, 0.5f}, {0, 0});
    EXPECT_TRUE(b.isInteractable());
    auto& group = outer.add<CanvasGroup>();
    group.interactable = false;
    EXPECT_FALSE(b.isInteractable()) << "a group added above";
    // Interactable itself, and with ignoreParentGroups set it stops the blocking outer group from
    // counting.
    auto& own = inner.add<CanvasGroup>();
    own.ignoreParentGroups = true;
    EXPECT_TRUE(b.isInteractable()) << "a nearer group that ignores those above";
    Object::destroy(&own);
    EXPECT_FALSE(b.isInteractable()) << "that group going";
    // A disabled group has no say, though its interactable flag is still false.
    group.setEnabled(false);
    EXPECT_TRUE(b.isInteractable()) << "the group switched off";
    // Blocking again before the move, so that the next check passes because of the new parent and
    // not because the group is off.
    group.setEnabled(true);
    b.object().setParent(&other);
    EXPECT_TRUE(b.isInteractable()) << "moved out from under the group";
    auto& otherGroup = other.add<CanvasGroup>();
    otherGroup.interactable = false;
    EXPECT_FALSE(b.isInteractable()) << "under another group";
    otherGroup.interactable = true;
    EXPECT_TRUE(b.isInteractable()) << "that group let through again";
    // An inactive ancestor blocks the control even though the group on it allows interaction.
    other.setActive(false);
    EXPECT_FALSE(b.isInteractable()) << "an object above switched off";
    other.setActive(true);
    EXPECT_TRUE(b.isInteractable()) << "and on again";
}
