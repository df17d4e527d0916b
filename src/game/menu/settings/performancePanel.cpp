/*
 * Each change on this page follows one route: a level is written to preferences, then both
 * settings are read back and both rows of entries are redrawn from them. Stored levels start at 1
 * while the counters are zero-based entry indexes, so the setters add 1 on the way out. The step
 * buttons start from the counters, so the refresh in onEnable has to come before the first press.
 */
#include "game/menu/settings/performancePanel.h"

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/storage/Preferences.h"
#include "game/levels/Show.h"
#include "game/menu/settings/SettingsKeys.h"

using namespace hy;
namespace K = SettingsKeys;

namespace {
void refresh(const List<Ref<Object>>& entries, const char* key, const char* recommendedKey, int& counter,
             const Ref<Object>& badge) {
    // A stored level that matches no entry, such as 0, hides all entries and leaves the counter
    // and the badge as they were.
    int v = prefs::getInt(key);
    for (size_t i = 0; i < entries.size(); ++i) {
        bool on = int(i) + 1 == v;
        setShown(entries[i], on);
        if (on) {
            counter = int(i);
            setShown(badge, v == prefs::getInt(recommendedKey));
        }
    }
}
}  // namespace

void performancePanel::onEnable() { ApplyDefaultLevel(); }

void performancePanel::ApplyDefaultLevel() {
    log::info("ApplyQualityLevel");
    refresh(trafficLevel, K::TD, K::RecommendedTD, tdCounter, recommendedTD);
    refresh(drawLevel, K::DD, K::RecommendedDD, dlcounter, recommendedDD);
}

void performancePanel::ApplyTrafficDenistyLevel(int value) {
    tdCounter = value;
    prefs::setInt(K::TD, value + 1);
    ApplyDefaultLevel();
}

void performancePanel::ApplyDrawLevel(int value) {
    dlcounter = value;
    prefs::setInt(K::DD, value + 1);
    ApplyDefaultLevel();
}

void performancePanel::DefaultTD() {
    // The counter is not set here, because the refresh derives it from the stored level.
    prefs::setInt(K::TD, settingsPage::defaultLevel(device::systemMemoryMB()));
    ApplyDefaultLevel();
}

void performancePanel::DefaultDD() {
    prefs::setInt(K::DD, settingsPage::defaultLevel(device::systemMemoryMB()));
    ApplyDefaultLevel();
}

void performancePanel::NextTDbtn() {
    ApplyTrafficDenistyLevel(settingsPage::step(tdCounter, 3, 1));
    settingsPage::click();
}
void performancePanel::PreviousTDbtn() {
    ApplyTrafficDenistyLevel(settingsPage::step(tdCounter, 3, -1));
    settingsPage::click();
}
void performancePanel::NextDLbtn() {
    ApplyDrawLevel(settingsPage::step(dlcounter, 3, 1));
    settingsPage::click();
}
void performancePanel::PreviousDLbtn() {
    ApplyDrawLevel(settingsPage::step(dlcounter, 3, -1));
    settingsPage::click();
}
