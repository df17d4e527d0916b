/*
 * Gives graphics a default pointer test against their screen rect, which fails without a
 * RectTransform.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"

namespace hy {

bool Graphic::hitTest(Vec2 p) const {
    auto rt = get<RectTransform>();
    return rt && rt->screenRect().contains(p);
}

void Graphic::onCreate() { ui::rectOf(object()); }

}  // namespace hy
