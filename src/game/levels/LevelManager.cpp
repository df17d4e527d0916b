/*
 * Turns the menu's mode flags and a level index saved in preferences into the running level. On
 * start one of two paths picks a preference key and an event prefix. The normal path switches the
 * level objects and then reports the start, while the drag-race path leaves the objects alone and
 * only sets and reports the number. Saved indices are 0-based, so the published number is the
 * saved value plus one.
 */
#include "game/levels/LevelManager.h"

#include <string>

#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "game/levels/Keys.h"
#include "game/menu/MenuManager.h"
#include "game/startup/CustomAnalytics.h"

using namespace hy;

void LevelManager::onStart() {
    if (isDragRace)
        checkForLevelsDragRace();
    else
        checkForLevels();
}

void LevelManager::checkForLevels() {
    if (Testing) return;
    struct Mode {
        bool flag;
        const char* key;
        const char* prefix;
    };
    const Mode modes[] = {
        {MenuManager::oilTanker, PrefKeys::OilTankerModeLevel, "Start_OilTankerModeLevel_"},
        {MenuManager::cargoDelivery, PrefKeys::CargoDeliveryModeLevel, "Start_CargoDeliveryModeLevel_"},
        {MenuManager::towTruck, PrefKeys::TowTruckModeLevel, "Start_TowTruckModeLevel_"},
        {MenuManager::garbageTruck, PrefKeys::GarbageTruckModeLevel, "StartGarbageTruckModeLevel_"},
        {MenuManager::carTransporter, PrefKeys::CarTransporterModeLevel, "Start_CarTransporterModeLevel_"},
    };
    const Mode* mode = nullptr;
    // The first set flag wins, so the table order decides if two mode flags are on together.
    for (auto& m : modes)
        if (m.flag) {
            mode = &m;
            break;
        }
    if (!mode) return;

    const int k = prefs::getInt(mode->key);
    // An index outside the list switches every level off, sends no event and leaves levelNumber as
    // it was. With 10 levels, a saved 9 is level 10 and a saved 10 ends here.
    if (k < 0 || k >= levels.count()) {
        for (auto& l : levels)
            if (l) l->setActive(false);
        return;
    }
    // The number is known before the level switches on: a level that opens with its cut-scene shows it.
    levelNumber = k + 1;
    // With k = 3, indices 0 to 2 go off; levels after the chosen one keep the state the scene gave
    // them.
    for (int i = 0; i < k; ++i)
        if (levels[size_t(i)]) levels[size_t(i)]->setActive(false);
    if (levels[size_t(k)]) levels[size_t(k)]->setActive(true);
    if (prefs::getInt(PrefKeys::LowerDvc) == 0)
        CustomAnalytics::eventMessage(mode->prefix + std::to_string(levelNumber));
}

void LevelManager::checkForLevelsDragRace() {
    const char* key = nullptr;
    const char* prefix = nullptr;
    if (MenuManager::DragRaceQuickMatch) {
        key = PrefKeys::DragRaceQuickMatchLevel;
        prefix = "Start_DragRaceQuickMatchLevel_";
    } else if (MenuManager::DragRaceCareer) {
        key = PrefKeys::DragRaceCareerLevel;
        prefix = "Start_DragRaceCareerLevel_";
    } else {
        return;
    }
    // No range check is needed, since nothing is indexed with the value: a saved 4 gives 5.
    levelNumber = prefs::getInt(key) + 1;
    if (prefs::getInt(PrefKeys::QuorRaDB) == 0) CustomAnalytics::eventMessage(prefix + std::to_string(levelNumber));
}
