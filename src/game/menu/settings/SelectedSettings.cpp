/*
 * Switches tabs by showing one index across three parallel lists, which may differ in length.
 */
#include "game/menu/settings/SelectedSettings.h"

#include "game/levels/Show.h"
#include "game/menu/settings/SettingsKeys.h"

using namespace hy;

void SelectedSettings::onEnable() { SelectPanel(0); }

void SelectedSettings::SelectPanel(int value) {
    size_t n = std::max({selectedObjects.size(), unselectedObjects.size(), panels.size()});
    for (size_t i = 0; i < n; ++i) {
        bool on = int(i) == value;
        if (i < selectedObjects.size()) setShown(selectedObjects[i], on);
        if (i < panels.size()) setShown(panels[i], on);
        if (i < unselectedObjects.size()) setShown(unselectedObjects[i], !on);
        // Clicks once, for a matching index only; opening the screen clicks too, through onEnable.
        if (on) settingsPage::click();
    }
}
