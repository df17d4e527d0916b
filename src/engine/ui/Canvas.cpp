/*
 * Works out how many pixels a canvas unit covers and pins elements to the screen's safe area. A
 * nested canvas defers to the nearest enabled canvas above it, so the root's settings decide the
 * scale. Each canvas joins a shared list on creation.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiInternal.h"

namespace hy {

float Canvas::scaleFactor() const {
    if (!isRootCanvas()) {
        for (Object* p = object().parentPtr(); p; p = p->parentPtr())
            if (auto c = p->get<Canvas>(); c && c->enabled()) return c->scaleFactor();
    }
    if (scaleMode == ScaleMode::ConstantPixelSize) return constantScale > 0 ? constantScale : 1;
    float w = float(screen::width()), h = float(screen::height());
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // Blending logs lets opposite ratios cancel: twice the reference width and half its height
    // give 1 and -1, so a match of 0.5 yields scale 1, not 1.25.
    float lw = std::log2(w / referenceResolution.x), lh = std::log2(h / referenceResolution.y);
    float m = clamp01(matchWidthOrHeight);
    return std::exp2(lw + (lh - lw) * m);
}

bool Canvas::isRootCanvas() const {
    for (Object* p = object().parentPtr(); p; p = p->parentPtr())
        if (auto c = p->get<Canvas>(); c && c->enabled()) return false;
    return true;
}

void Canvas::onCreate() {
    ui::rectOf(object());
    ui::detail::canvases().push_back(Ref<Canvas>(this));
}

void SafeArea::onCreate() { ui::rectOf(object()); }

void SafeArea::onUpdate() { apply(); }

void SafeArea::apply() {
    Vec4 a = screen::safeArea();
    Rect r{a.x, a.y, a.z, a.w};
    auto& rt = ui::rectOf(object());
    // At least 1, so the divisions below stay finite.
    float w = float(std::max(screen::width(), 1)), h = float(std::max(screen::height(), 1));
    rt.anchorMin = {r.x / w, r.y / h};
    rt.anchorMax = {r.xMax() / w, r.yMax() / h};
    rt.anchoredPosition = {0, 0};
    rt.sizeDelta = {0, 0};
    last_ = r;
}

}  // namespace hy
