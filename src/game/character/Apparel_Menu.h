#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/character/ICustomizerUI.h"

namespace hy {
class Text;
}

namespace Garbel {

/// Pages through the character's apparel tables and lists one button per item and colour variant of the
/// table shown. Outside the first visit a pick is also committed (gender recorded, character saved).
class Apparel_Menu : public hy::Component, public ICustomizerUI {
public:
    /// One item button: a button, a text label in its children and, optionally, a ClothingItem.
    hy::Ref<hy::Object> ButtonPrefab;
    hy::Ref<hy::Object> Container;
    hy::Ref<hy::Text> OptionText;
    hy::Ref<CharacterCustomization> customizer;
    int navIndex = 0;
    int optionsCount = 0;

    void InitializeUIElement(hy::Ref<CharacterCustomization> customizerScript,
                             hy::Ref<Garbel_UI_Util> parentUI) override;
    void RefreshUIElement() override;
    void setOption(int i);
    /// The uniform panel's entry point; the same as setOption.
    void setOptionUniforms(int i);
    void navLeft();
    void navRight();
    /// Marks the button of what the character wears from the shown table (ClothingItem::Worn), and no other.
    void showWorn();

    void onEnable() override;

private:
    struct Shown {
        hy::Ref<hy::Object> button;
        std::string item;
        int variant = 0;
    };
    std::vector<Shown> shown_;
};

}  // namespace Garbel
