#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/character/Garbel_Property.h"
#include "game/character/ICustomizerUI.h"

namespace hy {
class Image;
class Slider;
class InputField;
}  // namespace hy

namespace Garbel {

/// Edits one colour of the character (a material colour or a hair slot's colour) with hue, saturation and
/// value sliders, a preview swatch and, optionally, an opacity slider driving a float property.
class Option_Color_Picker : public hy::Component, public ICustomizerUI {
public:
    hy::Ref<CharacterCustomization> customizer;
    hy::Ref<Garbel_UI_Util> parentUI;
    Garbel_Property Property;
    Garbel_Property OpacityProperty;
    bool Hair = false;
    /// -1: every hair slot.
    int HairSlot = -1;
    hy::Ref<hy::Image> ColorPreview;
    hy::Ref<hy::Slider> HueSlider, SatSlider, ValSlider;
    hy::Ref<hy::Slider> OpacitySlider;
    hy::Color color{1, 1, 1, 1};
    float hue = 0, sat = 0.5f, val = 0.5f;

    void InitializeUIElement(hy::Ref<CharacterCustomization> customizerScript,
                             hy::Ref<Garbel_UI_Util> parentUI) override;
    void RefreshUIElement() override;
    void setColor();
    void setHue(float value);
    void setSat(float value);
    void setVal(float value);
    void setOpacity(float value);
    void randomize(bool RandomizeOpacity);

    /// Hue, saturation and value (each 0..1) to a colour with alpha 1, and back.
    static hy::Color hsvToColor(float h, float s, float v);
    static hy::Vec3 colorToHsv(hy::Color c);
};

/// Edits the character's name; every edit renames the character at once, which redirects its next save.
class Garbel_InputField : public hy::Component, public ICustomizerUI {
public:
    hy::Ref<CharacterCustomization> customizer;

    void InitializeUIElement(hy::Ref<CharacterCustomization> customizerScript,
                             hy::Ref<Garbel_UI_Util> parentUI) override;
    void RefreshUIElement() override;
};

}  // namespace Garbel
