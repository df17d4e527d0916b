#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace hy::graphics {

/// What the last frame cost.
struct FrameStats {
    int64_t triangles = 0;  ///< drawn in the main passes
    int draws = 0;          ///< draw calls, shadow passes included
    int shadowDraws = 0;
    int cameras = 0;
    float renderMs = 0;  ///< CPU time spent drawing, until the frame was handed to the GPU
    float frameMs = 0;   ///< wall time of the whole frame, measured by the app
    float fps = 0;       ///< frames a second over the last second
    int renderWidth = 0, renderHeight = 0;
};

/// Sets the drawing up on the current OpenGL ES 3 context. False (with one error logged) when the context
/// is missing or too old; drawing is then skipped.
bool init();
void shutdown();
bool ready();
/// The GL version and renderer strings, for logs.
std::string describe();

/// Draws every camera for a frame of `width` × `height` pixels (the window's frame buffer), rendering at the
/// quality's render scale and scaling up to fit.
void renderFrame(int width, int height);
/// Reads back the last frame drawn into the window's frame buffer, top row first.
bool readFrame(std::vector<uint8_t>& rgba, int& width, int& height);
/// Draws a frame of `width` × `height` off screen and saves it as a PNG.
bool renderToPng(const std::string& path, int width, int height);

const FrameStats& stats();
FrameStats& mutableStats();

/// The size that cameras draw the screen at (render scale applied).
int renderWidth();
int renderHeight();
/// The window's size in pixels.
int screenWidth();
int screenHeight();
void setScreenSize(int width, int height);

}  // namespace hy::graphics
