/*
 * Builds the page of item buttons for one apparel table and keeps the worn mark in step with the
 * character's record. setOption does the rebuilding: it empties the container, makes the buttons
 * and notes each one in shown_. showWorn then walks shown_ and compares it with
 * StoredCharacterData at navIndex, so a table's index doubles as its slot in that record. A
 * customizer has to be set before a page can be filled.
 */
#include "game/character/Apparel_Menu.h"

#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/character/CharacterCustomization.h"
#include "game/character/CharacterKeys.h"
#include "game/character/ClothingItem.h"
#include "game/character/characterCustomizationManager.h"
#include "game/menu/language/Translations.h"

using namespace hy;

namespace Garbel {

void Apparel_Menu::onEnable() {
    if (auto m = characterCustomizationManager::instance) customizer = m->customizer;
    // A look chosen on another page since may have changed what is worn.
    showWorn();
}

void Apparel_Menu::InitializeUIElement(Ref<CharacterCustomization> customizerScript, Ref<Garbel_UI_Util>) {
    customizer = customizerScript;
    RefreshUIElement();
}

void Apparel_Menu::RefreshUIElement() {
    // Without a customizer the count is 0 and setOption(0) does no more than reset navIndex.
    optionsCount = customizer ? int(customizer->ApparelTables.size()) : 0;
    setOption(0);
}

void Apparel_Menu::setOptionUniforms(int i) { setOption(i); }

void Apparel_Menu::setOption(int i) {
    navIndex = i;
    if (!customizer || i < 0 || i >= int(customizer->ApparelTables.size()) || !customizer->ApparelTables[size_t(i)])
        return;
    const scrObj_Apparel& table = *customizer->ApparelTables[size_t(i)];
    if (OptionText) OptionText->text = i18n::tr(table.Label);
    if (Container)
        for (Object* c : Container->children()) Object::destroy(c->ref());
    shown_.clear();
    if (!ButtonPrefab || !Container) return;

    auto m = characterCustomizationManager::instance;
    // Read once per rebuild: buttons made while firstTime is set get no commit handler, even if
    // the flag changes later.
    const bool commit = m && !m->firstTime;
    int gender = savedGender();
    const std::string genderWord = gender == 1 ? "Male" : gender == 2 ? "FeMale" : "";
    Ref<CharacterCustomization> who = customizer;
    Ref<Apparel_Menu> self(*this);

    auto addButton = [&](const scrObj_Apparel::Apparel& item, int variant, const std::string& label) {
        Object& b = instantiate(ButtonPrefab, Container.get());
        // The label in the chosen language, whole (a colour and an item read in that language's order).
        if (auto t = b.getInChildren<Text>(true)) t->text = i18n::tr(label);
        auto button = b.get<Button>();
        if (!button) button = b.getInChildren<Button>(true);
        // The click handlers hold copies and Refs rather than references to the item, because they
        // run long after this function has returned; tryGet makes a click do nothing once its
        // target is gone.
        std::string name = item.Name;
        // The look is applied first, then the pick is committed.
        if (button)
            button->onClick.add([who, name, i, variant] {
                if (auto* c = who.tryGet()) c->setApparelByName(name, i, variant);
            });
        shown_.push_back({b.ref(), name, variant});
        if (commit && button)
            button->onClick.add([who, name, i, variant, genderWord] {
                if (auto* c = who.tryGet()) c->checkifLocked(name, i, variant, genderWord);
            });
        // Added after the other handlers because showWorn reads the character's record, not the
        // values of the click.
        if (button)
            button->onClick.add([self] {
                if (auto* m = self.tryGet()) m->showWorn();
            });
        if (commit && b.has<ClothingItem>()) customizer->CheckCost(name, i, variant, b.ref(), genderWord);
    };
    for (auto& item : table.Items) {
        // An item without materials still gets one button, as variant 0. With materials labelled
        // Red and Blue and the display name Shirt, the loop below makes "Red Shirt" as variant 0
        // and "Blue Shirt" as variant 1.
        if (item.Materials.empty()) {
            addButton(item, 0, item.DisplayName);
            continue;
        }
        for (size_t k = 0; k < item.Materials.size(); ++k)
            addButton(item, int(k), item.Materials[k].Label + " " + item.DisplayName);
    }
    showWorn();
}

void Apparel_Menu::showWorn() {
    const Garbel_CharacterData* rec = customizer ? &customizer->StoredCharacterData : nullptr;
    const size_t slot = size_t(navIndex);
    // A slot beyond the record counts as nothing worn, which switches the page's marks off.
    const bool any = rec && navIndex >= 0 && slot < rec->ApparelNames.size();
    for (const Shown& s : shown_) {
        if (!s.button) continue;
        auto item = s.button->get<ClothingItem>();
        if (!item || !item->Worn) continue;
        // A material list shorter than the name list reads as variant 0: with 4 names, 2 materials
        // and slot 3, the named item's first variant is marked.
        const int variant = any && slot < rec->ApparelMaterials.size() ? rec->ApparelMaterials[slot] : 0;
        item->Worn->setActive(any && rec->ApparelNames[slot] == s.item && variant == s.variant);
    }
}

void Apparel_Menu::navLeft() { previousOption(*this); }

void Apparel_Menu::navRight() { nextOption(*this); }

}  // namespace Garbel
