#include "game/character/Garbel_UI_Util.h"

#include "game/character/CharacterCustomization.h"
#include "game/character/characterCustomizationManager.h"

namespace Garbel {

void Garbel_UI_Util::InitilaizeAgain() {
    auto m = characterCustomizationManager::instance;
    if (!m) return;
    m->garbelUIUtil = hy::Ref<Garbel_UI_Util>(this);
    customizer = m->SelectedCharacter;
}

void Garbel_UI_Util::loadCharacter() {
    if (customizer) customizer->LoadFromJSON();
}

}  // namespace Garbel
