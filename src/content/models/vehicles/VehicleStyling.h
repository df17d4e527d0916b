#pragma once
#include <vector>

#include "content/models/kit/MeshBuilder.h"

/// Detail pieces that give the vehicles their look: glass panes, grilles, wheel-arch trim.
namespace hy::models::styling {

/// A pane on a sloped face of an extruded cabin: the face runs from `a` to `c` in (z, y) and spans
/// x = ±halfX; `margin` leaves a frame along the slope (a fraction of it), `offset` lifts it off the face.
void slopedPane(MeshBuilder& b, Vec2 a, Vec2 c, float halfX, float margin, float offset);
/// A flat pane on a side at `x` (outline in (z, y)), facing out (toward the sign of x).
void sidePane(MeshBuilder& b, const std::vector<Vec2>& outlineZY, float x);
/// A flared arch around a wheel cut-out centred at `center` (x on the body's side) with an inner liner
/// across `width`, in the current colour, both in `segments` steps round the arch.
void archTrim(MeshBuilder& b, Vec3 center, float radius, float width, float from = 195, float to = -15,
              int segments = 9);
/// A recessed grille facing +z with chrome bars and surround.
void grille(MeshBuilder& b, Vec3 center, Vec2 size, int bars);
/// Colours the glass slot by height: dark below y0, toward a bright sky reflection at y1.
void tintGlass(MeshBuilder& b, float y0, float y1);

}  // namespace hy::models::styling
