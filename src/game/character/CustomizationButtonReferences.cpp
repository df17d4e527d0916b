/*
 * Dresses a panel of choice buttons when it is enabled and publishes that panel as the current
 * one. A uniform panel hands over to its apparel menu; a hair panel picks a sprite list by gender
 * and hair slot and gives each button the sprite at its own index. Gender, save button and tab
 * icons come from the customization manager.
 */
#include "game/character/CustomizationButtonReferences.h"

#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "game/character/Apparel_Menu.h"
#include "game/character/ClothingItem.h"
#include "game/character/Option_Picker.h"
#include "game/character/characterCustomizationManager.h"

using namespace hy;

void CustomizationButtonReferences::onEnable() {
    instance = Ref<CustomizationButtonReferences>(this);
    if (UniformPanel) {
        if (auto menu = object().get<Garbel::Apparel_Menu>()) menu->setOptionUniforms(0);
    } else if (HairScript) {
        HairPriceDisplay();
    }
}

// Cleared only if still this panel: when another was enabled first during a switch, its
// registration must stay.
void CustomizationButtonReferences::onDisable() {
    if (instance == this) instance = {};
}

void CustomizationButtonReferences::HairPriceDisplay() {
    auto m = characterCustomizationManager::instance;
    if (!HairScript) return;
    // Without a manager the male sprites are shown.
    bool male = m ? m->maleSelected : true;
    for (int i = 0; i < Buttons.count(); ++i) SetSprites(male, HairScript->Slot, i);
}

void CustomizationButtonReferences::SetSprites(bool isMale, int HairType, int buttonNo) {
    const std::vector<TexturePtr>* sprites = nullptr;
    // Slots with no sprite list, such as beards for women, return below with their icons
    // unchanged.
    if (HairType == 0) sprites = isMale ? &MaleHairSprites : &FemaleHairSprites;
    if (HairType == 2 && isMale) sprites = &MaleBeardSprites;
    if (!sprites || buttonNo < 0 || buttonNo >= Buttons.count() || !Buttons[size_t(buttonNo)]) return;
    // Buttons beyond the end of the list get no picture, and their icon is switched off: with five
    // sprites, button 5 is the first one blank.
    TexturePtr pic = buttonNo < int(sprites->size()) ? (*sprites)[size_t(buttonNo)] : nullptr;
    auto item = Buttons[size_t(buttonNo)]->get<ClothingItem>();
    if (!item || !item->Icon) return;
    item->Icon->texture = pic;
    item->Icon->setEnabled(pic != nullptr);
}

void CustomizationButtonReferences::CheckifPresetLocked(int PressedBtn) {
    if (PressedBtn < 0 || PressedBtn >= Buttons.count()) return;
    auto m = characterCustomizationManager::instance;
    if (!m) return;
    if (m->SaveBtn) m->SaveBtn->setActive(true);
    for (auto& icon : m->CustomizationIcon)
        if (icon)
            if (auto b = icon->get<Button>()) b->interactable = true;
}
