/*
 * Runs the character customisation screen from its start to the return to the main menu. onStart
 * tells a first visit from a later one by a saved flag and either offers the default preset or
 * loads the saved character. Selections then collect in members such as LoadedPreset,
 * LoadedCharValue and maleSelected, and SaveCharacter writes them out with the customizer's data.
 * LoadMainMenu stores the player's name, raises the loading screen and starts the scene load after
 * a delay. Other widgets reach this object through the static instance, which is set in onStart
 * and cleared in onDisable.
 */
#include "game/character/characterCustomizationManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/character/CharacterCustomization.h"
#include "game/character/CharacterKeys.h"
#include "game/character/Garbel_UI_Manager.h"
#include "game/character/Garbel_UI_Util.h"
#include "game/levels/Show.h"
#include "game/levels/keepWhileTransitioning.h"
#include "game/menu/PlayerName.h"
#include "game/startup/AdsCallerManager.h"
#include "game/startup/CustomAnalytics.h"

using namespace hy;
namespace K = CharacterKeys;

void characterCustomizationManager::onStart() {
    instance = Ref<characterCustomizationManager>(this);
    // Must come before the name is read for the input field below. The flag stays 0 until
    // SaveCharacter succeeds, so each start before that makes up a new name.
    if (prefs::getInt(K::FirstTimeCharacterSelection) == 0) prefs::setString(K::UserName, playerName::madeUp());
    bool first = prefs::getInt(K::FirstTimeCharacterSelection) == 0;
    // The first time, the made-up name is offered in grey in an empty box: a name typed there is that name,
    // where it was added to the end of "User_…", and a box left empty keeps the made-up one.
    if (characterUserName && first && characterUserName->placeholder) {
        characterUserName->setText({});
        characterUserName->placeholder->text = playerName::shown();
    } else if (characterUserName) {
        characterUserName->setText(playerName::shown());
    }
    if (first) {
        firstTime = true;
        if (DefaultPreset) DefaultPreset->onClick.invoke();
        if (FirstTimePanel) FirstTimePanel->setActive(true);
        if (CharacterCustomizationPanel) CharacterCustomizationPanel->setActive(false);
        SelectedCharacter = maleCharacter;
        // Written after the preset's click handlers have run, so the read further down sets
        // LoadedCharValue to 0 whatever they chose.
        prefs::setInt(K::AvatarSelected, 0);
    } else {
        firstTime = false;
        if (FirstTimePanel) FirstTimePanel->setActive(false);
        if (CharacterCustomizationPanel) CharacterCustomizationPanel->setActive(true);
    }
    // A later visit goes on from the avatar saved last.
    LoadedCharValue = prefs::getInt(K::AvatarSelected);
    sendEvent("CharacterSelection_Start");
    if (first) {
        if (garbelUIManager) garbelUIManager->SetActiveCharacter(2);
        if (BacktoMainMenu) BacktoMainMenu->setActive(false);
    } else {
        if (BacktoMainMenu) BacktoMainMenu->setActive(true);
        int gender = savedGender();
        auto model = gender == 1 ? maleCharacter : FemaleCharacter;
        // The saved driver is the one shown before it is set up, so that setting it up binds the panel's widgets
        // (the hairstyle grid among them) to it.
        SelectedCharacter = model;
        if (model) {
            model->Autoload = false;
            // SetActiveCharacter numbers the models the other way round from the saved gender:
            // saved 1 is male and is passed as 2, while the female model is passed as 1.
            if (garbelUIManager) garbelUIManager->SetActiveCharacter(gender == 1 ? 2 : 1);
            model->CharacterName = CharacterRecords::Saved;
            model->Initialize();
        }
        maleSelected = gender == 1;
        // Entry 6 is offered for the male model only, so each place that changes the gender or the
        // icons has to set it again.
        if (CustomizationIcon.count() > 6 && CustomizationIcon[6]) CustomizationIcon[6]->setActive(maleSelected);
    }
    // Up when the customiser was loaded from the splash or the menu.
    if (auto k = keepWhileTransitioning::instance; k && isShown(k->selectedLoadingScreen))
        start(k->DestroyAfter5sec(0));
    invoke(&characterCustomizationManager::ShowAds, 0.4f);
}

