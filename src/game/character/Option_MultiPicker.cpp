/*
 * Applies one option index to several texture properties at once, so that parallel lists stay in
 * step. RefreshUIElement derives the index from the stored record using the first entry only;
 * setOption goes the other way and sends each entry's texture to the customizer.
 */
#include "game/character/Option_MultiPicker.h"

#include "engine/ui/Text.h"
#include "game/character/CharacterCustomization.h"

using namespace hy;

namespace Garbel {

void Option_MultiPicker::InitializeUIElement(Ref<CharacterCustomization> customizerScript, Ref<Garbel_UI_Util> ui) {
    customizer = customizerScript;
    parentUI = ui;
    RefreshUIElement();
}

void Option_MultiPicker::RefreshUIElement() {
    if (!customizer) return;
    optionsCount = Properties.empty() ? 0 : int(Properties[0].Objects.size());
    getSavedOption(customizer->StoredCharacterData.TextureProperties);
}

void Option_MultiPicker::getSavedOption(const std::vector<Garbel_Property>& stored) {
    navIndex = 0;
    if (!Properties.empty())
        for (auto& s : stored) {
            if (!s.sameEntry(Properties[0].Property)) continue;
            auto& objs = Properties[0].Objects;
            auto it = std::find(objs.begin(), objs.end(), s.stringValue);
            // A stored texture that is not in the list gives -1, shown as "0/5" with five options,
            // whereas no stored entry at all leaves 0, shown as "1/5".
            navIndex = it == objs.end() ? -1 : int(it - objs.begin());
            break;
        }
    updateOptionText();
}

void Option_MultiPicker::updateOptionText() {
    if (OptionText) OptionText->text = std::to_string(navIndex + 1) + "/" + std::to_string(optionsCount);
}

void Option_MultiPicker::setOption(int j) {
    navIndex = j;
    updateOptionText();
    if (!customizer) return;
    for (auto& e : Properties) {
        // Lists may differ in length: an entry without option j is skipped and keeps its present
        // texture.
        if (j < 0 || j >= int(e.Objects.size())) continue;
        e.Property.stringValue = e.Objects[size_t(j)];
        customizer->setTextureProperty(e.Property, true);
    }
}

void Option_MultiPicker::navLeft() { previousOption(*this); }

void Option_MultiPicker::navRight() { nextOption(*this); }

void Option_MultiPicker::randomize() { randomOption(*this); }

}  // namespace Garbel
