/*
 * Shows and applies one choice out of a list, where the customization type decides what an option
 * is and where its current value is stored. RefreshUIElement works out the count and the shown
 * index from the customizer's record, and setOption sends a new index back through the setter for
 * that type. Hair differs from the other two types: its options come from the customizer's tables
 * instead of Options, and a pick can be saved at once through the manager.
 */
#include "game/character/Option_Picker.h"

#include "engine/storage/Preferences.h"
#include "engine/ui/Text.h"
#include "game/character/CharacterCustomization.h"
#include "game/character/CharacterKeys.h"
#include "game/character/characterCustomizationManager.h"

using namespace hy;

namespace Garbel {

// Takes over the manager's current customizer but does not refresh, so the index and text stay as
// they were until RefreshUIElement runs. Without a manager the earlier binding is kept.
void Option_Picker::onEnable() {
    if (auto m = characterCustomizationManager::instance) customizer = m->customizer;
}

void Option_Picker::InitializeUIElement(Ref<CharacterCustomization> customizerScript, Ref<Garbel_UI_Util>) {
    customizer = customizerScript;
    RefreshUIElement();
}

void Option_Picker::RefreshUIElement() {
    if (!customizer) return;
    auto& rec = customizer->StoredCharacterData;
    switch (CustomizationType) {
        case Type::Hair: {
            // A slot without a table leaves the pointer null, and the picker then has no options.
            // Otherwise the stored hairstyle is looked up by name, and an unknown name falls back
            // to index 0.
            const scrObj_Hair* table = Slot >= 0 && Slot < int(customizer->HairTables.size())
                                           ? customizer->HairTables[size_t(Slot)].get()
                                           : nullptr;
            optionsCount = table ? int(table->Hairstyles.size()) : 0;
            navIndex = 0;
            if (table && Slot < int(rec.HairNames.size()))
                for (int i = 0; i < optionsCount; ++i)
                    if (table->Hairstyles[size_t(i)].Name == rec.HairNames[size_t(Slot)]) {
                        navIndex = i;
                        break;
                    }
            updateOptionText();
            break;
        }
        case Type::Texture: {
            optionsCount = int(Options.size());
            navIndex = 0;
            for (auto& stored : rec.TextureProperties) {
                if (!stored.sameEntry(Property)) continue;
                // From here an entry for this property is known to exist, so a texture missing
                // from Options shows as -1 ("0/n"), not as the first option.
                navIndex = -1;
                for (int i = 0; i < optionsCount; ++i)
                    if (Options[size_t(i)].stringValue == stored.stringValue) {
                        navIndex = i;
                        break;
                    }
                break;
            }
            updateOptionText();
            break;
        }
        case Type::Blendshape: {
            optionsCount = int(Options.size());
            updateOptionText();
            // Every option shape is stored (the picked one at full weight, the others at 0), so the option
            // shown is the one whose stored weight is highest; with no weight stored the index stays.
            int best = -1;
            // Starting at 0 with a strict comparison means that zero weights never select an
            // option and that the first of two equal weights wins. Stored weights 0, 1, 0 give
            // index 1.
            float bestWeight = 0;
            for (auto& stored : rec.Blendshapes)
                for (int i = 0; i < optionsCount; ++i)
                    if (Options[size_t(i)].propertyName == stored.propertyName && stored.floatValue > bestWeight) {
                        best = i;
                        bestWeight = stored.floatValue;
                    }
            if (best >= 0) {
                navIndex = best;
                updateOptionText();
            }
            break;
        }
    }
}

void Option_Picker::updateOptionText() {
    if (OptionText) OptionText->text = std::to_string(navIndex + 1) + "/" + std::to_string(optionsCount);
}

void Option_Picker::setOption(int i) {
    navIndex = i;
    updateOptionText();
    if (!customizer) return;
    switch (CustomizationType) {
        case Type::Hair: {
            customizer->setHair(i, Slot);
            auto m = characterCustomizationManager::instance;
            // During the first visit a hairstyle is only applied. Once SaveCharacter has cleared
            // firstTime, each pick is written out at once together with the gender.
            if (m && !m->firstTime) {
                prefs::setInt(CharacterKeys::GenderSelected, m->maleSelected ? 1 : 2);
                m->SaveCharacter();
            }
            break;
        }
        case Type::Texture:
            if (i >= 0 && i < int(Options.size())) customizer->setTextureProperty(Options[size_t(i)], true);
            break;
        case Type::Blendshape:
            if (i < 0 || i >= int(Options.size())) break;
            // Clears all the shapes first so that the previous pick does not stay blended with the
            // new one. With three options and i = 1 the weights sent are 0, 0, 0 and then 1 for
            // the second shape.
            for (auto& o : Options) customizer->setBlendshapeByName(o.propertyName, 0, true);
            customizer->setBlendshapeByName(Options[size_t(i)].propertyName, 1, true);
            break;
    }
}

void Option_Picker::navLeft() { previousOption(*this); }

void Option_Picker::navRight() { nextOption(*this); }

void Option_Picker::randomize() { randomOption(*this); }

}  // namespace Garbel
