#pragma once
// The small pieces that the work trucks' builders (tow trucks, garbage trucks) put their equipment together
// with: plain lit materials, the highlight a moving part wears, meshes on child objects, the close-up
// cameras that watch the work, and the clips that move a part between two poses.
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/scene/Object.h"

namespace hy {
class Renderer;
}  // namespace hy
namespace hy::models {
class MeshBuilder;
}  // namespace hy::models

namespace hy::content::workkit {

/// A lit material of colour `c` (white: the mesh's vertex colours show as they are).
MaterialPtr litMaterial(const char* name, Color c = Color(1, 1, 1, 1));
/// The warm yellow, glossy material that a moving part of a work truck wears while its button is held.
MaterialPtr highlightMaterial();
/// The mesh that `b` holds, drawn on `o` with `mat`.
Renderer& meshObject(Object& o, const models::MeshBuilder& b, const std::string& name, MaterialPtr mat);
/// A new child of `parent` at a local pose.
Object& child(Object& parent, const std::string& name, Vec3 at, Quat r = identityQuat());
/// A close-up camera under `parent`, looking from `at` at `lookAt` (the parent's space), switched off.
Object& workCamera(Object& parent, const std::string& name, Vec3 at, Vec3 lookAt);
/// Keeps a work camera's view as wide as it is on a 16:9 screen when the screen is narrower (4:3): the
/// vertical angle opens up, so that the hook above and the load below stay in the picture.
void keepWideView(Object& camera);
/// A clip that moves the animated object itself from the local pose `p0`, `r0` to `p1`, `r1` over `secs`.
ClipPtr moveClip(const char* name, Vec3 p0, Quat r0, Vec3 p1, Quat r1, float secs);

}  // namespace hy::content::workkit
