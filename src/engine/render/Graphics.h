#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hy {
class Mesh;
}

namespace hy::graphics {

/// What the last frame cost.
struct FrameStats {
    int64_t triangles = 0;  ///< drawn in the main passes
    int draws = 0;          ///< draw calls, shadow passes included
    int shadowDraws = 0;
    bool shadowCacheRedrawn = false;  ///< the cached shadows of still things were drawn again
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
/// Whether frames are drawn (headless runs draw only when a screenshot is wanted).
void setDrawing(bool on);
bool drawing();
/// Copies a mesh to the GPU now, while a level loads, rather than when it is first drawn; a drawOnly mesh
/// then frees its arrays at once. Does nothing while frames are not drawn.
void upload(const std::shared_ptr<Mesh>& mesh);
/// Works out the GPU's copy of a drawOnly mesh and frees the mesh's arrays, as its upload would, so that the
/// upload only hands the copy over; safe on any thread for a mesh no other thread uses. Does nothing while
/// frames are not drawn, or to a mesh that is not drawOnly or is empty.
void pack(Mesh& mesh);
/// Binds the game screen's frame buffer (what the 3D view was drawn into) with a viewport of the screen's
/// size, for drawing the UI over it. Drawing runs at order 1000 of the frame's present phase; UI runs after.
void bindScreenTarget();
/// Whether the game screen bound by bindScreenTarget holds its rows top first this frame, so that what is
/// drawn over it is turned upside down (its y from the top, and its scissors likewise).
bool screenFlipped();
/// Copies the game screen to the window, scaled when a full-screen resolution was requested; before swap.
void finishFrame();
/// Saves the frame drawn so far (3D and UI) as a PNG.
bool savePng(const std::string& path);
/// Reads back the game screen drawn so far, top row first.
bool readFrame(std::vector<uint8_t>& rgba, int& width, int& height);
/// Waits until every drawing command given so far has been carried out (for timing frames).
void finish();

/// The time of one finished frame in milliseconds: the whole frame on the CPU, and the part spent drawing
/// (the software renderer has no separate GPU clock).
struct FrameTiming {
    double cpuFrameTime = 0;
    double gpuFrameTime = 0;
};
/// Starts keeping the timings of recent frames (the last 16).
void captureFrameTimings();
/// Copies up to `count` of the latest timings, newest first; returns how many there were.
int latestFrameTimings(int count, FrameTiming* out);
/// Called by the app at the end of each frame.
void recordFrameTiming(double cpuMs, double gpuMs);

const FrameStats& stats();
FrameStats& mutableStats();

/// The window's size in pixels.
int screenWidth();
int screenHeight();
void setScreenSize(int width, int height);

}  // namespace hy::graphics
