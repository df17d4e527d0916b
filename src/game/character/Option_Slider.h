#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/character/Garbel_Property.h"
#include "game/character/ICustomizerUI.h"

namespace hy {
class Slider;
}

namespace Garbel {

/// Drives one blend-shape weight or one float material property (height, width) from a slider.
class Option_Slider : public hy::Component, public ICustomizerUI {
public:
    enum class Type { Blendshape = 0, Scalar = 1 };

    Type CustomizationType = Type::Blendshape;
    Garbel_Property Property;
    hy::Ref<hy::Slider> slider;
    float defaultValue = 0;
    hy::Ref<CharacterCustomization> customizer;
    hy::Ref<Garbel_UI_Util> parentUI;

    void InitializeUIElement(hy::Ref<CharacterCustomization> customizerScript,
                             hy::Ref<Garbel_UI_Util> parentUI) override;
    void RefreshUIElement() override;
    void setProperty(float value);
    void randomize();
};

/// A column of blend-shape sliders whose weights never total more than 1: raising one lowers the others in
/// proportion to their values.
class Option_Proportional_Sliders : public hy::Component, public ICustomizerUI {
public:
    hy::Ref<CharacterCustomization> customizer;
    hy::Ref<Garbel_UI_Util> parentUI;
    std::vector<std::string> Objects;
    float SliderHeight = 60;
    std::string TextPrefix;
    bool RemoveText = false;
    float sliderSum = 0;
    /// One row: an Option_Slider, a slider and a text label.
    hy::Ref<hy::Object> SliderObject;
    std::vector<hy::Ref<hy::Slider>> sliders;
    std::vector<hy::Ref<Option_Slider>> sliderObjects;

    void InitializeUIElement(hy::Ref<CharacterCustomization> customizerScript,
                             hy::Ref<Garbel_UI_Util> parentUI) override;
    void RefreshUIElement() override {}
    void checkExcess(hy::Slider& mainSlider);
    void distributeExcess(float sum, float excess, int index);

private:
    /// The rows' part of the widget's height, taken off again when the column is built afresh.
    float rowsHeight_ = 0;
};

}  // namespace Garbel
