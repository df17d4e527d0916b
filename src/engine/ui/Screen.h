#pragma once
#include "engine/ui/Rect.h"

/// Facts about the screen the game draws to. The platform sets them when the window opens or changes;
/// tests and the play-through tool set them directly.
namespace hy::screen {

/// Drawable size in pixels.
int width();
int height();
void setSize(int width, int height);
/// The part of the screen not covered by notches and rounded corners, in pixels, origin bottom-left.
/// The whole screen unless the platform says otherwise.
Rect safeArea();
void setSafeArea(Rect r);
/// Pixels per inch (96 when the device does not say).
float dpi();
void setDpi(float dpi);

}  // namespace hy::screen
