#pragma once
#include <cstdint>

#include "content/world/Props.h"
#include "engine/render/Occluder.h"
#include "kits/camera/ViewBlockers.h"

/// Buildings, made from a few numbers so that a district can have a character.
namespace hy::world::buildings {

enum class Roof { Flat, Pitched };

/// A town building: a ground floor of shop fronts under awnings, upper floors with rows of windows,
/// a cornice and a roof. Its front faces +z from `origin` (the middle of the front at ground level),
/// turned by `yaw`; width runs along x, depth toward -z.
struct Building {
    Vec3 origin{0};
    float yaw = 0;
    float width = 16, depth = 14;
    int floors = 4;
    Color wall = Color(0.9f, 0.85f, 0.75f);
    Color trim = Color(0.96f, 0.95f, 0.93f);
    Color awning = Color(0.8f, 0.3f, 0.25f);
    Roof roof = Roof::Flat;
    bool shops = true;
    /// Windows on the +x and -x sides too (a corner building).
    bool sideWindowsLeft = false, sideWindowsRight = false;
    uint32_t seed = 1;
};

/// Adds a building; returns its collider box (centre, size) in world space with no rotation applied when
/// yaw is a multiple of 90°.
Bounds building(props::AreaBuilders& b, const Building& plan);

/// A box inside the building's walls, from the ground to the top floor's ceiling, at any level of detail:
/// what it hides from view.
OccluderBox solidBox(const Building& plan);

/// The awnings over the building's shop fronts, one box along each front: what the cameras keep out of. None
/// for a building without shops.
std::vector<cam::ViewBlockers::Box> awnings(const Building& plan);

/// The same building plainly, for seeing from afar: the same walls, bands, roof and window glass, without
/// frames, sills, shop-front parts or roof plant, and with sharp edges. About a fifth of the faces.
void buildingFar(props::AreaBuilders& b, const Building& plan);

/// A steel warehouse shed with roller doors along its front (+z), a loading dock and a pitched roof.
Bounds warehouse(props::AreaBuilders& b, Vec3 origin, float yaw, float width, float depth, float height, Color wall,
                 int doors, bool dock);

/// A box inside the walls of the warehouse of that place and size, from its foot to its eaves: what it hides.
OccluderBox warehouseBox(Vec3 origin, float yaw, float width, float depth, float height);

}  // namespace hy::world::buildings
