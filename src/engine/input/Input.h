#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Keys.h"

/// Keyboard, mouse, touch, game controller and accelerometer, as the game reads them each frame.
///
/// The platform calls beginFrame() once a frame before it pumps the window's events, passes each event
/// to processSdlEvent(), and then runs the frame. Positions are screen pixels, origin bottom-left, y up.
/// Everything the autopilot does goes through inject::, which feeds the same path as real events.
namespace hy::input {

/// The pointer id of the mouse's left button; fingers have ids 0, 1, 2 … (lowest free id first).
inline constexpr int kMousePointer = -1;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// A finger on the screen this frame.
struct Touch {
    int fingerId = 0;
    Vec2 position{0};
    Vec2 deltaPosition{0};  ///< pixels moved since last frame
    Vec2 startPosition{0};
    TouchPhase phase = TouchPhase::Began;
};

enum class PointerPhase { Down, Move, Up, Cancel };

/// One pointer change of this frame, in the order it happened (a press and its release may share a frame).
/// The UI's event system reads these.
struct PointerSample {
    int id = kMousePointer;
    PointerPhase phase = PointerPhase::Down;
    Vec2 position{0};
};

// Frame and platform.
/// Clears what happened last frame (keys down/up, text typed, deltas). Call before pumping events.
/// After endFrame() it clears nothing, so that events sent between frames (the autopilot's) count in the next.
void beginFrame();
/// Clears what happened this frame; the UI system calls it at the end of each frame.
void endFrame();
/// Takes one SDL_Event (passed as a pointer so that callers need not include SDL).
void processSdlEvent(const void* sdlEvent);
/// Releases every key, button and finger (the window lost focus): up events are sent for each.
void releaseAll();
/// Advances the smoothed axes; the UI system calls it at the start of each frame.
void updateAxes(float unscaledDt);
/// Forgets all state, for tests.
void reset();

// Keyboard.
bool key(Key k);      ///< held
bool keyDown(Key k);  ///< pressed this frame
bool keyUp(Key k);    ///< released this frame
/// UTF-8 text typed this frame ("\b" for each backspace, as typed order).
const std::string& textTyped();
/// True once any key has been pressed since start: on-screen buttons then show their keys.
bool keyboardUsed();

// Mouse.
Vec2 mousePosition();
/// Whether the mouse is over the window: it has moved or pressed there and not left since.
bool mouseOverWindow();
/// 0 left, 1 right, 2 middle.
bool mouseButton(int button);
bool mouseButtonDown(int button);
bool mouseButtonUp(int button);
/// Wheel movement this frame (y positive away from the user).
Vec2 mouseScroll();

// Touch.
int touchCount();
/// Throws IndexError out of range.
const Touch& touch(int index);
const std::vector<Touch>& touches();

// Pointers, for the UI.
const std::vector<PointerSample>& pointerSamples();
/// Where a pointer is now (mouse or finger); false when that pointer is not down or known.
bool pointerPosition(int id, Vec2& out);

// Game controller.
bool padConnected();
bool padButton(PadButton b);
bool padButtonDown(PadButton b);
bool padButtonUp(PadButton b);
float padAxis(PadAxis a);

// Device motion.
/// Acceleration in units of g, device axes (x right, y up the screen, z out of the screen);
/// (0, 0, -1) lying flat face up. Zero when the device has no accelerometer.
Vec3 acceleration();

/// Named axes: "Horizontal" and "Vertical" (arrows, WASD and the left stick, smoothed to [-1, 1]),
/// "Mouse X" and "Mouse Y" (pointer movement this frame: the mouse, or else the first finger, 0.1 a pixel),
/// "Mouse ScrollWheel". Unknown names log an error and read 0.
float axis(std::string_view name);
/// The same without smoothing: -1, 0 or 1 for keys.
float axisRaw(std::string_view name);

/// Events sent as if by the devices, through the same path as real ones.
namespace inject {
/// A pointer press at a screen position: id kMousePointer is the mouse's left button, others are fingers.
void pointerDown(int id, Vec2 position);
void pointerMove(int id, Vec2 position);
void pointerUp(int id, Vec2 position);
void keyDown(Key k);
void keyUp(Key k);
void text(std::string_view utf8);
void padButtonDown(PadButton b);
void padButtonUp(PadButton b);
void padAxis(PadAxis a, float value);
void acceleration(Vec3 g);
void scroll(Vec2 delta);
}  // namespace inject

}  // namespace hy::input
