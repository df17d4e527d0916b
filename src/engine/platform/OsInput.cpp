/*
 * Plays keyboard and mouse input into the game's own window through the X server's XTEST
 * extension. The calls keep no state between them: each looks up the current GL window again
 * through target() and gives up with false when that fails. Keys go from the engine's code to an X
 * symbol and then to a keycode of the present keyboard, and pointer positions go from drawn pixels
 * to window units to root coordinates. The calls that send events end with a sync, so the server
 * has handled them on return. Without HY_HAVE_XTEST, stubs that report failure take their place.
 */
#include "engine/platform/OsInput.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/Screen.h"

#ifdef HY_HAVE_XTEST
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#endif

namespace hy::platform::osinput {

#ifdef HY_HAVE_XTEST
namespace {

struct Target {
    Display* display = nullptr;
    Window window = 0;
    int width = 0, height = 0;
};

bool target(Target& t) {
    SDL_Window* w = SDL_GL_GetCurrentWindow();
    if (!w) return false;
    SDL_SysWMinfo info;
    // SDL compares this version with its own before it fills the struct, so it has to be set
    // first.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    t.display = info.info.x11.display;
    t.window = info.info.x11.window;
    // This size is in SDL's window units, which can differ from pixels on a scaled display;
    // pointer() converts between the two.
    SDL_GetWindowSize(w, &t.width, &t.height);
    int opcode = 0, event = 0, error = 0;
    return XQueryExtension(t.display, "XTEST", &opcode, &event, &error) != 0;
}

KeySym keysymOf(input::Key k) {
    using input::Key;
    // The three ranges count on Key listing its letters, digits and function keys in unbroken
    // order, as X does its symbols: Key::C is 2 past Key::A and gives XK_a + 2, which is XK_c.
    const int i = int(k);
    if (k >= Key::A && k <= Key::Z) return KeySym(XK_a + (i - int(Key::A)));
    if (k >= Key::Num0 && k <= Key::Num9) return KeySym(XK_0 + (i - int(Key::Num0)));
    if (k >= Key::F1 && k <= Key::F12) return KeySym(XK_F1 + (i - int(Key::F1)));
    switch (k) {
        case Key::Space:
            return XK_space;
        case Key::Enter:
            return XK_Return;
        case Key::Escape:
            return XK_Escape;
        case Key::Backspace:
            return XK_BackSpace;
        case Key::Tab:
            return XK_Tab;
        case Key::Left:
            return XK_Left;
        case Key::Right:
            return XK_Right;
        case Key::Up:
            return XK_Up;
        case Key::Down:
            return XK_Down;
        case Key::LeftShift:
            return XK_Shift_L;
        case Key::RightShift:
            return XK_Shift_R;
        case Key::LeftControl:
            return XK_Control_L;
        case Key::RightControl:
            return XK_Control_R;
        case Key::LeftAlt:
            return XK_Alt_L;
        case Key::RightAlt:
            return XK_Alt_R;
        case Key::Delete:
            return XK_Delete;
        case Key::Home:
            return XK_Home;
        case Key::End:
            return XK_End;
        case Key::Minus:
            return XK_minus;
        case Key::Equals:
            return XK_equal;
        case Key::Comma:
            return XK_comma;
        case Key::Period:
            return XK_period;
        case Key::Slash:
            return XK_slash;
        default:
            return NoSymbol;
    }
}

/// Sends one key by its symbol; false when the keyboard has no key for it.
bool sendSym(Target& t, KeySym sym, bool down) {
    KeyCode code = XKeysymToKeycode(t.display, sym);
    if (!code) return false;
    XTestFakeKeyEvent(t.display, code, down ? True : False, CurrentTime);
    return true;
}

}  // namespace

bool available() {
    Target t;
    return target(t);
}

// A press lasts until the matching call with `down` false, so a modifier can be held over other
// keys.
bool key(input::Key k, bool down) {
    Target t;
    if (!target(t)) return false;
    KeySym sym = keysymOf(k);
    if (sym == NoSymbol || !sendSym(t, sym, down)) return false;
    // False keeps the events already queued on this connection, which SDL shares and still has to
    // read.
    XSync(t.display, False);
    return true;
}

bool pointer(int phase, Vec2 p) {
    Target t;
    if (!target(t)) return false;
    int rx = 0, ry = 0;
    Window child = 0;
    // `p` is in the pixels the game draws at, which a graphics level may make fewer than the window's: the
    // mouse goes to the window pixel that shows it, as the game reads the window's events back.
    const Vec2 at = screen::toWindow(p);
    // Window units per pixel: a window 1280 units wide with 2560 pixels gives 0.5, so pixel 600
    // becomes unit 300. The max keeps a zero size from dividing.
    const float perPixelX = float(t.width) / float(std::max(screen::windowWidth(), 1));
    const float perPixelY = float(t.height) / float(std::max(screen::windowHeight(), 1));
    const int wx = int(std::lround(at.x * perPixelX)), wy = int(std::lround(at.y * perPixelY));
    XTranslateCoordinates(t.display, t.window, DefaultRootWindow(t.display), wx, wy, &rx, &ry, &child);
    // Past the screen's edge the pointer stops at the edge, and the click would land on something else.
    const ::Screen* root = DefaultScreenOfDisplay(t.display);
    if (rx < 0 || ry < 0 || rx >= WidthOfScreen(root) || ry >= HeightOfScreen(root)) return false;
    // XTEST takes root coordinates here, and -1 means the screen the pointer is on. The move goes
    // before the button, so that the press or release happens at the new place.
    XTestFakeMotionEvent(t.display, -1, rx, ry, CurrentTime);
    if (phase == 0) XTestFakeButtonEvent(t.display, 1, True, CurrentTime);
    if (phase == 2) XTestFakeButtonEvent(t.display, 1, False, CurrentTime);
    XSync(t.display, False);
    return true;
}

bool wheel(bool up) {
    Target t;
    if (!target(t)) return false;
    // The window system reports the wheel as buttons 4 (away) and 5 (toward).
    XTestFakeButtonEvent(t.display, up ? 4 : 5, True, CurrentTime);
    // A press and its release together make one notch.
    XTestFakeButtonEvent(t.display, up ? 4 : 5, False, CurrentTime);
    XSync(t.display, False);
    return true;
}

// Characters outside printable ASCII, or with no key on this keyboard, are skipped, and the result
// is still true.
bool text(std::string_view s) {
    Target t;
    if (!target(t)) return false;
    for (unsigned char c : s) {
        if (c < 0x20 || c > 0x7e) continue;  // printable ASCII only
        // X numbers the symbols of printable ASCII by their character codes, so no table is
        // needed.
        KeySym sym = KeySym(c);
        KeyCode code = XKeysymToKeycode(t.display, sym);
        if (!code) continue;
        // Upper and lower case share a key, so Shift is held when the key's plain symbol is
        // another one: for 'A' (0x41) the key gives 'a' (0x61) unshifted.
        const bool shift = XkbKeycodeToKeysym(t.display, code, 0, 0) != sym;
        if (shift) sendSym(t, XK_Shift_L, true);
        XTestFakeKeyEvent(t.display, code, True, CurrentTime);
        XTestFakeKeyEvent(t.display, code, False, CurrentTime);
        // Shift is let go after the character, so the next one starts from a plain keyboard.
        if (shift) sendSym(t, XK_Shift_L, false);
    }
    XSync(t.display, False);
    return true;
}

#else
bool available() { return false; }
bool key(input::Key, bool) { return false; }
bool pointer(int, Vec2) { return false; }
bool wheel(bool) { return false; }
bool text(std::string_view) { return false; }
#endif

}  // namespace hy::platform::osinput
