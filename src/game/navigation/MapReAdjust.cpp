/*
 * Shifts the panel by half its size minus the icon's anchored position: an icon at (300, 200) in a
 * 1000 by 800 panel moves it by (200, 200).
 */
#include "game/navigation/MapReAdjust.h"

#include "engine/scene/Object.h"
#include "engine/ui/Ui.h"

using namespace hy;

void MapReAdjust::CenterPlayerIcon() { invoke(&MapReAdjust::Delay, 0.2f); }

void MapReAdjust::Delay() {
    if (!mapPanel || !playerIcon) return;
    RectTransform& panel = ui::rectOf(*mapPanel);
    Vec2 icon = ui::rectOf(*playerIcon).anchoredPosition;
    playerIconPos = {icon.x, icon.y, 0};
    Vec2 size = panel.rect().size();
    offset = {size.x * 0.5f - playerIconPos.x, size.y * 0.5f - playerIconPos.y, 0};
    panel.anchoredPosition += Vec2{offset.x, offset.y};
}
