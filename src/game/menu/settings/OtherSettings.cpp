/*
 * Shows and saves the ads choice and the frame-rate switch. An ads change is stored first and then
 * read back by ApplyDefaultLevel, so the page follows the preference store.
 */
#include "game/menu/settings/OtherSettings.h"

#include "engine/storage/Preferences.h"
#include "game/levels/Show.h"
#include "game/menu/settings/SettingsKeys.h"

using namespace hy;
namespace K = SettingsKeys;

void OtherSettings::onEnable() { ApplyDefaultLevel(); }

void OtherSettings::ApplyDefaultLevel() {
    int v = prefs::getInt(K::npa);
    for (size_t i = 0; i < showPersAds.size(); ++i) {
        bool on = int(i) == v;
        setShown(showPersAds[i], on);
        // A stored value outside the list hides every entry and leaves adscounter and the
        // recommended mark as they were.
        if (on) {
            adscounter = int(i);
            setShown(recommended, v == 0);
        }
    }
    ShowFps = prefs::getInt(K::ShowFPS) == 1;
    setShown(Yes, ShowFps);
    setShown(No, !ShowFps);
}

void OtherSettings::ApplyPersonalizedAdsValue(int value) {
    adscounter = value;
    prefs::setInt(K::npa, value);
    ApplyDefaultLevel();
}

void OtherSettings::NextPAbtn() {
    // With a top of 1, either direction toggles between 0 and 1.
    ApplyPersonalizedAdsValue(settingsPage::step(adscounter, 1, 1));
    settingsPage::click();
}
void OtherSettings::PreviousPAbtn() {
    ApplyPersonalizedAdsValue(settingsPage::step(adscounter, 1, -1));
    settingsPage::click();
}

void OtherSettings::FpsClick(int value) {
    ShowFps = value != 0;
    setShown(Yes, ShowFps);
    setShown(No, !ShowFps);
    prefs::setInt(K::ShowFPS, ShowFps ? 1 : 0);
    settingsPage::click();
}
