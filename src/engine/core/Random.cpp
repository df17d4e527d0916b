/*
 * Every draw advances one shared state, so the number and order of draws shape all later results.
 */
#include "engine/core/Random.h"

namespace hy::random {
namespace {
uint64_t gSeed = 1;
uint64_t gState = 0x9E3779B97F4A7C15ull;
uint64_t next() {
    // splitmix64
    uint64_t z = (gState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace
void seed(uint64_t s) {
    gSeed = s;
    gState = s * 0x9E3779B97F4A7C15ull + 12345;
}
// The top 24 bits fit a float exactly, and dividing by 2^24 - 1 lets 1 itself come up.
float value() { return float(next() >> 40) / float((1ull << 24) - 1); }
float range(float lo, float hi) { return lo + (hi - lo) * value(); }
int range(int lo, int hi) {
    if (hi <= lo) return lo;
    return lo + int(next() % uint64_t(hi - lo));
}
uint64_t state() { return gState; }
}  // namespace hy::random
