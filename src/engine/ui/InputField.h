#pragma once
#include <string>

#include "engine/ui/Selectable.h"

namespace hy {

class Text;

/// A box the player types into. A press focuses it; typed text goes in until Enter, Escape or a press
/// elsewhere ends the edit. Ctrl+A selects the whole text: what is typed next replaces it, and Backspace or
/// Delete empties the box.
class InputField : public Selectable {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name };

    /// The Text that shows what was typed, and the one shown while it is empty.
    Ref<Text> textComponent;
    Ref<Text> placeholder;
    /// Shown behind the text while the whole of it is selected, as wide as the text shows; may be empty.
    Ref<Object> selection;
    /// Characters (not bytes) allowed; 0 no limit.
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    /// Sets the text (cut to the limit and filtered), firing onValueChanged when it changes.
    void setText(std::string t, bool notify = true);
    bool isFocused() const { return focused_; }
    void activate();
    void deactivate();
    /// Selects the whole text of a focused box that holds some.
    void selectAll();
    bool allSelected() const { return allSelected_; }
    /// Empties the box and focuses it, to type afresh.
    void clear();

    void onPointerClick(const PointerEvent& e) override;
    void onUpdate() override;
    void onDisable() override;

private:
    std::string filter(std::string_view in) const;
    std::string text_;
    bool focused_ = false;
    bool allSelected_ = false;
    int focusFrame_ = -1;
};

}  // namespace hy
