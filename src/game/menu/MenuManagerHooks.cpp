// The main menu's small operations: leaving for the character scene, exit and resolution, the coin video
// with the reward buttons' rest, and the player's profile.
#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "engine/platform/Device.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/levels/Show.h"
#include "game/levels/keepWhileTransitioning.h"
#include "game/menu/CoinsAnim.h"
#include "game/menu/MenuKeys.h"
#include "game/menu/MenuManager.h"
#include "game/menu/PlayerName.h"
#include "game/startup/AdsCallerManager.h"

using namespace hy;
namespace K = MenuKeys;

// ---- Scene hooks, exit and resolution --------------------------------------------------------------

void MenuManager::showCharacterCustomizationPanel() { invoke(&MenuManager::CharacterPanel, 0.5f); }

void MenuManager::CharacterPanel() {
    // Sent before the load, because Single mode replaces the menu's scene.
    sendEvent("MainMenu_End");
    // Behind the loading screen, whose bar follows the load; the customiser closes it.
    loadLoadingScreens();
    auto load = scenes::loadAsync("CharacterSelection", LoadMode::Single);
    // There is no lead-in on this way, so the load has the whole bar from 0 to 1, unlike the share
    // LoadScene gives its own.
    if (auto k = keepWhileTransitioning::instance) k->track(load, 0, 1);
}

void MenuManager::backfromCharacterSelectionScene() {
    setShown(MainMenuCanvas, true);
    setShown(Camera, true);
    scenes::unload("CharacterSelection");
}

void MenuManager::LoadVKTCity() {
    // The vehicle package's networked demo lobby is not shipped.
    if (scenes::exists("VKT Lobby (Vantor Zelk2)"))
        scenes::load("VKT Lobby (Vantor Zelk2)", LoadMode::Single);
    else
        notBuilt();
}

void MenuManager::CheckandLoadScene(const std::string& sceneName, const Ref<Object>& target) {
    log::info("Checking for {}", target ? target->name : std::string("nothing"));
    // When the scene is found, target is shown and nothing is loaded. Otherwise the scene is added
    // beside the current ones and target stays as it is.
    if (scenes::byName(sceneName))
        setShown(target, true);
    else
        scenes::load(sceneName, LoadMode::Additive);
}

void MenuManager::exitPanel(int value) {
    // The values are the buttons' answers: 1 closes the exit menu and stays, 0 quits. Anything
    // else does nothing.
    if (value == 1) {
        setShown(exitmenu, false);
    } else if (value == 0) {
        if (auto* app = platform::App::current()) app->quit(0);
    }
}

void MenuManager::SetResolution(float factor) {
    // Needs onStart to have run, since both sizes are 0 until then. The cast cuts the fraction
    // off: 1366 at a factor of 0.75 is 1024.5 and becomes 1024.
    int w = int(float(CurrentResW) * factor);
    int h = int(float(CurrentResH) * factor);
    log::info("Current Resolution {} * {}", w, h);
    screen::setResolution(w, h, true);
}

int MenuManager::GetLanguageIndex() { return languageIndexOf(int(device::language())); }

int MenuManager::languageIndexOf(int deviceLanguage) {
    using L = device::Language;
    // The numbers are a contract with the language labels, so a new language takes the next free
    // number and the present ones stay put.
    switch (static_cast<L>(deviceLanguage)) {
        case L::Arabic:
            return 1;
        case L::Chinese:
            return 2;
        case L::French:
            return 3;
        case L::German:
            return 4;
        case L::Hindi:
            return 5;
        case L::Indonesian:
            return 6;
        case L::Italian:
            return 7;
        case L::Japanese:
            return 8;
        case L::Korean:
            return 9;
        case L::Portuguese:
            return 10;
        case L::Russian:
            return 11;
        case L::Spanish:
            return 12;
        default:
            return 0;
    }
}

// ---- Profile and the pop-up queue ------------------------------------------------------------------

std::string MenuManager::cleanName(std::string_view typed) {
    std::string out;
    int chars = 0;
    for (size_t i = 0; i < typed.size();) {
        unsigned char c = static_cast<unsigned char>(typed[i]);
        // The first byte of a UTF-8 character tells its length: 0xC3 shifted by 5 is 6 and means
        // two bytes, 0xE2 shifted by 4 is 14 and means three, 0xF0 shifted by 3 is 30 and means
        // four. A byte that can't begin a character counts as length 1 and is dropped further
        // down.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        // A character cut off at the end of the text is left out. This also guarantees that the
        // second byte read below exists.
        if (i + len > typed.size()) break;
        bool control = c < 0x20 || c == 0x7f;
        // C1 controls are U+0080 to U+009F, written C2 80 to C2 9F.
        if (len == 2 && c == 0xc2 && static_cast<unsigned char>(typed[i + 1]) < 0xa0) control = true;
        bool malformed = len == 1 && c >= 0x80;
        if (!control && !malformed) {
            // The limit counts characters and not bytes, so twenty two-byte letters pass as 40
            // bytes. Dropped characters don't use it up, because the test is reached only by those
            // about to be kept.
            if (chars == maxNameLength) break;
            out.append(typed.substr(i, len));
            ++chars;
        }
        i += len;
    }
    return out;
}

void MenuManager::ShowUserDetailPanel() {
    log::info("Character user name {}", userName ? userName->text : std::string());
    // A player who has a name keeps it; only a missing one is made up.
    std::string name = playerName::shown();
    if (name.empty()) {
        name = playerName::madeUp();
        // Stored at once, so the made-up name is the one found next time and not replaced by
        // another.
        prefs::setString(K::UserName, name);
    }
    if (characterNameField)
        if (auto f = characterNameField->get<InputField>()) f->setText(name, false);
    if (userName) userName->text = name;
    log::info("{} adding Panel", name);
    setShown(characterSelection, true);
    PanelsWaitingQueue.push_back(characterSelection);
}

void MenuManager::ChangeCharacterName() {
    auto f = characterNameField ? characterNameField->get<InputField>() : Ref<InputField>();
    // Without the input field nothing is stored, and the old name stays.
    if (!f) return;
    prefs::setString(K::UserName, cleanName(f->text()));
    // The stored name is read back, so the label and the field show what was really kept: 25 typed
    // letters turn into the first 20 in both.
    std::string stored = prefs::getString(K::UserName);
    if (userName) userName->text = stored;
    f->setText(stored, false);
}

void MenuManager::CharacterSelection() { setShown(characterSelection, true); }

void MenuManager::CheckwaitingQueue() {
    // The counter is an index into the queue, so an empty queue or a counter past its end means
    // there is nothing to show.
    if (PanelsWaitingQueue.empty() || waitingcounter < 0 || waitingcounter >= PanelsWaitingQueue.count()) return;
    auto& p = PanelsWaitingQueue[size_t(waitingcounter)];
    if (p && !p->activeInHierarchy()) p->setActive(true);
    if (waitingcounter + 1 < PanelsWaitingQueue.count()) {
        auto& next = PanelsWaitingQueue[size_t(waitingcounter) + 1];
        // Moves on by at most one panel a call, and only once the next panel is itself showing.
        // With the counter at 0 and a second panel active it becomes 1, and the next call deals
        // with that panel.
        if (next && next->activeInHierarchy()) ++waitingcounter;
    }
}
