#include "game/menu/settings/SelectedSettings.h"

#include "game/menu/settings/SettingsKeys.h"

using namespace hy;

void SelectedSettings::onEnable() { SelectPanel(0); }

void SelectedSettings::SelectPanel(int value) {
    size_t n = std::max({selectedObjects.size(), unselectedObjects.size(), panels.size()});
    for (size_t i = 0; i < n; ++i) {
        bool on = int(i) == value;
        if (i < selectedObjects.size()) settingsPage::show(selectedObjects[i], on);
        if (i < panels.size()) settingsPage::show(panels[i], on);
        if (i < unselectedObjects.size()) settingsPage::show(unselectedObjects[i], !on);
        if (on) settingsPage::click();
    }
}
