#pragma once
#include "content/world/District.h"

namespace hy::world {

/// The land around a district: grass rising into gentle hills, a hedge and trees along the district's
/// edge and woods on the hills, so that the edge of the world is closed by scenery. Drawn and solid.
Object& buildSurroundings(const District& d, Object* parent);

/// Height of the surrounding land at (x, z); below the district's surfaces inside its area.
float landHeight(const District& d, float x, float z);

}  // namespace hy::world
