#include "content/Game.h"

#include <cstdio>

#include "engine/core/Random.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Ui.h"

namespace hy::content {
int runGame(int, char**) {
    std::puts("Haulyard");
    return 0;
}

bool startGame(const GameOptions& options) {
    random::seed(options.seed);
    screen::driver::setWindowSize(options.width, options.height);
    ui::install();
    return true;
}
}  // namespace hy::content
