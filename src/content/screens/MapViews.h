#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

class GameManager;

namespace hy {
class Object;
class Mesh;
class MeshRenderer;
class Image;
class Texture;
namespace world {
struct District;
struct MapFrame;
}  // namespace world
}  // namespace hy
namespace Tormund::Wayline {
class Map;
class Navigator;
}  // namespace Tormund::Wayline

namespace hy::content {

/// Builds the map views of a gameplay scene for a district and fills the hub's fields for them: the
/// corner navigator at the top right of `hudMain`, under the pause button (tap it for the full map), the full-map
/// screen with its close button, the map picture and crossroad graph drawn from the district's road network, the
/// player's and the destination's icons, and, under `sceneRoot`, the route ribbon on the road and the
/// destination beacon. Replaces the hub's `Minimap` placeholder; `hub.Minimap` starts hidden and the hub's
/// view switches show it.
/// `drawn`, when given, is the district's map picture drawn already (world::drawMapPicture with
/// mapViewFrame), for instance on another thread while the rest of the scene was built.
void buildMapViews(GameManager& hub, Object& hudMain, Object& sceneRoot, const hy::world::District& d,
                   std::shared_ptr<Texture> drawn = nullptr);
/// The frame of the map picture that the map views show for `d`.
hy::world::MapFrame mapViewFrame(const hy::world::District& d);

/// The yards, bays and depots off the roads (the lots of the blocks and the pads), each with its ways out: the
/// far ends of the driveways that enter it from the roads.
struct PlotExits {
    struct Plot {
        std::vector<Vec2> outline;  ///< on the ground (x, z)
        float area = 0;
        std::vector<Vec3> exits;
        /// For each way out, the point inside the plot straight in line with its driveway that a vehicle coming
        /// from further in makes for first, so as to leave along the driveway rather than across whatever is
        /// built between (the exit itself where the plot is too shallow for one).
        std::vector<Vec3> lineUp;
    };
    std::vector<Plot> plots;
    /// Where a vehicle at `p` leaves for the roads: the way out nearest to it of the smallest plot it stands in
    /// that has one; none on the roads.
    std::optional<Vec3> exitFor(Vec3 p) const;
    /// The points a vehicle at `p` drives by to leave its plot, the way out last: by the driveway's line-up
    /// point when it is further in than that; empty on the roads.
    std::vector<Vec3> wayOut(Vec3 p) const;
};
PlotExits plotExits(const hy::world::District& d);
/// Whether `p` lies inside the polygon `outline` on the ground (x, z).
bool insideOutline(const std::vector<Vec2>& outline, Vec2 p);

/// The route drawn on the road: a bright ribbon a little above the surface from in front of the followed
/// vehicle or character along the navigator's route to its target, rebuilt as the player moves.
class RouteRibbon : public Component {
public:
    Ref<Tormund::Wayline::Navigator> navigator;
    Ref<Tormund::Wayline::Map> map;
    /// World positions of the crossroad points, by ID.
    std::vector<Vec3> pointWorld;
    /// Off the roads the ribbon starts at the vehicle and leaves by the plot's way out.
    std::shared_ptr<const PlotExits> plots;
    float width = 1.6f;           ///< metres
    float lift = 0.18f;           ///< metres above the road
    float rightOffset = 1.75f;    ///< metres to the right of the road's centre, in the driving lane
    float maxLength = 420;        ///< metres ahead drawn
    float straightToTarget = 70;  ///< metres: off the graph and this close, a straight ribbon to the target

    /// The points of the ribbon's centre line, as last built (empty when hidden).
    const std::vector<Vec3>& line() const { return line_; }

    void onCreate() override;
    void onLateUpdate() override;

private:
    void rebuild();
    std::shared_ptr<Mesh> mesh_;
    Ref<MeshRenderer> renderer_;
    std::vector<Vec3> line_;
};

/// Stands at the navigator's target in the world while one is set: a tall light column with a floating
/// marker that grows with the distance, and the destination's icon on the map.
class DestinationBeacon : public Component {
public:
    Ref<Tormund::Wayline::Navigator> navigator;
    Ref<Object> visual;
    /// World height of the ground under the target, by nearest crossroad point (the target is given at
    /// its own height; a map-picked one at 0).
    std::vector<Vec3> pointWorld;
    void onLateUpdate() override;
};

/// Styles the map by view: a round window with its frame in the corner, a full-screen shade and the
/// full map's buttons otherwise.
class MapViewStyle : public Component {
public:
    Ref<Tormund::Wayline::Map> map;
    Ref<Image> mask;
    Ref<Object> fullMapChrome, shade;
    void onLateUpdate() override;
};

/// Eases the world back to normal speed after the full map closes, then hides itself.
class TimeToNormal : public Component {
public:
    float seconds = 0.25f;  ///< real seconds
    void onEnable() override;

private:
    Routine ease();
};

}  // namespace hy::content
