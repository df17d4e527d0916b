/*
 * Turns the identifier of a paid video into its effect. Coins are added to the wallet here, while
 * other rewards are passed to the singleton that owns them, looked up at the moment of payment
 * because that owner may not exist in the current scene. For a vehicle, the stored preference also
 * tells which phone button has to change. The menu path at the end pays its coins directly,
 * without going through an identifier.
 */
#include "game/startup/AdRewards.h"

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Text.h"
#include "game/levels/GameManager.h"
#include "game/menu/MenuKeys.h"
#include "game/menu/MenuManager.h"
#include "game/menu/Wallet.h"
#include "game/openworld/CarsUIActivation.h"
#include "game/openworld/OpenWorldKeys.h"
#include "game/openworld/openWorldUI.h"
#include "game/startup/AdsCallerManager.h"
#include "game/startup/RewardAdScript.h"
#include "game/startup/StartupKeys.h"
#include "game/vehicles/NosUI.h"

using namespace hy;

namespace {
void addCoins(int n) { wallet::addCoins(n); }

/// The menu's coin label shows the wallet.
void showWallet() {
    if (auto m = MenuManager::instance; m && m->Coins) m->Coins->text = std::to_string(wallet::coins());
}

/// The spawned vehicle's video button gives way to its next button.
void swapVehicleButton(const char* key) {
    auto phone = CarsUIActivation::instance;
    if (!phone) return;
    int n = prefs::getInt(key);
    // The preference holds an index into rewardBtns, so it is checked against the list before use:
    // with three buttons, 2 picks the last one and 3 changes nothing.
    if (n < 0 || n >= phone->rewardBtns.count()) return;
    Ref<Object> btn = phone->rewardBtns[size_t(n)];
    if (!btn) return;
    // The replacement is the second child of the button's parent, so a parent with a single child
    // has none to show, and the video button is still hidden.
    if (Object* parent = btn->parentPtr(); parent && parent->childCount() > 1)
        if (auto next = parent->child(1)) next->setActive(true);
    btn->setActive(false);
}

void spawnVehicle(int type, const char* key) {
    if (auto ui = openWorldUI::instance) ui->SpawnVehicle(type);
    swapVehicleButton(key);
}
}  // namespace

namespace AdRewards {

void grant(AdsCallerManager& manager, int id) {
    log::info("ads: reward {} paid", id);
    switch (id) {
        case 3:
            addCoins(2000);
            // The coins are already in the wallet at this point, so the payment holds even without
            // a menu; the routine runs on the manager, which outlives scene changes.
            if (auto m = MenuManager::instance) manager.start(m->RewardCoins(2000));
            break;
        case 4:
            if (auto gm = GameManager::instance) gm->RewardFuelSuccess();
            break;
        case 5:
            if (auto gm = GameManager::instance) gm->RewardRepairSuccess();
            break;
        case 6:
        case 7:
            addCoins(id == 6 ? 1000 : 2000);
            if (auto r = RewardAdScript::instance) r->Success(id);
            break;
        case 8:
            spawnVehicle(1, OpenWorldPrefKeys::SpawnOWCar);
            break;
        case 9:
            spawnVehicle(2, OpenWorldPrefKeys::SpawnOWTruck);
            break;
        case 10:
            spawnVehicle(3, OpenWorldPrefKeys::SpawnJobVehicle);
            break;
        case 12:
            if (auto n = NosUI::instance) n->BacktoNormal();
            break;
        case 13:
            if (auto gm = GameManager::instance) gm->GiveExtraTime();
            break;
        case 14:
            if (auto gm = GameManager::instance) gm->SuccesfulRepair();
            break;
        case 16:
            if (auto gm = GameManager::instance) gm->Rewardx2Success();
            break;
        case 17:
            if (auto m = MenuManager::instance) m->CheckifOWMPUnlocked();
            break;
        case 18:
            if (auto m = MenuManager::instance) m->CheckifDragRaceMPUnlocked();
            break;
        case 19:
        case 20:
            addCoins(id == 19 ? 500 : 1000);
            showWallet();
            // The marker tells the two menu offers apart, 1 for 500 coins and 2 for 1000; the ad
            // manager sets it back to 0 when it is enabled.
            prefs::setInt(StartupKeys::RewardWacthed, id == 19 ? 1 : 2);
            break;
        default:
            break;  // reserved or unknown: nothing beyond the common steps
    }
}

void menuCoolDown() {
    if (auto m = MenuManager::instance) m->RewardCoolDown();
}

void zandorMenu(int n) {
    auto* s = scenes::active();
    // Outside the main menu, or for another n, nothing is paid and the marker keeps its value.
    if (!s || s->name != "MainMenu" || (n != 0 && n != 1)) return;
    addCoins(n == 0 ? 500 : 1000);
    prefs::setInt(StartupKeys::RewardWacthed, n == 0 ? 1 : 2);
    showWallet();
}

}  // namespace AdRewards
