#pragma once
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

}  // namespace Garbel
