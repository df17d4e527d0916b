#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "game/character/Garbel_Property.h"
#include "game/character/ICustomizerUI.h"

namespace hy {
class Text;
}

namespace Garbel {

/// Steps with arrows through a list of options and applies the one shown: a blend shape at full weight,
/// a texture for a material property, or a hairstyle of one hair slot.
class Option_Picker : public hy::Component, public ICustomizerUI {
public:
    enum class Type { Blendshape = 0, Texture = 1, Hair = 2 };

    hy::Ref<CharacterCustomization> customizer;
    Type CustomizationType = Type::Blendshape;
    /// Texture type: the property whose stored value selects the shown option.
    Garbel_Property Property;
    /// Blendshape type: shape names in `propertyName`; Texture type: complete texture properties.
    std::vector<Garbel_Property> Options;
    /// Hair type: the hair slot.
    int Slot = 0;
    hy::Ref<hy::Text> OptionText;
    int navIndex = 0;
    int optionsCount = 0;

    void InitializeUIElement(hy::Ref<CharacterCustomization> customizerScript,
                             hy::Ref<Garbel_UI_Util> parentUI) override;
    void RefreshUIElement() override;
    void updateOptionText();
    void setOption(int i);
    void navLeft();
    void navRight();
    void randomize();

    void onEnable() override;
};

}  // namespace Garbel
