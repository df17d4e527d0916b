#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/Keys.h"

class GameManager;
namespace hy {
class Object;
class EventTrigger;
}  // namespace hy

namespace hy::content {

/// Size of an equipment hold button, and the margin and gap the panels keep.
inline constexpr Vec2 kHoldButtonSize{92, 76};

/// A vehicle's panel of hold buttons over the whole screen, hidden until its vehicle is driven.
Object& equipmentPanel(Object& parent, const std::string& name);
/// A hold button at (`x`, `y`) from the bottom right corner with its caption above it; the caption shows
/// and hides with the button.
Ref<EventTrigger> captionedHoldButton(Object& group, const std::string& name, const std::string& caption,
                                      const std::string& glyph, input::Key key, float x, float y, bool shown = true);

/// A hint for the first level of a kind: a bright bubble with `text`, pointing down at a control, that
/// shows while `teaching` holds until the player has spent `seconds` doing what it explains (`doing`), and
/// then stays hidden. With `waitToBeShown` it shows only when the level flow shows it; with `everyLevel` it
/// shows on every level where its panel shows, not only on those that teach.
Object& firstLevelHint(Object& parent, const std::string& name, const std::string& text, Vec2 anchor, Vec2 offset,
                       float width, std::function<bool()> doing, float seconds = 1, bool waitToBeShown = false,
                       bool everyLevel = false);

/// Builds the equipment panels of the gameplay HUD inside the hub's `ControllerButtons`: the tower and
/// moving crane sets, the excavator set, the forklift's fork stick, and the job counters (stones and sand,
/// pallets, fires). Each hold button carries its key, and all of them start hidden; the level flow shows
/// the one its vehicle uses.
void buildEquipmentHud(GameManager& hub);

}  // namespace hy::content
