/*
 * Connects the customiser panel's buttons and widgets to the character being edited. The character
 * comes from the customization manager or from the caller of Initialize, is kept in one shared
 * reference, and receives the save, load and rename calls. Widgets are found by walking the
 * hierarchy afresh on each bind or refresh, so no list of them can go stale.
 */
#include "game/character/Garbel_UI_Util.h"

#include <functional>

#include "engine/scene/Object.h"
#include "game/character/CharacterCustomization.h"
#include "game/character/Garbel_UI_Manager.h"
#include "game/character/ICustomizerUI.h"
#include "game/character/characterCustomizationManager.h"

using namespace hy;

namespace Garbel {

void Garbel_UI_Util::InitilaizeAgain() {
    auto m = characterCustomizationManager::instance;
    // Without a manager the character bound earlier stays in place.
    if (!m) return;
    m->garbelUIUtil = Ref<Garbel_UI_Util>(this);
    customizer = m->SelectedCharacter;
}

std::vector<ICustomizerUI*> Garbel_UI_Util::widgets() const {
    std::vector<ICustomizerUI*> out;
    std::function<void(Object&)> walk = [&](Object& o) {
        // An object about to be destroyed is skipped with its whole subtree.
        if (o.destroyPending()) return;
        for (auto& c : o.components())
            if (auto* w = dynamic_cast<ICustomizerUI*>(c.get()); w && !c->destroyPending()) out.push_back(w);
        for (Object* child : o.children()) walk(*child);
    };
    walk(object());
    return out;
}

void Garbel_UI_Util::Initialize(Ref<CharacterCustomization> customizerScript) {
    customizer = customizerScript;
    Ref<Garbel_UI_Util> self(this);
    // Collected before any widget builds, so rows built now are bound by their builder, not twice.
    for (ICustomizerUI* w : widgets()) {
        // Binding one widget may destroy others already collected, so each is checked again just
        // before use.
        auto* c = dynamic_cast<Component*>(w);
        if (c && (c->destroyPending() || c->object().destroyPending())) continue;
        w->InitializeUIElement(customizerScript, self);
    }
}

void Garbel_UI_Util::refreshUI() {
    for (ICustomizerUI* w : widgets()) w->RefreshUIElement();
}

void Garbel_UI_Util::characterNext() {
    if (auto m = Garbel_UI_Manager::instance) m->characterNext();
}

void Garbel_UI_Util::characterPrev() {
    if (auto m = Garbel_UI_Manager::instance) m->characterPrev();
}

void Garbel_UI_Util::saveCharacter() {
    if (customizer) customizer->SaveToJSON();
}

void Garbel_UI_Util::loadCharacter() {
    // Takes the manager's selected character again first, so the load goes to the current
    // selection.
    InitilaizeAgain();
    if (customizer) customizer->LoadFromJSON();
}

void Garbel_UI_Util::setCharacterName(const std::string& newName) {
    InitilaizeAgain();
    if (customizer) customizer->setCharacterName(newName);
}

void Garbel_UI_Util::setandLoadCharacterName(const std::string& newName) {
    if (auto m = characterCustomizationManager::instance) customizer = m->customizer;
    if (customizer) customizer->setCharacterName(newName);
    // The load runs 0.01 seconds later through Delay(), which selects the character again before
    // reading.
    invoke(&Garbel_UI_Util::Delay, 0.01f);
}

void Garbel_UI_Util::Delay() { loadCharacter(); }

}  // namespace Garbel
