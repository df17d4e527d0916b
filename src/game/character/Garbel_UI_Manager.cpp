#include "game/character/Garbel_UI_Manager.h"

#include "engine/scene/Object.h"

namespace Garbel {

void Garbel_UI_Manager::showCharacter(int index) {
    for (int i = 0; i < Characters.count(); ++i)
        if (Characters[size_t(i)] && i != index) Characters[size_t(i)]->setActive(false);
    if (index >= 0 && index < Characters.count() && Characters[size_t(index)]) {
        Characters[size_t(index)]->setActive(true);
        shownCharacter = index;
    }
}

void Garbel_UI_Manager::playSound(int index) {
    if (index < 0 || index >= int(Sounds.size())) return;
    if (soundPlayer) soundPlayer(Sounds[size_t(index)]);
}

}  // namespace Garbel
