#include <cstdio>

#include "playtest/Autopilot.h"
#include "playtest/Scenario.h"

int main() {
    std::puts("{}");
    return 0;
}
