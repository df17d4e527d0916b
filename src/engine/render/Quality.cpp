#include "engine/render/Quality.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace hy::quality {

namespace {
std::array<Level, levelCount>& levels() {
    // Pixels cost more than draws on a software renderer: the lower levels draw fewer of them. The lowest
    // sees 120 m, as far as the haze, which each camera fills in before its far plane, was made to hide.
    static std::array<Level, levelCount> l = {{
        {"Low", false, 0, 512, 120, 0.5f, 0.7f, 0.5f},
        {"Medium", false, 0, 512, 220, 0.75f, 0.85f, 0.85f},
        {"High", true, 50, 1024, 280, 1.f, 1.f, 1.f},
        {"Ultra", true, 80, 1024, 330, 1.f, 1.f, 1.f},
    }};
    return l;
}
int gLevel = levelCount - 1;
float gScaleOverride = 0;
}  // namespace

int level() { return gLevel; }
void setLevel(int l) { gLevel = std::clamp(l, 0, levelCount - 1); }
const Level& current() { return levels()[size_t(gLevel)]; }
Level& at(int l) { return levels()[size_t(std::clamp(l, 0, levelCount - 1))]; }
float plainerScale(float distance) {
    const Level& l = current();
    if (!(distance >= plainerFrom) || l.lodBias <= 0) return 1;
    return std::min(l.plainerBias / l.lodBias, 1.f);
}
void setRenderScale(float s) { gScaleOverride = s; }
float renderScale() { return gScaleOverride > 0 ? std::min(gScaleOverride, 1.f) : current().renderScale; }

namespace {
float gWidthFactor = 1, gHeightFactor = 1;
float factor(float f) { return std::isfinite(f) ? std::clamp(f, 0.05f, 1.f) : 1.f; }
}  // namespace

void resizeBuffers(float w, float h) {
    gWidthFactor = factor(w);
    gHeightFactor = factor(h);
}
float widthScaleFactor() { return gWidthFactor; }
float heightScaleFactor() { return gHeightFactor; }

}  // namespace hy::quality
