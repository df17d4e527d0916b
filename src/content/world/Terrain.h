#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "content/models/kit/MeshBuilder.h"
#include "content/world/District.h"
#include "engine/render/MeshRenderer.h"

namespace hy::world {

/// The meshes of the land around a district: grass rising into gentle hills, a hedge and trees along the
/// district's edge and woods on the hills, so that the edge of the world is closed by scenery. They are the
/// land in named squares, the water and the woods by square. Working them out reads only the district and
/// touches no object, so it may run on another thread while the rest of the district is built.
struct SurroundingsMeshes {
    /// A square of the land: its mesh (Mesh::drawOnly), and the collider's triangles, kept apart when the
    /// mesh was packed for the GPU (which frees its arrays).
    struct LandSquare {
        std::string name;
        MeshPtr mesh;
        std::vector<Vec3> positions;
        std::vector<uint32_t> indices;
    };
    std::vector<LandSquare> land;
    bool hasWater = false;
    models::MeshBuilder water;
    /// Each square's plants, by name, as meshes that nothing reads once drawn (Mesh::drawOnly).
    std::vector<std::pair<std::string, MeshPtr>> woods;
    /// The trees of the map's woods: a few shapes of each kind, each a sub-mesh of `trees` (Mesh::drawOnly),
    /// and each square's copies of them, by name.
    MeshPtr trees;
    std::vector<std::pair<std::string, std::vector<MeshRenderer::Copy>>> groves;
};
/// With `packed`, the land's and woods' meshes are also worked out as the GPU holds them (graphics::pack), for
/// a game that draws: their builders and arrays go before the objects are made.
SurroundingsMeshes surroundingsMeshes(const District& d, bool packed);
/// The objects of meshes worked out by surroundingsMeshes, drawn and solid.
Object& buildSurroundings(SurroundingsMeshes meshes, Object* parent);

/// Height of the surrounding land at (x, z); below the district's surfaces inside its area.
float landHeight(const District& d, float x, float z);

}  // namespace hy::world
