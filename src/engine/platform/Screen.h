#pragma once
#include "engine/core/Math.h"

namespace hy::screen {

/// The size that the game draws at, in pixels: the window's, or a requested full-screen resolution, which
/// is drawn at that size and scaled to fill the window (and follows the window's later resizes in
/// proportion). Pointer positions are in these pixels.
int width();
int height();
/// The window's own size in pixels; pointer positions from the window scale by width() / windowWidth().
int windowWidth();
int windowHeight();
/// A point of the window (window pixels from its top left) in the pixels the game draws at (from the bottom
/// left), and back: a drawn point and the window pixel it shows on.
Vec2 fromWindow(Vec2 windowPoint);
Vec2 toWindow(Vec2 point);
/// The part of the screen that is never covered: x, y, width, height in pixels, origin bottom left.
Vec4 safeArea();
/// True while the window fills the display or a full-screen resolution is in force.
bool fullScreen();
/// Makes the window fill the display, or a window again (off also drops a requested resolution).
void setFullScreen(bool on);
/// Full screen: draws at width × height, scaled to the window (the desktop window itself stays as the
/// player set it; F11 switches it). Not full screen: resizes the window to that size.
void setResolution(int width, int height, bool fullScreen);
/// Frames a second that the app aims at; 0 or less = as fast as it can.
int targetFrameRate();
void setTargetFrameRate(int fps);

// Set by the platform layer.
namespace driver {
void setWindowSize(int width, int height);
void setFullScreenFlag(bool on);
/// Where setResolution goes: the app's window.
void setResolutionHandler(void (*fn)(int width, int height, bool fullScreen));
void setFullScreenHandler(void (*fn)(bool on));
int requestedWidth();
int requestedHeight();
void clearRequest();
}  // namespace driver

}  // namespace hy::screen
