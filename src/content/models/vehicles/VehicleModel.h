#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

/// What a vehicle looks like, as plain data: meshes with their materials, where each moving part sits and
/// pivots, and named anchor points. The game and the vehicle kit assemble it into objects and add the
/// physics; nothing here moves or collides.
///
/// Vehicle space: metres, x right, y up, z forward; the origin is on the ground, halfway between the
/// front and rear axles (a trailer's origin is on the ground below the middle of its body).
namespace hy::models {

/// Material slots of vehicle meshes (sub-mesh indices).
namespace vehicleSlot {
inline constexpr int Paint = 0;  ///< white vertex colours (with baked occlusion) tinted by the paint's _Color
inline constexpr int Trim = 1;   ///< plastics, rubber, chrome, lenses: coloured by vertex
inline constexpr int Glass = 2;  ///< tinted glass
}  // namespace vehicleSlot

/// Names of anchor points.
namespace anchorName {
inline constexpr std::string_view Seat = "Seat";                  ///< driver's seat (hip point), facing +z
inline constexpr std::string_view HandleLeft = "HandleLeft";      ///< outside door handle, left
inline constexpr std::string_view HandleRight = "HandleRight";    ///< outside door handle, right
inline constexpr std::string_view Hitch = "Hitch";                ///< where a trailer couples (fifth wheel, tow ball)
inline constexpr std::string_view KingPin = "KingPin";            ///< a trailer's coupling point; meets a Hitch
inline constexpr std::string_view CameraTarget = "CameraTarget";  ///< what the chase camera looks at
inline constexpr std::string_view CameraPivot = "CameraPivot";    ///< a point above and behind, for the chase camera
inline constexpr std::string_view ExitLeft = "ExitLeft";          ///< where a driver stands after getting out
inline constexpr std::string_view ExitRight = "ExitRight";
}  // namespace anchorName

/// One drawn piece: a mesh (shared) with one material a sub-mesh, posed in vehicle space.
struct PartModel {
    std::string name;
    MeshPtr mesh;
    std::vector<MaterialPtr> materials;
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
};

/// A wheel: its mesh is centred on the axle with its face outward (+x on the right, -x on the left); the
/// part sits at the wheel's centre at rest.
struct WheelModel {
    PartModel part;
    float radius = 0.33f;
    float width = 0.22f;
    bool front = false;
    bool left = false;
    bool steers = false;
    bool powered = false;
};

/// Kinds of switchable lamp.
enum class LampKind { Head, Tail, Brake, Reverse, IndicatorLeft, IndicatorRight, Marker };

/// A lamp that can be switched: its part is the lit lens (an emissive mesh laid over the unlit lens of the
/// body); show the part when the lamp is on.
struct LampModel {
    PartModel part;
    LampKind kind = LampKind::Head;
};

/// A door hinged at its part's position. It opens by turning its part's local rotation by `openAngle`
/// about the part's own y axis. Both doors open to +45°: the right door's pivot is mirrored (turned half
/// round about z, which mirrors both x and y), so the same positive angle swings it outward too.
struct DoorModel {
    PartModel part;
    bool left = true;
    float openAngle = 45;
};

/// A named point (and facing) in vehicle space.
struct Anchor {
    std::string name;
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
};

struct VehicleModel {
    std::string name;
    /// Body and other fixed pieces; the first is the body.
    std::vector<PartModel> parts;
    std::vector<WheelModel> wheels;
    std::vector<LampModel> lamps;
    std::vector<DoorModel> doors;
    std::vector<Anchor> anchors;
    /// A box around the body for the vehicle's collider (wheels excluded), in vehicle space.
    Bounds bodyBounds;
    Vec3 centerOfMass{0, 0.5f, 0};
    float mass = 1200;  ///< kg, a suggestion for the physics

    /// The anchor of that name, or null.
    const Anchor* anchor(std::string_view name) const;
    /// The anchor's position; the origin when missing.
    Vec3 anchorPosition(std::string_view name) const;
    /// Every lamp of one kind.
    std::vector<const LampModel*> lampsOf(LampKind kind) const;
    /// The whole model's box (body, wheels, lamps and doors at rest).
    Bounds bounds() const;
};

}  // namespace hy::models
