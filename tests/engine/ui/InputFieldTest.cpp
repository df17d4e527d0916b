#include "engine/ui/InputField.h"

#include "engine/ui/UiFixture.h"

using namespace hy;

TEST_F(UiFixture, AFieldTakesTypedTextToItsLimitAndKeysStopPressingButtonsWhileTyping) {
    auto& c = canvas();
    auto& f = element(c, "Name", {0.5f, 0.5f}, {300, 60}, {0, 100});
    f.add<Image>();
    auto& label = ui::node("Label", f);
    ui::rectOf(label).stretch();
    Text& shown = label.add<Text>();
    InputField& field = f.addWith<InputField>([&](InputField& in) {
        in.textComponent = Ref<Text>(shown);
        in.characterLimit = 5;
    });
    std::string ended;
    int changes = 0;
    field.onValueChanged.add([&](const std::string&) { ++changes; });
    field.onEndEdit.add([&](const std::string& s) { ended = s; });
    Button& go = button(c, "Go", {0.5f, 0.5f}, {0, -100});
    go.key = input::Key::A;
    int clicks = 0;
    go.onClick.add([&] { ++clicks; });
    frame();

    tap(centre(field));
    EXPECT_TRUE(field.isFocused());
    input::inject::keyDown(input::Key::A);  // typing an "a" must not press the button bound to A
    input::inject::text("aé漢");
    frame();
    input::inject::keyUp(input::Key::A);
    frame();
    EXPECT_EQ(field.text(), "aé漢");
    EXPECT_EQ(clicks, 0);
    input::inject::text("xyz");  // only two more fit
    frame();
    EXPECT_EQ(field.text(), "aé漢xy");
    input::inject::keyDown(input::Key::Backspace);
    frame();
    input::inject::keyUp(input::Key::Backspace);
    frame();
    EXPECT_EQ(field.text(), "aé漢x");
    EXPECT_EQ(changes, 3);
    input::inject::keyDown(input::Key::Enter);
    frame();
    input::inject::keyUp(input::Key::Enter);
    frame();
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ended, "aé漢x");
    EXPECT_EQ(shown.text, "aé漢x");

    // Not typing now: the key presses the button again; a number field filters what it takes.
    input::inject::keyDown(input::Key::A);
    frame();
    input::inject::keyUp(input::Key::A);
    frame();
    EXPECT_EQ(clicks, 1);
    field.contentType = InputField::ContentType::IntegerNumber;
    field.setText("-12a3.5");
    EXPECT_EQ(field.text(), "-1235");
}

// Ctrl+A selects the whole text: a character typed then replaces it, Backspace or Delete empties the box, and a
// caret key leaves it to be typed on. The band behind the text shows while it is selected; clear() empties the box.
TEST_F(UiFixture, CtrlASelectsTheWholeTextForTheNextKeyToReplaceOrEmpty) {
    auto& c = canvas();
    auto& f = element(c, "Name", {0.5f, 0.5f}, {300, 60}, {0, 100});
    f.add<Image>();
    auto& band = ui::node("Selection", f);
    band.setActive(false);
    auto& label = ui::node("Label", f);
    ui::rectOf(label).stretch();
    Text& shown = label.add<Text>();
    InputField& field = f.addWith<InputField>([&](InputField& in) {
        in.textComponent = Ref<Text>(shown);
        in.selection = band.ref();
    });
    field.setText("Rosa");
    frame();
    auto press = [&](std::initializer_list<input::Key> keys) {
        for (auto k : keys) input::inject::keyDown(k);
        frame();
        for (auto k : keys) input::inject::keyUp(k);
        frame();
    };
    auto type = [&](const char* s) {
        input::inject::text(s);
        frame();
    };

    press({input::Key::LeftControl, input::Key::A});  // not focused: nothing to select
    EXPECT_FALSE(field.allSelected());
    tap(centre(field));
    press({input::Key::LeftControl, input::Key::A});
    EXPECT_TRUE(field.allSelected());
    EXPECT_TRUE(band.activeSelf());
    EXPECT_EQ(field.text(), "Rosa");
    type("Al");
    EXPECT_EQ(field.text(), "Al");
    EXPECT_FALSE(field.allSelected());
    EXPECT_FALSE(band.activeSelf());

    // Ctrl and A pressed and let go between two frames, as a quick chord comes.
    for (auto k : {input::Key::RightControl, input::Key::A}) input::inject::keyDown(k);
    for (auto k : {input::Key::A, input::Key::RightControl}) input::inject::keyUp(k);
    frame();
    EXPECT_TRUE(field.allSelected());
    press({input::Key::Backspace});
    EXPECT_EQ(field.text(), "");
    press({input::Key::LeftControl, input::Key::A});  // an empty box selects nothing
    EXPECT_FALSE(field.allSelected());

    type("Mo");
    press({input::Key::LeftControl, input::Key::A});
    press({input::Key::Delete});
    EXPECT_EQ(field.text(), "");
    type("Mo");
    press({input::Key::LeftControl, input::Key::A});
    press({input::Key::End});
    type("x");
    EXPECT_EQ(field.text(), "Mox");

    field.deactivate();
    field.clear();
    EXPECT_EQ(field.text(), "");
    EXPECT_TRUE(field.isFocused());
}
