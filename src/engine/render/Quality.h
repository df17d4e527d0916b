#pragma once
#include <string>

namespace hy::quality {

/// One of four quality levels, 0 (lowest) to 3 (full size, shadows, 330 m).
struct Level {
    std::string name;
    bool shadows = true;
    /// Shadows are cast within this many metres of the camera.
    float shadowDistance = 80;
    int shadowMapSize = 1024;
    /// Nothing farther than this is drawn; cameras' far planes are capped to it.
    float drawDistance = 330;
    /// Fraction of the window's size drawn, scaled up to fill it.
    float renderScale = 1;
    /// Scales how large things must look for their detailed levels (LODGroup): below 1 the plainer levels
    /// show nearer.
    float lodBias = 1;
};

inline constexpr int levelCount = 4;
int level();
/// Clamps into 0..3.
void setLevel(int level);
const Level& current();
Level& at(int level);

/// A render scale that overrides the level's while above 0.
void setRenderScale(float scale);
float renderScale();

/// Scalable render buffers: width and height scale factors (0 < f <= 1) applied on top of the level's
/// render scale, for keeping a frame rate. 1 × 1 = no change.
void resizeBuffers(float widthScale, float heightScale);
float widthScaleFactor();
float heightScaleFactor();
/// The scales the 3D view is drawn at: the render scale times the buffer factors.
float effectiveWidthScale();
float effectiveHeightScale();

}  // namespace hy::quality
