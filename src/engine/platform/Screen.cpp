#include "engine/platform/Screen.h"

#include <algorithm>
#include <cmath>

namespace hy::screen {

namespace {
int gWindowW = 1280, gWindowH = 720;
// A full-screen resolution the game asked for, and the window's size when it asked.
int gRequestW = 0, gRequestH = 0;
int gRequestWinW = 0, gRequestWinH = 0;
bool gWindowFull = false;
int gTargetFps = 0;
void (*gResolutionHandler)(int, int, bool) = nullptr;
void (*gFullScreenHandler)(bool) = nullptr;

bool requestActive() { return gRequestW > 0 && gRequestH > 0 && gRequestWinW > 0 && gRequestWinH > 0; }
}  // namespace

// A requested size follows the window in proportion, so that resizing the window neither stretches the
// picture nor undoes the game's choice of scale.
int width() {
    if (!requestActive()) return gWindowW;
    return std::max(1, int(std::lround(double(gRequestW) * gWindowW / gRequestWinW)));
}
int height() {
    if (!requestActive()) return gWindowH;
    return std::max(1, int(std::lround(double(gRequestH) * gWindowH / gRequestWinH)));
}
int windowWidth() { return gWindowW; }
int windowHeight() { return gWindowH; }
namespace {
// Drawn pixels per window pixel, across and up.
Vec2 drawingScale() {
    return {float(width()) / float(std::max(gWindowW, 1)), float(height()) / float(std::max(gWindowH, 1))};
}
}  // namespace
Vec2 fromWindow(Vec2 w) {
    const Vec2 s = drawingScale();
    return {w.x * s.x, float(height()) - w.y * s.y};
}
Vec2 toWindow(Vec2 p) {
    const Vec2 s = drawingScale();
    return {p.x / s.x, (float(height()) - p.y) / s.y};
}
Vec4 safeArea() { return {0, 0, float(width()), float(height())}; }
bool fullScreen() { return gWindowFull || requestActive(); }

void setFullScreen(bool on) {
    if (!on) gRequestW = gRequestH = 0;
    if (gFullScreenHandler)
        gFullScreenHandler(on);
    else
        gWindowFull = on;
}

void setResolution(int w, int h, bool full) {
    if (w <= 0 || h <= 0) return;
    if (full) {
        gRequestW = w;
        gRequestH = h;
        gRequestWinW = gWindowW;
        gRequestWinH = gWindowH;
    } else {
        gRequestW = gRequestH = 0;
        if (!gResolutionHandler) gWindowW = w, gWindowH = h;
    }
    if (gResolutionHandler) gResolutionHandler(w, h, full);
}

int targetFrameRate() { return gTargetFps; }
void setTargetFrameRate(int fps) { gTargetFps = fps; }

namespace driver {
void setWindowSize(int w, int h) {
    if (w > 0) gWindowW = w;
    if (h > 0) gWindowH = h;
}
void setFullScreenFlag(bool on) { gWindowFull = on; }
void setResolutionHandler(void (*fn)(int, int, bool)) { gResolutionHandler = fn; }
void setFullScreenHandler(void (*fn)(bool)) { gFullScreenHandler = fn; }
int requestedWidth() { return gRequestW; }
int requestedHeight() { return gRequestH; }
void clearRequest() { gRequestW = gRequestH = 0; }
}  // namespace driver

}  // namespace hy::screen