void characterCustomizationManager::onDisable() {
    // Clears the pointer only if it still refers to this object, so a manager that has since taken
    // its place stays registered.
    if (instance == this) instance = {};
}

void characterCustomizationManager::sendEvent(const char* name) {
    if (prefs::getInt(K::QuorRaDB) == 0) CustomAnalytics::eventMessage(name);
}

void characterCustomizationManager::ShowAds() {
    // A failure in the ads code is logged and goes no further, so it cannot interrupt the
    // customisation screen.
    try {
        if (auto a = AdsCallerManager::Instance()) {
            a->HideAdaptiveBanner();
            a->HideSmallBanner();
            a->ShowSmallBanner();
        }
    } catch (const std::exception& e) {
        log::warn("Exception:{}", e.what());
    }
}

void characterCustomizationManager::showSmallBanner() {
    try {
        if (auto a = AdsCallerManager::Instance()) a->ShowSmallBanner();
    } catch (const std::exception& e) {
        log::warn("Exception:{}", e.what());
    }
}

void characterCustomizationManager::SelectedPreset(const std::string& name) { LoadedPreset = name; }

void characterCustomizationManager::FirstTimePresetSelected(int value) {
    prefs::setInt(K::FirstTimePresetSelected, value);
    LoadedCharValue = value;
}

void characterCustomizationManager::PresetSelected(int value) { LoadedCharValue = value; }

// Switches the shown model and rebinds the panel, but keeps the choice in memory only; the saved
// gender is written by SaveCharacter.
void characterCustomizationManager::SelectGender(bool male) {
    maleSelected = male;
    if (garbelUIManager) garbelUIManager->SetActiveCharacter(male ? 2 : 1);
    if (CustomizationIcon.count() > 6 && CustomizationIcon[6]) CustomizationIcon[6]->setActive(male);
    SelectedCharacter = male ? maleCharacter : FemaleCharacter;
    // The panel's widgets follow the model shown.
    if (garbelUIUtil && SelectedCharacter) garbelUIUtil->Initialize(SelectedCharacter);
}

void characterCustomizationManager::playSound(int index) {
    if (garbelUIManager) garbelUIManager->playUIAudio(index);
}

// Writes the same character under up to three names, since setCharacterName decides where the next
// SaveToJSON goes. A first save with a preset chosen writes the preset's record, Saved and
// FirstSaved; a later one without a preset writes only Saved. lastSaveOk is true only if every
// write succeeded, and it stays false when there is no customizer.
void characterCustomizationManager::SaveCharacter() {
    firstTime = false;
    prefs::setInt(K::FirstTimePresetSelected, LoadedCharValue);
    lastSaveOk = false;
    if (!customizer) return;
    bool ok = true;
    if (!LoadedPreset.empty()) {
        customizer->setCharacterName(LoadedPreset);
        customizer->SaveToJSON();
        ok = ok && customizer->lastSaveOk;
    }
    // Moves the name off the preset's record. onStart loads the character under this name, so this
    // is the copy a later visit shows.
    customizer->setCharacterName(CharacterRecords::Saved);
    customizer->SaveToJSON();
    ok = ok && customizer->lastSaveOk;
    prefs::setInt(K::GenderSelected, maleSelected ? 1 : 2);
    prefs::setInt(K::AvatarSelected, LoadedCharValue);
    // The first-save flag waits for a good write, so that a failed save is offered again next time.
    if (ok && prefs::getInt(K::FirstTimeCharacterSelection) == 0) {
        customizer->setCharacterName(CharacterRecords::FirstSaved);
        customizer->SaveToJSON();
        if (customizer->lastSaveOk) {
            // Reads back the gender stored a few lines above, so that write has to stay ahead of
            // this block.
            prefs::setInt(K::FirstTimeGenderSelected, prefs::getInt(K::GenderSelected));
            prefs::setInt(K::FirstTimeCharacterSelection, 1);
        } else {
            ok = false;
        }
    }
    lastSaveOk = ok;
}

std::string characterCustomizationManager::typedName() {
    std::string t = characterUserName ? characterUserName->text() : std::string();
    // An empty field keeps the old name.
    return t.empty() ? playerName::shown() : t;
}

