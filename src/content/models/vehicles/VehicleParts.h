#pragma once
#include <vector>

#include "content/models/kit/MeshBuilder.h"
#include "content/models/vehicles/VehicleModel.h"

/// Pieces and materials that the vehicle models share.
namespace hy::models::vehicleParts {

/// How much of the light the vehicles' glass stops head-on; the window tints of the garage keep it.
inline constexpr float kGlassOpacity = 0.55f;

/// The body materials, one a slot: paint (glossy, tinted by `paint`), trim, glass.
std::vector<MaterialPtr> bodyMaterials(Color paint);
/// The emissive material of a lit lamp of that kind.
MaterialPtr lampMaterial(LampKind kind);
/// Matte materials for wheels (one slot, vertex coloured).
std::vector<MaterialPtr> wheelMaterials();

/// Extrudes a side outline given in (z, y) across the width (along x), centred on x = `centerX`.
void sideExtrude(MeshBuilder& b, const std::vector<Vec2>& outlineZY, float width, float bevel, float centerX = 0,
                 float smoothDegrees = 0);

/// A wheel's mesh, axle along x, face toward +x (right) or -x (left): tyre, rim with spokes and hub; wheels of
/// one size and look share it.
MeshPtr wheelMesh(float radius, float width, bool left, int spokes = 5, Color rimColor = Color(0.79f, 0.81f, 0.83f));

/// A wheel model at `center`.
WheelModel wheel(std::string name, Vec3 center, float radius, float width, bool front, bool steers, bool powered,
                 Color rimColor = Color(0.79f, 0.81f, 0.83f), int spokes = 5);

/// A lit lens: a thin bevelled plate of `size` at `center` facing along `facing` (unit axis).
LampModel lamp(std::string name, LampKind kind, Vec3 center, Vec2 size, Vec3 facing);

/// Adds the unlit lens of a lamp to a body builder (trim slot): a thin plate of `size` at `center`.
void lens(MeshBuilder& b, Color c, Vec3 center, Vec2 size, Vec3 facing, float depth = 0.04f);

/// Builds a door part from geometry made in vehicle space by `build`, re-expressed about the hinge; the
/// right door's pivot is mirrored as DoorModel describes.
template <class F>
DoorModel door(std::string name, bool left, Vec3 hinge, std::vector<MaterialPtr> materials, F&& build);
DoorModel doorFrom(std::string name, bool left, Vec3 hinge, MeshBuilder& vehicleSpace,
                   std::vector<MaterialPtr> materials);

/// The door of a side ("DoorLeft" or "DoorRight") built by `build(builder, plain)` twice, the full door
/// drawing its plain copy from `plainFrom` metres (as showPlainFrom reckons).
template <class F>
DoorModel sideDoor(bool left, Vec3 hinge, const std::vector<MaterialPtr>& materials, float plainFrom, F&& build);

/// The rest pose of a door pivot on that side.
Quat doorPivotRotation(bool left);

/// Makes `plain` the mesh drawn in `full`'s place from `metres` away at a 60 degree field of view and the
/// highest quality (nearer at the lower ones, as Mesh::plainer reckons).
void showPlainFrom(Mesh& full, MeshPtr plain, float metres);

/// Bakes occlusion into a vehicle body (concave corners, a darker underside) and builds its mesh. A part
/// modelled about its own pivot gives the pivot's height in the vehicle, so that only what stands near the
/// road darkens toward it (a stowed ramp is not taken to lie on the ground).
MeshPtr finishBody(MeshBuilder& b, const std::string& name, float pivotHeight = 0);

template <class F>
DoorModel door(std::string name, bool left, Vec3 hinge, std::vector<MaterialPtr> materials, F&& build) {
    MeshBuilder b;
    build(b);
    return doorFrom(std::move(name), left, hinge, b, std::move(materials));
}

template <class F>
DoorModel sideDoor(bool left, Vec3 hinge, const std::vector<MaterialPtr>& materials, float plainFrom, F&& build) {
    const char* name = left ? "DoorLeft" : "DoorRight";
    DoorModel full = door(name, left, hinge, materials, [&](MeshBuilder& d) { build(d, false); });
    DoorModel plain = door(name, left, hinge, materials, [&](MeshBuilder& d) { build(d, true); });
    showPlainFrom(*full.part.mesh, plain.part.mesh, plainFrom);
    return full;
}

}  // namespace hy::models::vehicleParts
