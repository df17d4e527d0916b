#include "engine/render/MeshRenderer.h"

namespace hy {

Bounds MeshRenderer::localBounds() const { return mesh ? mesh->bounds : Bounds{}; }

}  // namespace hy
