/*
 * Keeps a single manager reachable through a static reference, wraps the model index at both ends
 * before handing it to the one setter that toggles the children, and plays sounds by index.
 */
#include "game/character/Garbel_UI_Manager.h"

#include "engine/scene/Object.h"

using namespace hy;

namespace Garbel {

void Garbel_UI_Manager::onStart() {
    // A second manager destroys its own object and leaves the first registered.
    if (instance && instance.get() != this) {
        Object::destroy(objectRef());
        return;
    }
    instance = Ref<Garbel_UI_Manager>(this);
}

void Garbel_UI_Manager::SetActiveCharacter(int i) {
    characterIndex = i;
    if (!CharacterParent) return;
    for (int c = 0; c < CharacterParent->childCount(); ++c)
        if (auto o = CharacterParent->child(c)) o->setActive(c == i);
}

void Garbel_UI_Manager::characterNext() {
    int n = CharacterParent ? CharacterParent->childCount() : 0;
    if (n == 0) return;
    SetActiveCharacter(characterIndex + 1 >= n ? 0 : characterIndex + 1);
}

void Garbel_UI_Manager::characterPrev() {
    int n = CharacterParent ? CharacterParent->childCount() : 0;
    if (n == 0) return;
    // With 3 models, stepping back from 0 shows 2.
    SetActiveCharacter(characterIndex <= 0 ? n - 1 : characterIndex - 1);
}

void Garbel_UI_Manager::playUIAudio(int Index) {
    if (Index < 0 || !audioSource) return;
    // An index past the end leaves clip_ alone, so the previous sound plays again.
    if (Index < int(UISounds.size())) clip_ = UISounds[size_t(Index)];
    if (!clip_.empty()) audioSource(clip_);
}

}  // namespace Garbel
