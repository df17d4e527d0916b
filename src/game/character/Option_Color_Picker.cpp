/*
 * Edits one stored colour of the character, and in a second small widget the character's name.
 * Data flows both ways: RefreshUIElement copies the stored record into the fields, preview and
 * sliders, while setHue, setSat and setVal each change one component and end in setColor, which
 * rebuilds the colour and hands it to the customizer. InitializeUIElement has to bind a customizer
 * first; until then an edit changes only the widget's own fields and preview.
 */
#include "game/character/Option_Color_Picker.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "game/character/CharacterCustomization.h"
#include "game/character/ColorText.h"

using namespace hy;

namespace Garbel {

// Splits the hue circle into six sectors: i is the sector and f the position inside it. p is the
// lowest channel, q falls and t rises across the sector. For h = 0.25, s = 1, v = 1, hh is 1.5, so
// i = 1, f = 0.5 and q = 0.5, which gives {0.5, 1, 0}.
Color Option_Color_Picker::hsvToColor(float h, float s, float v) {
    h = std::clamp(h, 0.f, 1.f);
    s = std::clamp(s, 0.f, 1.f);
    v = std::clamp(v, 0.f, 1.f);
    // Hue 1 is the same point on the circle as 0. Without the fold it would give sector 6 and fall
    // into the default case, turning a full red into {1, 0, 1}.
    float hh = h >= 1 ? 0 : h * 6;
    int i = int(hh);
    float f = hh - float(i);
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0:
            return {v, t, p, 1};
        case 1:
            return {q, v, p, 1};
        case 2:
            return {p, v, t, 1};
        case 3:
            return {p, q, v, 1};
        case 4:
            return {t, p, v, 1};
        default:
            return {v, p, q, 1};
    }
}

// The largest channel picks the third of the circle and the other two give the offset within it. A
// grey has no hue, so h stays 0, and black gets saturation 0 instead of a division by zero.
Vec3 Option_Color_Picker::colorToHsv(Color c) {
    float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    float d = mx - mn;
    float h = 0;
    if (d > 0) {
        if (mx == c.r)
            h = std::fmod((c.g - c.b) / d, 6.f);
        else if (mx == c.g)
            h = (c.b - c.r) / d + 2;
        else
            h = (c.r - c.g) / d + 4;
        h /= 6;
        // Hues just below red come out negative: {1, 0, 0.5} gives -0.5 / 6 = -0.083, which wraps
        // to 0.917.
        if (h < 0) h += 1;
    }
    return {h, mx > 0 ? d / mx : 0, mx};
}

void Option_Color_Picker::InitializeUIElement(Ref<CharacterCustomization> customizerScript, Ref<Garbel_UI_Util> ui) {
    customizer = customizerScript;
    parentUI = ui;
    RefreshUIElement();
}

void Option_Color_Picker::RefreshUIElement() {
    if (!customizer) return;
    auto& rec = customizer->StoredCharacterData;
    const Garbel_Property* stored = nullptr;
    if (Hair) {
        // A negative slot has no entry of its own in the record, so the colour of slot 0 is shown
        // for it. A slot past the end finds nothing and the controls keep their values.
        size_t slot = HairSlot < 0 ? 0 : size_t(HairSlot);
        if (slot < rec.HairColor.size()) stored = &rec.HairColor[slot];
    } else {
        for (auto& p : rec.ColorProperties)
            if (p.sameEntry(Property)) {
                stored = &p;
                break;
            }
    }
    if (stored)
        if (auto c = parseHtmlColor("#" + stored->stringValue)) {
            color = *c;
            if (ColorPreview) ColorPreview->color = color;
            Vec3 hsv = colorToHsv(color);
            hue = hsv.x;
            sat = hsv.y;
            val = hsv.z;
            if (HueSlider) HueSlider->setValue(hue, false);
            if (SatSlider) SatSlider->setValue(sat, false);
            if (ValSlider) ValSlider->setValue(val, false);
        }
    for (auto& p : rec.FloatProperties)
        if (p.sameEntry(OpacityProperty)) {
            if (OpacitySlider) OpacitySlider->setValue(p.floatValue, false);
            break;
        }
}

void Option_Color_Picker::setColor() {
    color = hsvToColor(hue, sat, val);
    if (ColorPreview) ColorPreview->color = color;
    if (!customizer) return;
    if (Hair)
        customizer->setHairColor(Property, color, HairSlot, true);
    else
        customizer->setColorProperty(Property, color, true);
}

void Option_Color_Picker::setHue(float value) {
    hue = value;
    setColor();
}

void Option_Color_Picker::setSat(float value) {
    sat = value;
    setColor();
}

void Option_Color_Picker::setVal(float value) {
    val = value;
    setColor();
}

void Option_Color_Picker::setOpacity(float value) {
    OpacityProperty.floatValue = value;
    if (customizer) customizer->setFloatProperty(OpacityProperty, true);
}

// All three components are set before the single setColor call, so the character gets one complete
// colour. The copies in h, s and v keep the slider updates independent of the members, which a
// handler calling setHue, setSat or setVal would write.
void Option_Color_Picker::randomize(bool RandomizeOpacity) {
    hue = random::value();
    val = random::value();
    sat = random::value();
    setColor();
    float h = hue, s = sat, v = val;
    if (HueSlider) HueSlider->setValue(h, true);
    if (SatSlider) SatSlider->setValue(s, true);
    if (ValSlider) ValSlider->setValue(v, true);
    if (RandomizeOpacity) {
        float o = random::value();
        setOpacity(o);
        if (OpacitySlider) OpacitySlider->setValue(o, true);
    }
}

void Garbel_InputField::InitializeUIElement(Ref<CharacterCustomization> customizerScript, Ref<Garbel_UI_Util>) {
    customizer = customizerScript;
    RefreshUIElement();
    if (auto f = object().get<InputField>()) {
        // Bound again on every call, so only this binding may stand.
        f->onValueChanged.clear();
        // The handler holds the character, not this widget, and looks it up on each edit, doing
        // nothing when tryGet gives null.
        Ref<CharacterCustomization> who = customizer;
        f->onValueChanged.add([who](const std::string& name) {
            if (auto* c = who.tryGet()) c->setCharacterName(name);
        });
    }
}

void Garbel_InputField::RefreshUIElement() {
    if (!customizer) return;
    if (auto f = object().get<InputField>()) f->setText(customizer->CharacterName, false);
}

}  // namespace Garbel
