#pragma once
#include <functional>

#include "engine/scene/Object.h"

class LevelManager;

/// The cargo levels worked with equipment: mobile and tower cranes, the forklift, the excavator and the fire
/// truck. Each kind has its own builder; a level's row in the cargo list names it.
namespace hy::content::levels {

/// Builds one level under `root` and lists it in the switcher.
using LevelBuilder = std::function<void(Object& root, LevelManager& manager, int number)>;

/// The builder of cargo level `number` when it is an equipment level that can be played; empty otherwise.
LevelBuilder equipmentLevel(int number);

}  // namespace hy::content::levels
