#pragma once
#include <memory>

#include "content/world/District.h"
#include "engine/core/Math.h"

namespace hy {
class Texture;
}

namespace hy::world {

/// How the map picture lies over the world: world (x, z) `origin` is its lower-left corner, it covers
/// `extent` metres, at `pixelsPerMetre`. Map coordinates are pixels of it from that corner.
struct MapFrame {
    Vec2 origin{0};
    Vec2 extent{0};
    int width = 0, height = 0;
    float pixelsPerMetre = 2;

    Vec2 toMap(Vec3 world) const { return (Vec2{world.x, world.z} - origin) * pixelsPerMetre; }
};

/// The longest side of a map picture, in pixels.
inline constexpr float kMaxMapPixels = 2048;

/// The frame of a district's picture: its ground and a margin of scenery around it, at `pixelsPerMetre` or
/// fewer where the picture would be longer than kMaxMapPixels.
MapFrame mapFrameOf(const District& d, float pixelsPerMetre = 2, float margin = 45);

/// Draws the map picture of a district from its road network, blocks and pads: ground, pavements, lots by kind,
/// what stands in the yards (padMarks) and the roads, wider for more lanes.
std::shared_ptr<Texture> drawMapPicture(const District& d, const MapFrame& frame);

}  // namespace hy::world
