#pragma once
#include "engine/core/Math.h"

namespace hy::screen {

/// The size that the game draws at, in pixels (a requested full-screen resolution, else the window's).
int width();
int height();
/// The window's own size in pixels; pointer positions from the window scale by width() / windowWidth().
int windowWidth();
int windowHeight();
/// Dots per inch of the display (96 when unknown).
float dpi();
/// The part of the screen that is never covered: x, y, width, height in pixels, origin bottom left.
Vec4 safeArea();
bool fullScreen();
void setFullScreen(bool on);
/// Asks for a drawing size; in full screen the picture is drawn at that size and scaled to the window.
void setResolution(int width, int height, bool fullScreen);
/// Frames a second that the app aims at; 0 or less = as fast as it can.
int targetFrameRate();
void setTargetFrameRate(int fps);

// Set by the platform layer.
namespace driver {
void setWindowSize(int width, int height);
void setDpi(float dpi);
void setFullScreenFlag(bool on);
/// Where setResolution goes: the app's window.
void setResolutionHandler(void (*fn)(int width, int height, bool fullScreen));
void setFullScreenHandler(void (*fn)(bool on));
int requestedWidth();
int requestedHeight();
}  // namespace driver

}  // namespace hy::screen
