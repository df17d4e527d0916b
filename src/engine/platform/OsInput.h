#pragma once
#include <string_view>

#include "engine/core/Math.h"
#include "engine/input/Keys.h"

/// Key and pointer events sent to the game's own window through the window system, as a person's keyboard
/// and mouse would send them: they reach the game by the same road as real input. Used to play the game in
/// its real window by script. Available only for a visible window on an X display.
namespace hy::platform::osinput {

/// True when events can be sent to the current app's window.
bool available();
/// Presses or releases a key.
bool key(input::Key k, bool down);
/// Moves the mouse to `p` (the game's screen pixels from the bottom left, as pointer positions are) and, for phase 0
/// and 2, presses or releases the left button there (phase 1 only moves).
bool pointer(int phase, Vec2 p);
/// Turns the mouse wheel one notch, away from the user (`up`) or toward them, where the mouse is.
bool wheel(bool up);
/// Types text, key by key.
bool text(std::string_view s);

}  // namespace hy::platform::osinput
