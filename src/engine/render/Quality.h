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
    /// Scales, in place of lodBias, how large things must look for their detailed copies (LODGroup levels,
    /// Mesh::plainer, skinned people's far copies) beyond plainerFrom metres of the camera: below lodBias
    /// the plainer copies show nearer. What is left out altogether still follows lodBias alone.
    float plainerBias = 1;
};

/// Within this many metres of the camera, the player's vehicle and what it carries seen from the chase
/// camera, plainer copies are chosen by lodBias alone.
inline constexpr float plainerFrom = 20;

inline constexpr int levelCount = 4;
int level();
/// Clamps into 0..3.
void setLevel(int level);
const Level& current();
Level& at(int level);
/// What a detailed copy's looked size is scaled by, on top of lodBias, when choosing it at `distance`
/// metres: the current level's plainerBias over its lodBias from plainerFrom on, else 1.
float plainerScale(float distance);

/// A render scale that overrides the level's while above 0.
void setRenderScale(float scale);
float renderScale();

/// Scalable render buffers: width and height scale factors (0 < f <= 1) applied on top of the level's
/// render scale, for keeping a frame rate. 1 × 1 = no change.
void resizeBuffers(float widthScale, float heightScale);
float widthScaleFactor();
float heightScaleFactor();

}  // namespace hy::quality
