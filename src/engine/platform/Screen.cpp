#include "engine/platform/Screen.h"

namespace hy::screen {

namespace {
int gWindowW = 1280, gWindowH = 720;
int gRequestW = 0, gRequestH = 0;
float gDpi = 96;
bool gFull = false;
int gTargetFps = 0;
void (*gResolutionHandler)(int, int, bool) = nullptr;
void (*gFullScreenHandler)(bool) = nullptr;
}  // namespace

int width() { return gFull && gRequestW > 0 ? gRequestW : gWindowW; }
int height() { return gFull && gRequestH > 0 ? gRequestH : gWindowH; }
int windowWidth() { return gWindowW; }
int windowHeight() { return gWindowH; }
float dpi() { return gDpi; }
Vec4 safeArea() { return {0, 0, float(width()), float(height())}; }
bool fullScreen() { return gFull; }

void setFullScreen(bool on) {
    if (gFullScreenHandler)
        gFullScreenHandler(on);
    else
        gFull = on;
}

void setResolution(int w, int h, bool full) {
    if (w <= 0 || h <= 0) return;
    gRequestW = w;
    gRequestH = h;
    if (gResolutionHandler)
        gResolutionHandler(w, h, full);
    else {
        gFull = full;
        if (!full) gWindowW = w, gWindowH = h;
    }
}

int targetFrameRate() { return gTargetFps; }
void setTargetFrameRate(int fps) { gTargetFps = fps; }

namespace driver {
void setWindowSize(int w, int h) {
    if (w > 0) gWindowW = w;
    if (h > 0) gWindowH = h;
}
void setDpi(float d) {
    if (d > 0) gDpi = d;
}
void setFullScreenFlag(bool on) { gFull = on; }
void setResolutionHandler(void (*fn)(int, int, bool)) { gResolutionHandler = fn; }
void setFullScreenHandler(void (*fn)(bool)) { gFullScreenHandler = fn; }
int requestedWidth() { return gRequestW; }
int requestedHeight() { return gRequestH; }
}  // namespace driver

}  // namespace hy::screen
