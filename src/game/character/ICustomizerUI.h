#pragma once
#include "engine/core/Random.h"
#include "engine/core/Ref.h"

namespace Garbel {

class CharacterCustomization;
class Garbel_UI_Util;

/// A customiser widget: bound to one character by its panel, and refreshed from that character's stored look.
class ICustomizerUI {
public:
    virtual ~ICustomizerUI() = default;
    /// Binds the widget to the character and builds what the widget builds.
    virtual void InitializeUIElement(hy::Ref<CharacterCustomization> customizerScript,
                                     hy::Ref<Garbel_UI_Util> parentUI) = 0;
    /// Shows the character's stored look without changing the character.
    virtual void RefreshUIElement() = 0;
};

/// Pages a widget's `optionsCount` options back from `navIndex`, from the first to the last; nothing when it has
/// none.
template <class Widget>
void previousOption(Widget& w) {
    if (w.optionsCount <= 0) return;
    w.setOption(w.navIndex == 0 ? w.optionsCount - 1 : w.navIndex - 1);
}

/// Pages a widget's options on from `navIndex`, from the last to the first; nothing when it has none.
template <class Widget>
void nextOption(Widget& w) {
    if (w.optionsCount <= 0) return;
    w.setOption(w.navIndex + 1 == w.optionsCount ? 0 : w.navIndex + 1);
}

/// Sets one of a widget's options at random; nothing when it has none.
template <class Widget>
void randomOption(Widget& w) {
    if (w.optionsCount <= 0) return;
    w.setOption(hy::random::range(0, w.optionsCount));
}

}  // namespace Garbel
