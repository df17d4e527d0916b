/*
 * Provides the settings pages' click sound and their defaults by device memory.
 */
#include "game/menu/settings/SettingsKeys.h"

#include "game/levels/AudioManager.h"
#include "game/menu/MenuKeys.h"

namespace settingsPage {
void click() {
    if (auto a = AudioManager::instance) a->Play(MenuSounds::Positivebtn);
}
// Upper bounds are inclusive: 3072 MB gives 1, 3073 gives 2.
int defaultGraphicsLevel(int mb) { return mb <= 1024 ? 0 : mb <= 3072 ? 1 : mb <= 4096 ? 2 : 3; }
int defaultLevel(int mb) { return defaultGraphicsLevel(mb) + 1; }
}  // namespace settingsPage
