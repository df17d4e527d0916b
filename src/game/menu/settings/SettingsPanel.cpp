/*
 * Shows, saves and applies the graphics level. The buttons and Default write the preference first,
 * and ApplyQualityLevel then reads it back to update both the page and the engine.
 */
#include "game/menu/settings/SettingsPanel.h"

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/render/Quality.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Text.h"
#include "game/levels/Show.h"
#include "game/menu/settings/SettingsKeys.h"

using namespace hy;
namespace K = SettingsKeys;

void SettingsPanel::onEnable() {
    log::info("GL {}", prefs::getInt(K::GL));
    ApplyQualityLevel();
    if (Ramsize) Ramsize->text = std::to_string(device::systemMemoryMB()) + " MB";
}

void SettingsPanel::ApplyQualityLevel() {
    int gl = prefs::getInt(K::GL);
    log::info("ApplyQualityLevel {}", gl);
    for (size_t i = 0; i < graphicsLevel.size(); ++i) {
        bool on = int(i) == gl;
        setShown(graphicsLevel[i], on);
        // A level beyond the list leaves the counter and the recommended mark unchanged, though it
        // still reaches the engine below.
        if (on) {
            graphicsCounter = int(i);
            setShown(recommended, gl == prefs::getInt(K::RecommendedGL));
        }
    }
    // The menu's own view follows at once; a level loads with it too.
    quality::setLevel(gl);
}

void SettingsPanel::SetQualityLevel(int value) {
    graphicsCounter = value;
    prefs::setInt(K::GL, value);
    ApplyQualityLevel();
}

void SettingsPanel::Default() {
    // Computed afresh from device memory, not read from RecommendedGL: 4096 MB gives level 2.
    prefs::setInt(K::GL, settingsPage::defaultGraphicsLevel(device::systemMemoryMB()));
    ApplyQualityLevel();
}

void SettingsPanel::NextGraphicsbtn() {
    // Levels run from 0 to 3, so stepping on from 3 returns to 0.
    SetQualityLevel(settingsPage::step(graphicsCounter, 3, 1));
    settingsPage::click();
}

void SettingsPanel::PreviousGraphicsbtn() {
    SetQualityLevel(settingsPage::step(graphicsCounter, 3, -1));
    settingsPage::click();
}
