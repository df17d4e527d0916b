#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/character/Garbel_Property.h"
#include "game/character/ICustomizerUI.h"

namespace hy {
class Text;
}

namespace Garbel {

/// One texture property of a multi-picker and its texture for each option.
struct MultiPicker {
    Garbel_Property Property;
    std::vector<std::string> Objects;
};

/// Steps through parallel lists of textures and sets several texture properties at once; the first entry
/// decides the count and the option shown.
class Option_MultiPicker : public hy::Component, public ICustomizerUI {
public:
    enum class Type { Texture = 0 };

    hy::Ref<CharacterCustomization> customizer;
    hy::Ref<Garbel_UI_Util> parentUI;
    std::vector<MultiPicker> Properties;
    Type CustomizationType = Type::Texture;
    hy::Ref<hy::Text> OptionText;
    int navIndex = 0;
    int optionsCount = 0;

    void InitializeUIElement(hy::Ref<CharacterCustomization> customizerScript,
                             hy::Ref<Garbel_UI_Util> parentUI) override;
    void RefreshUIElement() override;
    void getSavedOption(const std::vector<Garbel_Property>& stored);
    void updateOptionText();
    void setOption(int j);
    void navLeft();
    void navRight();
    void randomize();
};

}  // namespace Garbel
