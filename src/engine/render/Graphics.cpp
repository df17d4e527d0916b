#include "engine/render/Graphics.h"

#include "engine/render/Camera.h"
#include "engine/render/Texture.h"

namespace hy::graphics {

namespace {
FrameStats gStats;
int gScreenW = 1280, gScreenH = 720;
}  // namespace

bool init() { return false; }
void shutdown() {}
bool ready() { return false; }
std::string describe() { return "no drawing"; }
void renderFrame(int, int) {}
bool readFrame(std::vector<uint8_t>&, int&, int&) { return false; }
bool renderToPng(const std::string&, int, int) { return false; }
const FrameStats& stats() { return gStats; }
FrameStats& mutableStats() { return gStats; }
int renderWidth() { return gScreenW; }
int renderHeight() { return gScreenH; }
int screenWidth() { return gScreenW; }
int screenHeight() { return gScreenH; }
void setScreenSize(int w, int h) {
    gScreenW = w;
    gScreenH = h;
}

}  // namespace hy::graphics

namespace hy {
void Camera::render() {}
bool Texture::readPixels() { return false; }
}  // namespace hy
