#include "content/Game.h"

#include <cstdio>

namespace hy::content {
int runGame(int, char**) {
    std::puts("Haulyard");
    return 0;
}
}  // namespace hy::content
