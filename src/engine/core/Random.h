#pragma once
#include <cstdint>

namespace hy {

/// The engine's one source of randomness, seeded per run so that a seed and the inputs decide it.
namespace random {
void seed(uint64_t s);
/// A float in [0, 1].
float value();
/// A float in [lo, hi].
float range(float lo, float hi);
/// An int in [lo, hi), or lo when hi <= lo.
int range(int lo, int hi);
/// Mixes the generator's state into a hash (used for the state hash of a run).
uint64_t state();
}  // namespace random

}  // namespace hy
