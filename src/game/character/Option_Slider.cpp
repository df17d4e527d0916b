/*
 * Connects sliders to float properties and blend-shape weights, either singly or as a column whose
 * total is limited. A single slider reads its value from the customizer's record and writes it
 * back through setProperty. The column clones a row for each shape name, initialises it as an
 * ordinary single slider and adds a handler that runs checkExcess. That method lowers the other
 * rows through distributeExcess, which also pushes their new weights to the character.
 */
#include "game/character/Option_Slider.h"

#include "engine/core/Random.h"
#include "engine/scene/Object.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "game/character/CharacterCustomization.h"

using namespace hy;

namespace Garbel {

void Option_Slider::InitializeUIElement(Ref<CharacterCustomization> customizerScript, Ref<Garbel_UI_Util> ui) {
    if (slider) defaultValue = slider->value();
    customizer = customizerScript;
    parentUI = ui;
    if (auto s = object().get<Slider>())
        slider = s;
    else if (auto c = object().getInChildren<Slider>(true))
        slider = c;
    if (!slider) return;
    RefreshUIElement();
}

void Option_Slider::RefreshUIElement() {
    if (!customizer || !slider) return;
    auto& rec = customizer->StoredCharacterData;
    // A property with no stored entry shows the default, so a slider does not keep the value of a
    // previously bound character.
    float v = defaultValue;
    if (CustomizationType == Type::Scalar) {
        for (auto& p : rec.FloatProperties)
            if (p.sameEntry(Property)) {
                v = p.floatValue;
                break;
            }
    } else {
        for (auto& p : rec.Blendshapes)
            if (p.propertyName == Property.propertyName) {
                v = p.floatValue;
                break;
            }
    }
    slider->setValue(v, false);
}

void Option_Slider::setProperty(float value) {
    Property.floatValue = value;
    if (!customizer) return;
    if (CustomizationType == Type::Scalar)
        customizer->setFloatProperty(Property, true);
    else
        customizer->setBlendshapeByName(Property.propertyName, value, true);
}

void Option_Slider::randomize() {
    if (slider) slider->setValue(random::range(slider->minValue, slider->maxValue), true);
}

void Option_Proportional_Sliders::InitializeUIElement(Ref<CharacterCustomization> customizerScript,
                                                      Ref<Garbel_UI_Util> ui) {
    customizer = customizerScript;
    parentUI = ui;
    // A panel binds its widgets again whenever the model changes: the rows of the last call go first.
    for (auto& row : sliderObjects)
        if (row) {
            Ref<Object> o = row->objectRef();
            o->setParent(nullptr, false);
            Object::destroy(o);
        }
    sliderObjects.clear();
    sliders.clear();
    auto& rect = ui::rectOf(object());
    // Takes off the height added by the last build, so that repeated calls do not make the widget
    // grow. With a bare height of 20 and four rows of 60 plus 10 spacing, the first call sets 300;
    // the next one computes 300 - 280 = 20 and ends at 300 again.
    float height = rect.rect().height - rowsHeight_;
    rowsHeight_ = 0;
    if (!SliderObject) return;
    Ref<Option_Proportional_Sliders> self(this);
    for (size_t n = 0; n < Objects.size(); ++n) {
        Object& rowObj = instantiate(SliderObject, &object());
        auto row = rowObj.get<Option_Slider>();
        if (!row) row = rowObj.getInChildren<Option_Slider>(true);
        if (!row) continue;
        sliderObjects.push_back(row);
        // The name and type must be set before the row is initialised, because its refresh uses
        // them to find the stored weight. That call can also be what fills row->slider, which is
        // read right after it.
        row->Property.propertyName = Objects[n];
        row->CustomizationType = Option_Slider::Type::Blendshape;
        row->InitializeUIElement(customizerScript, ui);
        if (auto s = row->slider) {
            sliders.push_back(s);
            Ref<Slider> sr = s;
            s->onValueChanged.add([self, sr](float) {
                if (auto* p = self.tryGet())
                    if (auto* sl = sr.tryGet()) p->checkExcess(*sl);
            });
        }
        if (auto t = rowObj.getInChildren<Text>(true)) {
            if (RemoveText)
                Object::destroy(t->objectRef());
            else
                t->text = TextPrefix + std::to_string(n + 1);
        }
        ui::rectOf(rowObj).setSizeWithCurrentAnchors(1, SliderHeight);
    }
    float spacing = 0;
    if (auto v = object().get<VerticalLayoutGroup>()) spacing = v->spacing;
    rowsHeight_ = (SliderHeight + spacing) * float(sliderObjects.size());
    rect.setSizeWithCurrentAnchors(1, height + rowsHeight_);
}

// Both totals are fixed before the loop, so every row's share is computed from the same figures.
// With the moved slider at 0.5 and the others at 0.6 and 0.2, the sum is 1.3 and the excess 0.3;
// the others drop to 0.375 and 0.125, and the total is 1 again.
void Option_Proportional_Sliders::checkExcess(Slider& mainSlider) {
    sliderSum = 0;
    for (auto& s : sliders)
        if (s) sliderSum += s->value();
    if (sliderSum <= 1) return;
    float others = sliderSum - mainSlider.value();
    float excess = sliderSum - 1;
    for (size_t i = 0; i < sliders.size(); ++i)
        if (sliders[i] && sliders[i].get() != &mainSlider) distributeExcess(others, excess, int(i));
}

void Option_Proportional_Sliders::distributeExcess(float sum, float excess, int index) {
    if (index < 0 || index >= int(sliders.size()) || !sliders[size_t(index)] || sum <= 0) return;
    auto& s = *sliders[size_t(index)];
    // Each row gives up a part of the excess equal to its part of the sum. While the moved slider
    // is at most 1, the excess cannot exceed that sum, so no row is pushed below 0. The check for
    // sum <= 0 above prevents a division by zero.
    float v = s.value() - s.value() / sum * excess;
    s.setValue(v, false);
    if (size_t(index) < sliderObjects.size() && sliderObjects[size_t(index)])
        sliderObjects[size_t(index)]->setProperty(s.value());
}

}  // namespace Garbel
