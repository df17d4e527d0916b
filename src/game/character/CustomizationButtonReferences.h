#pragma once
#include <vector>

#include "engine/core/List.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace Garbel {
class Option_Picker;
class Apparel_Menu;
}  // namespace Garbel

/// Sits on a panel of choice buttons of the character selection (presets, hair, uniforms) and dresses its
/// buttons: hair and beard icons by gender, the uniform list, and the save button once a preset is chosen.
class CustomizationButtonReferences : public hy::Component {
public:
    /// The panel enabled last.
    static inline hy::Ref<CustomizationButtonReferences> instance;

    /// Hair panels: the picker whose Slot is the panel's hair slot.
    hy::Ref<Garbel::Option_Picker> HairScript;
    /// The panel's choice buttons, each with a ClothingItem.
    hy::List<hy::Ref<hy::Object>> Buttons;
    std::vector<hy::TexturePtr> MaleHairSprites, FemaleHairSprites, MaleBeardSprites;
    /// The panel lists uniforms, through its own apparel menu.
    bool UniformPanel = false;

    void HairPriceDisplay();
    /// Shows the icon of button `buttonNo` for hair slot `HairType` (0 hair, 2 beard, men only).
    void SetSprites(bool isMale, int HairType, int buttonNo);
    /// Bound to the preset buttons: a preset from this panel shows the save button and opens the tabs.
    void CheckifPresetLocked(int PressedBtn);

    void onEnable() override;
    void onDisable() override;
};
