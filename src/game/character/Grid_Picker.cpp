/*
 * Turns pointer positions on a pad into fractions from 0 to 1, and turns such fractions into
 * character changes. Pointer events are converted to local units, clamped to the pad, shown by the
 * handle and sent through the drag event. The option half takes a pair of fractions and either
 * samples a palette colour or drives opposing blend shapes.
 */
#include "game/character/Grid_Picker.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "game/character/CharacterCustomization.h"

using namespace hy;

namespace Garbel {

namespace {
// Each canvas met on the way up overwrites the scale, so the outermost one decides. Without a
// canvas, or with a scale of 0 or less, the result is 1.
float pixelsPerUnit(Object& o) {
    float k = 1;
    for (Object* p = &o; p; p = p->parentPtr())
        if (auto c = p->get<Canvas>()) k = c->scaleFactor();
    return k > 0 ? k : 1;
}
}  // namespace

void Grid_Picker::onStart() {
    rectTransform = Ref<RectTransform>(ui::rectOf(object()));
    if (Picker) rectTransformPicker = Ref<RectTransform>(ui::rectOf(*Picker));
    rectSize = rectTransform->rect().size();
    if (!_camera && UseCamera) _camera = Camera::main();
}

void Grid_Picker::onBeginDrag(const PointerEvent& e) {
    // Read again at each drag start, since the pad may have been resized after onStart().
    if (rectTransform) rectSize = rectTransform->rect().size();
    UpdatePosition(e);
}

void Grid_Picker::UpdatePosition(const PointerEvent& e) {
    if (!rectTransform) return;
    // The pad draws on an overlay canvas: its screen rect and the canvas scale give the local point.
    Rect r = rectTransform->screenRect();
    moveTo((e.position - r.min()) / pixelsPerUnit(object()));
}

void Grid_Picker::moveTo(Vec2 local) {
    Vec2 size = rectSize;
    // Also guards the division by size below.
    if (size.x <= 0 || size.y <= 0) return;
    Vec2 p{std::clamp(local.x, 0.f, size.x), std::clamp(local.y, 0.f, size.y)};
    // The handle stays 10 units inside the edges, but the reported fraction does not: on a pad 200
    // wide, local x 0 puts the handle at 10 and reports 0. The inner max keeps the clamp bounds in
    // order on pads narrower than 20.
    if (rectTransformPicker)
        rectTransformPicker->anchoredPosition = {std::clamp(p.x, 10.f, std::max(10.f, size.x - 10)),
                                                 std::clamp(p.y, 10.f, std::max(10.f, size.y - 10))};
    m_onPickerDrag.invoke(p / size);
}

void Grid_Picker::randomize() {
    float rx = random::value(), ry = random::value();
    m_onPickerDrag.invoke(Vec2(rx, ry));
    if (rectTransformPicker)
        rectTransformPicker->anchoredPosition = {std::clamp(rx * rectSize.x, 10.f, std::max(10.f, rectSize.x - 10)),
                                                 std::clamp(ry * rectSize.y, 10.f, std::max(10.f, rectSize.y - 10))};
}

void Option_Grid_Picker::InitializeUIElement(Ref<CharacterCustomization> customizerScript, Ref<Garbel_UI_Util>) {
    customizer = customizerScript;
}

Color Option_Grid_Picker::samplePalette(const Texture& t, float x, float y) {
    // Maps a fraction to a pixel index. For 4 pixels, 0.625 gives 2.5 and so 2, and 1 gives 4,
    // which is held at 3.
    auto px = [](float f, int n) {
        if (!std::isfinite(f)) f = 0;
        // A fraction of 1 lands one past the last pixel: keep it on the edge.
        return std::clamp(int(std::nearbyint(double(f) * n)), 0, std::max(0, n - 1));
    };
    return t.getPixel(px(x, t.width()), px(y, t.height()));
}

void Option_Grid_Picker::updateValue(Vec2 coords) {
    if (!customizer) return;
    float x = coords.x, y = coords.y;
    if (CustomizationType == Type::Color) {
        if (!colorTexture) return;
        Color c = samplePalette(*colorTexture, x, y);
        customizer->setColorProperty(ColorProperty, c, true);
        return;
    }
    // Moves the centre of the pad to 0, so each half-axis runs from 0 to 1. With y 0.25, yp is
    // -0.5: ShapesYNeg get 0.5 and ShapesYPos get 0. Writing both sides each time clears the side
    // the handle has left.
    float yp = 2 * y - 1, xp = 2 * x - 1;
    for (auto& n : ShapesYNeg) customizer->setBlendshapeByName(n, std::abs(std::clamp(yp, -1.f, 0.f)), save);
    for (auto& n : ShapesYPos) customizer->setBlendshapeByName(n, std::clamp(yp, 0.f, 1.f), save);
    for (auto& n : ShapesXPos) customizer->setBlendshapeByName(n, std::clamp(xp, 0.f, 1.f), save);
    for (auto& n : ShapesXNeg) customizer->setBlendshapeByName(n, std::abs(std::clamp(xp, -1.f, 0.f)), save);
}

}  // namespace Garbel
