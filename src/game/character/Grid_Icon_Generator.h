#pragma once
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "game/character/ICustomizerUI.h"

namespace Garbel {

/// One icon of a grid: the item's picture, a selection mark and the tint of its own image.
class Grid_Icon : public hy::Component {
public:
    hy::Ref<hy::Object> Icon;
    hy::Ref<hy::Object> SelectedIcon;
    hy::Color ColorSelected{1, 0.84f, 0.45f, 1};
    hy::Color ColorUnselected{1, 1, 1, 1};

    void setIcon(hy::TexturePtr icon);
    void setSelected(bool selected);
};

/// Fills its own object with one icon per item of a hair table or an apparel table, marks the item the
/// character wears, and pads the grid with blank icons up to `MinIcons`.
class Grid_Icon_Generator : public hy::Component, public ICustomizerUI {
public:
    enum class Type { Apparel = 0, Hair = 1 };

    Type CustomizationType = Type::Hair;
    int Slot = 0;
    int MinIcons = 9;
    /// One icon: a Grid_Icon, a button and an image.
    hy::Ref<hy::Object> Prefab;
    hy::Ref<CharacterCustomization> customizer;
    std::vector<hy::Ref<Grid_Icon>> gridIcons;

    void InitializeUIElement(hy::Ref<CharacterCustomization> customizerScript,
                             hy::Ref<Garbel_UI_Util> parentUI) override;
    void RefreshUIElement() override;
    void updateSelectedState(int index);
};

}  // namespace Garbel