void characterCustomizationManager::LoadMainMenu() {
    try {
        if (auto a = AdsCallerManager::Instance()) {
            a->HideSmallBanner();
            a->HideAdaptiveBanner();
        }
    } catch (const std::exception& e) {
        log::warn("Exception:{}", e.what());
    }
    // Stores the name on every visit, unlike Setusername, which does so only while firstTime is
    // set. An empty field writes the current name back.
    prefs::setString(K::UserName, typedName());
    // The loading screen goes up at once and its bar follows the menu's load; the menu closes it.
    if (auto k = keepWhileTransitioning::instance) k->selectLoadingScreen();
    invoke(&characterCustomizationManager::LoadScene, 1);
}

void characterCustomizationManager::LoadScene() {
    auto load = scenes::loadAsync("MainMenu");
    if (auto k = keepWhileTransitioning::instance) k->track(load, 0, 1);
}

// Opens panel v and closes the others. For v = 2, icon 2 is hidden while its counterpart in
// CustomizationIconS and panel 2 are shown; a value outside the range, such as -1, closes every
// panel and brings back the plain icons.
void characterCustomizationManager::EnableDisableCustomizationsButtons(int v) {
    for (int i = 0; i < CustomizationIcon.count(); ++i) {
        if (CustomizationIcon[size_t(i)]) CustomizationIcon[size_t(i)]->setActive(i != v);
        if (i < CustomizationIconS.count() && CustomizationIconS[size_t(i)])
            CustomizationIconS[size_t(i)]->setActive(i == v);
        if (i < CustomizationPanels.count() && CustomizationPanels[size_t(i)])
            CustomizationPanels[size_t(i)]->setActive(i == v);
    }
    // Has to follow the loop, which switches icon 6 on for any v other than 6, even with the
    // female model.
    if (!maleSelected && CustomizationIcon.count() > 6 && CustomizationIcon[6]) CustomizationIcon[6]->setActive(false);
}

void characterCustomizationManager::FirstTimeActivePanels() {
    if (CustomizationIcon.count() > 1 && CustomizationIcon[1])
        if (auto b = CustomizationIcon[1]->get<Button>()) b->onClick.invoke();
    if (CustomizationIcon.count() > 0 && CustomizationIcon[0])
        if (auto b = CustomizationIcon[0]->get<Button>()) b->interactable = false;
}

void characterCustomizationManager::LoadCharacterClothing() {
    if (garbelUIUtil) garbelUIUtil->loadCharacter();
}

void characterCustomizationManager::moveCamera(int step) {
    if (!Camera || step < 0 || step >= int(positions.size())) return;
    moving_ = true;
    moveT_ = 0;
    // Starts from where the camera is now, so a call made during a move continues from that point
    // without a jump.
    moveFrom_ = Camera->transform().position();
    moveTo_ = positions[size_t(step)];
}

void characterCustomizationManager::onUpdate() {
    if (!moving_ || !Camera) return;
    // The cap at 1 makes the last step exact: t is then 0 and e is 1, which puts the camera on its
    // target before the move is switched off.
    moveT_ = std::min(1.f, moveT_ + time::deltaTime());
    // Ease out with a slight overshoot.
    float t = moveT_ - 1, s = 1.70158f;
    // e runs from 0 at the start to 1 at the end and goes past 1 in between: at moveT_ = 0.5, t is
    // -0.5 and e is about 1.088, so the camera is nearly 9% beyond the target before it settles
    // back.
    float e = 1 + (s + 1) * t * t * t + s * t * t;
    Camera->transform().setPosition(moveFrom_ + (moveTo_ - moveFrom_) * e);
    if (moveT_ >= 1) moving_ = false;
}

// Has an effect only before the first SaveCharacter of the visit, because that call clears
// firstTime.
void characterCustomizationManager::Setusername() {
    if (firstTime) prefs::setString(K::UserName, typedName());
}

void characterCustomizationManager::CharacterSelectedEvent() { sendEvent("Continue_P_in_Character_Sel"); }
void characterCustomizationManager::ClothesSelectedEvent() { sendEvent("Continue_P_in_Clothes_Sel"); }
void characterCustomizationManager::NameSelectedEvent() { sendEvent("Continue_P_in_Names_Sel"); }
