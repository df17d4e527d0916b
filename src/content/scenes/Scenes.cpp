/*
 * Runs the scene registrars in turn, with a static flag turning repeat calls into no-ops.
 */
#include "content/scenes/Scenes.h"

namespace hy::content::scenes {

void registerAll() {
    static bool done = false;
    if (done) return;
    done = true;
    registerSplash();
    registerMainMenu();
    registerCharacterSelection();
    registerGamePlay();
    registerCity();
    // Adds five scenes, at build indices 5, 6, 7, 10 and 11.
    registerMissionModes();
}

}  // namespace hy::content::scenes
