#pragma once
#include <vector>

#include "game/character/Garbel_CharacterData.h"

namespace Garbel {

/// Complete looks by name; index 0 is the fallback look.
struct scrObj_Presets {
    std::vector<Garbel_CharacterData> Presets;
};

}  // namespace Garbel
