#pragma once
#include <string>

#include "engine/platform/Screen.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace hy::ui {

/// Adds the UI system to the frame loop (once): it handles pointer and key input at the start of each frame,
/// lays out and draws every canvas after the 3D view. Safe to call again.
void install();
/// Removes it, for tests.
void uninstall();

/// Makes an object with a RectTransform under `parent` (a UI element).
Object& node(std::string name, Object* parent);
inline Object& node(std::string name, Object& parent) { return node(std::move(name), &parent); }
/// The element's RectTransform, added when missing.
RectTransform& rectOf(Object& o);

/// Whether an element can be seen: active, in an enabled canvas, not faded out by a group, and at least
/// partly on screen and inside its masks (as of the last layout).
bool isVisible(const Object& o);
/// Whether a player could tap the element's centre: visible, interactable, and the topmost hit there is
/// the element or something inside it.
bool isTappable(const Object& o, Vec2* where = nullptr);
/// The screen rect of an element clipped by its masks and the screen (empty when nothing shows).
Rect visibleRect(const Object& o);

/// Every element's combined group alpha, interactable and raycast flags.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

/// How many times an element has been laid out since the start: each layout lays out only the elements whose
/// place, or what their fitter or layout group read, changed since the last.
uint64_t elementsLaidOut();

/// Builds this frame's draw list (layout included) without drawing it; the draw pass and tests use it.
const DrawList& buildDrawList();
/// Lays out and draws the UI with GL over the 3D view. False (and nothing drawn or laid out) when there is no
/// GL context or the frame is not being drawn.
bool drawNow();

/// An off-screen surface for drawing with no window: opens a hidden GLES 3 context of this size when none is
/// current (SDL_VIDEODRIVER=offscreen works with no display). False when no context can be made.
bool ensureDrawingSurface(int width, int height);
/// Saves what is in the current framebuffer as a PNG (top row first). False when nothing can be read.
bool saveScreenshot(const std::string& path);

}  // namespace hy::ui
