#pragma once
#include <string>
#include <vector>

#include "content/models/people/Body.h"
#include "engine/render/Mesh.h"

namespace hy::people {

/// Names of the body's blend shapes, in mesh order. The customiser sets them 0..100.
namespace shapes {
inline constexpr const char* BodyFat = "BodyFat";
inline constexpr const char* BodyMuscle = "BodyMuscle";
inline constexpr const char* BodyThin = "BodyThin";
inline constexpr const char* NoseLength = "NoseLength";
inline constexpr const char* NoseWidth = "NoseWidth";
inline constexpr const char* EyeSize = "EyeSize";
inline constexpr const char* MouthWidth = "MouthWidth";
inline constexpr const char* Smile = "Smile";
inline constexpr const char* BrowHeight = "BrowHeight";
inline constexpr const char* JawWidth = "JawWidth";
inline constexpr const char* CheekFullness = "CheekFullness";
inline constexpr const char* ChinLength = "ChinLength";
inline constexpr const char* EarSize = "EarSize";
inline constexpr const char* Blink = "Blink";
inline constexpr const char* FaceLong = "FaceLong";
inline constexpr const char* FaceShort = "FaceShort";
inline constexpr const char* FaceWide = "FaceWide";
inline constexpr const char* FaceNarrow = "FaceNarrow";
}  // namespace shapes

/// Every blend shape name, in mesh order.
const std::vector<std::string>& shapeNames();

/// Hairstyles, brows, beards and uniforms worn as parts of their own, each skinned to the body's bones.
enum class HairCut { Short, Crop, Swept, Long, Bob, Bun, Ponytail };
enum class BrowCut { Soft, Bold, Arched };
enum class BeardCut { Stubble, Moustache, Full };
enum class Uniform { Cargo, Tanker, Tow, Garbage, Transporter };
enum class Headwear { Cap, HardHat, Beanie };
enum class Eyewear { Square, Round, Sun, Safety };

/// A part mesh for a body of this look: vertex colours are light greys to be tinted by the material's
/// "_Color" (the hair colour), bind poses as the body's.
MeshPtr buildHairMesh(const Look& look, HairCut cut);
MeshPtr buildBrowMesh(const Look& look, BrowCut cut);
MeshPtr buildBeardMesh(const Look& look, BeardCut cut);
/// A work coat over the torso, white, with texture coordinates: u around (0 and 1 at the right side,
/// 0.25 the back, 0.75 the front), v from the hem (0) to the collar (1).
MeshPtr buildUniformMesh(const Look& look);
/// Headwear and glasses over the head, light grey to be tinted by the item's colour variant.
MeshPtr buildHeadwearMesh(const Look& look, Headwear kind);
MeshPtr buildGlassesMesh(const Look& look, Eyewear kind);

/// Builds the skinned body of a look in its bind pose (soles at y = 0, facing +z): skin, face, hair,
/// hands and clothes, vertex-coloured, with one bind pose a bone (Bone order) and the blend shapes.
MeshPtr buildBodyMesh(const Look& look);

}  // namespace hy::people
