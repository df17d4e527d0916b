/*
 * Turns SDL events into input state that the game can query at any time in the frame.
 * processSdlEvent() is the one entrance: the inject functions build SDL events and push them
 * through it, so real and injected input meet the same rules. It updates one shared State, holding
 * lasting facts (held keys, positions, stick values) beside facts of this frame (edges, deltas,
 * typed text, pointer samples). clearFrame() wipes only the second kind, from either beginFrame()
 * or endFrame(). updateAxes() must run each frame for axis() to move "Horizontal" and "Vertical".
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"

namespace hy::input {
namespace {

// Injected fingers come from a touch device of their own, so that they never mix with real ones.
constexpr SDL_TouchID kInjectedTouch = 0x48594155;
#ifndef SDL_MOUSE_TOUCHID
// This id marks touch events that SDL makes up from the mouse; processSdlEvent() drops them, as
// the mouse is already handled through its own events.
#define SDL_MOUSE_TOUCHID ((SDL_TouchID)-1)
#endif

// Ties a device's finger to the small id the game sees. An entry lives from the finger's down
// event to its up event, or to the next clearFrame() when pendingUp is set.
struct Finger {
    int id;
    bool pendingUp = false;  // went down and up in one frame: shown as ended next frame
};

// All input state in one object, so that reset() can replace it whole. The held arrays change only
// with events, while the down and up arrays are edges that last until clearFrame().
struct State {
    std::array<bool, size_t(Key::Count)> held{}, down{}, up{};
    std::string typed;
    bool keyboardUsed = false;

    // Mouse positions and movement are kept in drawing pixels with y up, already converted from
    // window coordinates.
    Vec2 mouse{0};
    Vec2 mouseDelta{0};
    Vec2 scroll{0};
    bool mouseSeen = false;
    // Indexed 0 left, 1 right, 2 middle, which is not SDL's own button order.
    std::array<bool, 3> mHeld{}, mDown{}, mUp{};

    // Holds live touches and those that ended this frame; an ended one stays until the next
    // clearFrame() so that the game can see it.
    std::vector<Touch> touches;
    // The device is part of the key because two devices may use the same finger id: injected
    // finger 0 and a real finger 0 are separate entries.
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, Finger> fingers;

    // Mouse and finger changes share this list, which keeps their order relative to each other
    // within the frame.
    std::vector<PointerSample> samples;

    // Every controller writes into these same arrays, so the game sees one merged pad.
    std::array<bool, size_t(PadButton::Count)> pHeld{}, pDown{}, pUp{};
    std::array<float, size_t(PadAxis::Count)> pAxis{};
    std::vector<SDL_GameController*> pads;
    // Makes padConnected() true without a real controller. It is set by the first injected press
    // or axis and stays set until reset().
    bool injectedPad = false;

    Vec3 accel{0};
    // Smoothed "Horizontal" and "Vertical", moved only by updateAxes() and read by axis().
    float smoothH = 0, smoothV = 0;
};

// Built on first use, so no other static object's construction order matters.
State& st() {
    static State s;
    return s;
}

// The ranges are mapped by offset, so Key must list A to Z, Num1 to Num9, F1 to F12 and Keypad1 to
// Keypad9 without gaps and in order. For example SDL_SCANCODE_C is 2 past SDL_SCANCODE_A and gives
// Key::A + 2. Scancodes name places on the keyboard, not the letters that the user's layout prints
// there.
Key fromScancode(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return Key(int(Key::A) + (sc - SDL_SCANCODE_A));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return Key(int(Key::Num1) + (sc - SDL_SCANCODE_1));
    // SDL places 0 after 9 rather than before 1, so it falls outside the range above; the keypad's
    // 0 is handled in the switch for the same reason.
    if (sc == SDL_SCANCODE_0) return Key::Num0;
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return Key(int(Key::F1) + (sc - SDL_SCANCODE_F1));
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return Key(int(Key::Keypad1) + (sc - SDL_SCANCODE_KP_1));
    switch (sc) {
        case SDL_SCANCODE_KP_0:
            return Key::Keypad0;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
            return Key::Enter;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightControl;
        case SDL_SCANCODE_LALT:
            return Key::LeftAlt;
        case SDL_SCANCODE_RALT:
            return Key::RightAlt;
        case SDL_SCANCODE_INSERT:
            return Key::Insert;
        case SDL_SCANCODE_DELETE:
            return Key::Delete;
        case SDL_SCANCODE_HOME:
            return Key::Home;
        case SDL_SCANCODE_END:
            return Key::End;
        case SDL_SCANCODE_PAGEUP:
            return Key::PageUp;
        case SDL_SCANCODE_PAGEDOWN:
            return Key::PageDown;
        case SDL_SCANCODE_MINUS:
            return Key::Minus;
        case SDL_SCANCODE_EQUALS:
            return Key::Equals;
        case SDL_SCANCODE_LEFTBRACKET:
            return Key::LeftBracket;
        case SDL_SCANCODE_RIGHTBRACKET:
            return Key::RightBracket;
        case SDL_SCANCODE_BACKSLASH:
            return Key::Backslash;
        case SDL_SCANCODE_SEMICOLON:
            return Key::Semicolon;
        case SDL_SCANCODE_APOSTROPHE:
            return Key::Quote;
        case SDL_SCANCODE_GRAVE:
            return Key::BackQuote;
        case SDL_SCANCODE_COMMA:
            return Key::Comma;
        case SDL_SCANCODE_PERIOD:
            return Key::Period;
        case SDL_SCANCODE_SLASH:
            return Key::Slash;
        case SDL_SCANCODE_KP_ENTER:
            return Key::KeypadEnter;
        case SDL_SCANCODE_KP_PLUS:
            return Key::KeypadPlus;
        case SDL_SCANCODE_KP_MINUS:
            return Key::KeypadMinus;
        case SDL_SCANCODE_KP_MULTIPLY:
            return Key::KeypadMultiply;
        case SDL_SCANCODE_KP_DIVIDE:
            return Key::KeypadDivide;
        case SDL_SCANCODE_KP_PERIOD:
            return Key::KeypadPeriod;
        default:
            return Key::None;
    }
}

// Finds the inverse by searching fromScancode(), so the two can't drift apart when a key is added.
// Key::None gives SDL_SCANCODE_UNKNOWN, which maps back to None and is then ignored by keyEvent().
SDL_Scancode toScancode(Key k) {
    for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc)
        if (fromScancode(SDL_Scancode(sc)) == k) return SDL_Scancode(sc);
    return SDL_SCANCODE_UNKNOWN;
}

// Buttons with no counterpart here become None, which processSdlEvent() drops.
PadButton fromPadButton(int b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE:
            return PadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return PadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return PadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::DpadRight;
        default:
            return PadButton::None;
    }
}
// Inverse of fromPadButton() by search, so a new button needs adding in one place only.
int toPadButton(PadButton b) {
    for (int i = 0; i < SDL_CONTROLLER_BUTTON_MAX; ++i)
        if (fromPadButton(i) == b) return i;
    return SDL_CONTROLLER_BUTTON_INVALID;
}

// Window coordinates (top-left origin, window pixels) to drawing pixels (bottom-left origin) and back.
float scaleX() { return float(screen::width()) / float(std::max(screen::windowWidth(), 1)); }
// The window size is raised to at least 1 so that a window of zero height can't cause a division
// by zero. With a drawing height of 1600 and a window height of 800, one window pixel counts as 2.
float scaleY() { return float(screen::height()) / float(std::max(screen::windowHeight(), 1)); }
Vec2 fromWindow(float x, float y) { return screen::fromWindow({x, y}); }
// Rounds to the nearest whole pixel, since SDL's mouse events carry integers; an injected mouse
// position can therefore shift by a fraction of a pixel.
int windowX(float x) { return int(std::lround(screen::toWindow({x, 0}).x)); }
int windowY(float y) { return int(std::lround(screen::toWindow({0, y}).y)); }

// Changes the held state and records an edge only on a real change, so a second press without a
// release gives no second down edge.
void keyEvent(Key k, bool pressed, bool repeat) {
    auto& s = st();
    // Comes before the repeat check on purpose: a held Backspace goes on erasing text through its
    // repeats, while keyDown() reports it once.
    if (pressed && k == Key::Backspace) s.typed += '\b';
    if (k == Key::None || repeat) return;
    size_t i = size_t(k);
    if (pressed) {
        if (s.held[i]) return;
        s.held[i] = true;
        s.down[i] = true;
        s.keyboardUsed = true;
    } else {
        // A release of a key that wasn't held, such as one already let go by releaseAll(), gives
        // no up edge.
        if (!s.held[i]) return;
        s.held[i] = false;
        s.up[i] = true;
    }
}

void mouseButtonEvent(int button, bool pressed, Vec2 pos) {
    auto& s = st();
    s.mouseSeen = true;
    s.mouse = pos;
    // SDL numbers the buttons left 1, middle 2, right 3, so they are matched by name: the right
    // button becomes 1 and the middle one 2. Others become -1 and update only the position.
    int b = button == SDL_BUTTON_LEFT ? 0 : button == SDL_BUTTON_RIGHT ? 1 : button == SDL_BUTTON_MIDDLE ? 2 : -1;
    if (b < 0) return;
    if (pressed) {
        if (s.mHeld[size_t(b)]) return;
        s.mHeld[size_t(b)] = true;
        s.mDown[size_t(b)] = true;
    } else {
        if (!s.mHeld[size_t(b)]) return;
        s.mHeld[size_t(b)] = false;
        s.mUp[size_t(b)] = true;
    }
    // Only the left button acts as a pointer. The early returns above keep its samples alternating
    // between Down and Up.
    if (b == 0) s.samples.push_back({kMousePointer, pressed ? PointerPhase::Down : PointerPhase::Up, pos});
}

// Ids are reused from the bottom: with fingers 0, 1 and 2 down, lifting 1 makes the next finger 1
// again. A finger with pendingUp still holds its id. The loop ends because the map is finite.
int lowestFreeFinger() {
    auto& s = st();
    for (int id = 0;; ++id) {
        bool used = false;
        for (auto& [k, f] : s.fingers)
            if (f.id == id) used = true;
        if (!used) return id;
    }
}

// Skips finished touches, because an id can be reused in the frame its old touch ended, and then
// two entries carry the same id. The pointer is good only until the touches vector next changes.
Touch* touchById(int id) {
    for (auto& t : st().touches)
        if (t.fingerId == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
    return nullptr;
}

// Keeps three records in step: the finger map, the touch list that the game polls, and the ordered
// samples. A tap that starts and ends in one frame shows as Began now and Ended next frame, while
// its Down and Up samples both appear at once.
void fingerEvent(SDL_TouchID dev, SDL_FingerID fid, int type, Vec2 pos) {
    auto& s = st();
    auto key = std::make_pair(dev, fid);
    auto it = s.fingers.find(key);
    if (type == SDL_FINGERDOWN) {
        // A second down for a finger already known would otherwise give it a second id and a
        // second touch.
        if (it != s.fingers.end()) return;
        int id = lowestFreeFinger();
        s.fingers[key] = {id};
        Touch t;
        t.fingerId = id;
        t.position = t.startPosition = pos;
        t.phase = TouchPhase::Began;
        s.touches.push_back(t);
        s.samples.push_back({id, PointerPhase::Down, pos});
        return;
    }
    // Movement or release of a finger whose press was never recorded, or was forgotten by reset(),
    // has no id to report and is ignored.
    if (it == s.fingers.end()) return;
    int id = it->second.id;
    Touch* t = touchById(id);
    if (type == SDL_FINGERMOTION) {
        if (t) {
            // Several moves in one frame add up: going from x 10 to 13 and then to 18 gives a
            // delta of 8.
            t->deltaPosition += pos - t->position;
            t->position = pos;
            // A touch in its first frame stays Began even when it moves, so the game doesn't miss
            // its start.
            if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
        }
        s.samples.push_back({id, PointerPhase::Move, pos});
    } else {
        if (t) {
            t->deltaPosition += pos - t->position;
            t->position = pos;
            // Setting Ended at once would overwrite Began before the game had seen it, so the end
            // is put off to clearFrame().
            if (t->phase == TouchPhase::Began)
                it->second.pendingUp = true;
            else
                t->phase = TouchPhase::Ended;
        }
        s.samples.push_back({id, PointerPhase::Up, pos});
        // Erased last, as it is still read above. A finger with pendingUp must stay in the map,
        // since clearFrame() finds it there.
        if (!it->second.pendingUp) s.fingers.erase(it);
    }
}

// Sint16 reaches -32768, which divides to slightly below -1; the clamp brings it back to -1.
float padValue(Sint16 v) { return std::clamp(float(v) / 32767.f, -1.f, 1.f); }

// Takes the event by value so that callers can pass a temporary whose address is then taken here.
void push(SDL_Event e) { processSdlEvent(&e); }

}  // namespace

namespace {
// Set by endFrame() and used up by the next beginFrame(), so each frame is cleared once and events
// that arrive between the two survive.
bool gClearedAtEnd = false;
void clearFrame();
}  // namespace

void beginFrame() {
    if (gClearedAtEnd) {
        gClearedAtEnd = false;
        return;
    }
    clearFrame();
}

void endFrame() {
    clearFrame();
    gClearedAtEnd = true;
}

namespace {
// Drops what belonged to the past frame and leaves held keys, buttons, positions and stick values
// alone. The order of the touch steps matters: ended touches go first, the rest become Stationary,
// and only then are delayed releases marked Ended.
void clearFrame() {
    auto& s = st();
    s.down.fill(false);
    s.up.fill(false);
    s.mDown.fill(false);
    s.mUp.fill(false);
    s.pDown.fill(false);
    s.pUp.fill(false);
    s.typed.clear();
    s.mouseDelta = {0, 0};
    s.scroll = {0, 0};
    s.samples.clear();
    std::erase_if(s.touches,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
    // Must follow the loop above, which would turn Ended back into Stationary. The touch marked
    // here lasts one frame and is removed by the next call, while the finger's id becomes free
    // now.
    for (auto it = s.fingers.begin(); it != s.fingers.end();) {
        if (it->second.pendingUp) {
            if (Touch* t = touchById(it->second.id)) t->phase = TouchPhase::Ended;
            it = s.fingers.erase(it);
        } else {
            ++it;
        }
    }
}
}  // namespace

// Reads the event during the call and keeps no pointer to it. A null pointer and event types not
// listed here are ignored.
void processSdlEvent(const void* event) {
    if (!event) return;
    const SDL_Event& e = *static_cast<const SDL_Event*>(event);
    auto& s = st();
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            keyEvent(fromScancode(e.key.keysym.scancode), e.type == SDL_KEYDOWN, e.key.repeat != 0);
            break;
        case SDL_TEXTINPUT:
            // Text arrives as separate events from key presses, and appending keeps it in order
            // with the '\b' that keyEvent() adds.
            s.typed += e.text.text;
            break;
        case SDL_MOUSEMOTION: {
            // SDL also makes mouse events out of touches. Taking them would count one tap as both
            // a finger and a mouse click; the button and wheel cases skip them too.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Vec2 p = fromWindow(float(e.motion.x), float(e.motion.y));
            // Relative motion is scaled to drawing pixels and y is negated, because SDL counts it
            // downwards. With a window 800 wide and a drawing 1600 wide, an xrel of 5 adds 10.
            s.mouseDelta += Vec2{float(e.motion.xrel) * scaleX(), -float(e.motion.yrel) * scaleY()};
            s.mouse = p;
            s.mouseSeen = true;
            // Move samples are sent only while the left button is held, so plain hovering must be
            // read through mousePosition().
            if (s.mHeld[0]) s.samples.push_back({kMousePointer, PointerPhase::Move, p});
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            mouseButtonEvent(e.button.button, e.type == SDL_MOUSEBUTTONDOWN,
                             fromWindow(float(e.button.x), float(e.button.y)));
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) s.mouseSeen = false;
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            s.scroll += Vec2{float(e.wheel.x), float(e.wheel.y)};
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            // SDL gives finger positions as fractions of the window from the top left. With a
            // height of 1000, a y of 0.25 becomes 750 from the bottom.
            Vec2 p{e.tfinger.x * float(screen::width()), (1.f - e.tfinger.y) * float(screen::height())};
            fingerEvent(e.tfinger.touchId, e.tfinger.fingerId, int(e.type), p);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // Here cdevice.which is a device index, whereas in the removal event below it is an
            // instance id; that is why removal looks up each pad's id. A controller that fails to
            // open is not stored.
            if (SDL_WasInit(SDL_INIT_GAMECONTROLLER))
                if (auto* c = SDL_GameControllerOpen(e.cdevice.which)) s.pads.push_back(c);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            for (auto it = s.pads.begin(); it != s.pads.end(); ++it)
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
                    SDL_GameControllerClose(*it);
                    // Erasing invalidates the iterator, so the loop has to be left straight after.
                    s.pads.erase(it);
                    break;
                }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            PadButton b = fromPadButton(e.cbutton.button);
            if (b == PadButton::None) break;
            size_t i = size_t(b);
            bool pressed = e.type == SDL_CONTROLLERBUTTONDOWN;
            // The edges compare against the old held value, so pHeld must be updated after them.
            if (pressed && !s.pHeld[i]) s.pDown[i] = true;
            if (!pressed && s.pHeld[i]) s.pUp[i] = true;
            s.pHeld[i] = pressed;
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            float v = padValue(e.caxis.value);
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    s.pAxis[size_t(PadAxis::LeftX)] = v;
                    break;
                case SDL_CONTROLLER_AXIS_LEFTY:
                    // SDL's stick y grows downwards; it is negated so that up is positive, as in
                    // the positions.
                    s.pAxis[size_t(PadAxis::LeftY)] = -v;
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTX:
                    s.pAxis[size_t(PadAxis::RightX)] = v;
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTY:
                    s.pAxis[size_t(PadAxis::RightY)] = -v;
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                    // Triggers rest at 0 and have no negative side, so their range is kept to 0 to
                    // 1.
                    s.pAxis[size_t(PadAxis::LeftTrigger)] = std::max(v, 0.f);
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                    s.pAxis[size_t(PadAxis::RightTrigger)] = std::max(v, 0.f);
                    break;
                default:
                    break;
            }
            break;
        }
        case SDL_SENSORUPDATE: {
            SDL_Sensor* sensor = SDL_SensorFromInstanceID(e.sensor.which);
            // An injected reading carries an instance id of -1 and finds no sensor, so a missing
            // sensor counts as an accelerometer. Other known sensor types, such as a gyroscope,
            // are left out.
            if (!sensor || SDL_SensorGetType(sensor) == SDL_SENSOR_ACCEL) {
                // Sensors report the push that holds the device up; the game wants gravity, in g.
                s.accel = -Vec3{e.sensor.data[0], e.sensor.data[1], e.sensor.data[2]} / SDL_STANDARD_GRAVITY;
            }
            break;
        }
        default:
            break;
    }
}

// Sends releases through the normal event path, so up edges and Up samples appear as if the user
// had let go. The edges stay visible until the next clearFrame().
void releaseAll() {
    auto& s = st();
    for (int k = 1; k < int(Key::Count); ++k)
        if (s.held[size_t(k)]) inject::keyUp(Key(k));
    for (int b = 0; b < 3; ++b)
        if (s.mHeld[size_t(b)]) {
            SDL_Event e{};
            e.type = SDL_MOUSEBUTTONUP;
            e.button.button = Uint8(b == 0 ? SDL_BUTTON_LEFT : b == 1 ? SDL_BUTTON_RIGHT : SDL_BUTTON_MIDDLE);
            e.button.x = windowX(s.mouse.x);
            e.button.y = windowY(s.mouse.y);
            push(e);
        }
    // Iterates over a copy, because each release can erase its entry from s.fingers.
    auto fingers = s.fingers;
    for (auto& [key, f] : fingers) {
        // This finger has already been lifted and only waits for clearFrame() to show it; a second
        // release would add another Up sample.
        if (f.pendingUp) continue;
        Touch* t = touchById(f.id);
        SDL_Event e{};
        e.type = SDL_FINGERUP;
        e.tfinger.touchId = key.first;
        e.tfinger.fingerId = key.second;
        Vec2 p = t ? t->position : Vec2{0};
        // Undoes the conversion in processSdlEvent(), so the finger is lifted where it last was.
        e.tfinger.x = p.x / float(screen::width());
        e.tfinger.y = 1.f - p.y / float(screen::height());
        push(e);
    }
    for (int b = 1; b < int(PadButton::Count); ++b)
        if (s.pHeld[size_t(b)]) inject::padButtonUp(PadButton(b));
    // Sticks and triggers have no edges to report, so they are simply zeroed.
    s.pAxis.fill(0);
}

// Moves the smoothed values towards the raw ones at 3 units a second, so a key takes a third of a
// second to reach full value. With dt 0.1 a press from rest gives 0.3, 0.6, 0.9, then 1. If the
// value is 0.6 and the opposite key is pressed, it drops to 0 first and ends that step at -0.3.
void updateAxes(float dt) {
    auto& s = st();
    auto step = [dt](float& cur, float raw) {
        constexpr float sensitivity = 3, gravity = 3;
        if (raw != 0 && cur != 0 && (raw > 0) != (cur > 0)) cur = 0;  // snap through zero on reversal
        cur = raw != 0 ? moveTowards(cur, raw, sensitivity * dt) : moveTowards(cur, 0, gravity * dt);
    };
    step(s.smoothH, axisRaw("Horizontal"));
    step(s.smoothV, axisRaw("Vertical"));
}

// Controllers must be closed before State is replaced, as their handles would be lost with it.
// Those still plugged in are not reopened here.
void reset() {
    auto& s = st();
    for (auto* p : s.pads) SDL_GameControllerClose(p);
    s = State{};
    gClearedAtEnd = false;
}

// Rejects None and values outside the enum before indexing; the other key and pad button queries
// do the same.
bool key(Key k) { return int(k) > 0 && int(k) < int(Key::Count) && st().held[size_t(k)]; }
bool keyDown(Key k) { return int(k) > 0 && int(k) < int(Key::Count) && st().down[size_t(k)]; }
bool keyUp(Key k) { return int(k) > 0 && int(k) < int(Key::Count) && st().up[size_t(k)]; }
const std::string& textTyped() { return st().typed; }
bool keyboardUsed() { return st().keyboardUsed; }

Vec2 mousePosition() { return st().mouse; }
bool mouseOverWindow() { return st().mouseSeen; }
bool mouseButton(int b) { return b >= 0 && b < 3 && st().mHeld[size_t(b)]; }
bool mouseButtonDown(int b) { return b >= 0 && b < 3 && st().mDown[size_t(b)]; }
bool mouseButtonUp(int b) { return b >= 0 && b < 3 && st().mUp[size_t(b)]; }
Vec2 mouseScroll() { return st().scroll; }

int touchCount() { return int(st().touches.size()); }
// The reference points into the live list, so a new touch or the next clearFrame() can make it
// invalid; copy the Touch to keep it longer.
const Touch& touch(int i) {
    auto& t = st().touches;
    if (i < 0 || size_t(i) >= t.size())
        throw IndexError("touch " + std::to_string(i) + " out of range for " + std::to_string(t.size()));
    return t[size_t(i)];
}
const std::vector<Touch>& touches() { return st().touches; }
const std::vector<PointerSample>& pointerSamples() { return st().samples; }
// For the mouse, out is filled even when the result is false, as its position is known with the
// button up. For an unknown finger out is left untouched. A finger is still found in the frame its
// touch ended.
bool pointerPosition(int id, Vec2& out) {
    auto& s = st();
    if (id == kMousePointer) {
        out = s.mouse;
        return s.mHeld[0];
    }
    for (auto& t : s.touches)
        if (t.fingerId == id) {
            out = t.position;
            return true;
        }
    return false;
}

bool padConnected() { return !st().pads.empty() || st().injectedPad; }
bool padButton(PadButton b) { return int(b) > 0 && int(b) < int(PadButton::Count) && st().pHeld[size_t(b)]; }
bool padButtonDown(PadButton b) { return int(b) > 0 && int(b) < int(PadButton::Count) && st().pDown[size_t(b)]; }
bool padButtonUp(PadButton b) { return int(b) > 0 && int(b) < int(PadButton::Count) && st().pUp[size_t(b)]; }
float padAxis(PadAxis a) { return int(a) >= 0 && int(a) < int(PadAxis::Count) ? st().pAxis[size_t(a)] : 0.f; }
Vec3 acceleration() { return st().accel; }

// Reads the current state with no smoothing. Names must match exactly, including case.
float axisRaw(std::string_view name) {
    auto& s = st();
    constexpr float dead = 0.19f;
    // Small stick values count as rest, but values past the dead zone are not rescaled: 0.18 reads
    // 0 and 0.25 reads 0.25.
    auto stick = [dead](float v) { return std::fabs(v) < dead ? 0.f : v; };
    if (name == "Horizontal") {
        float v = float(key(Key::D) || key(Key::Right)) - float(key(Key::A) || key(Key::Left));
        // Keys win over the stick. Opposite keys held together cancel to 0, which lets the stick
        // through.
        if (v == 0) v = stick(s.pAxis[size_t(PadAxis::LeftX)]);
        return std::clamp(v, -1.f, 1.f);
    }
    if (name == "Vertical") {
        float v = float(key(Key::W) || key(Key::Up)) - float(key(Key::S) || key(Key::Down));
        if (v == 0) v = stick(s.pAxis[size_t(PadAxis::LeftY)]);
        return std::clamp(v, -1.f, 1.f);
    }
    if (name == "Mouse X" || name == "Mouse Y") {
        int c = name == "Mouse X" ? 0 : 1;
        Vec2 d = s.mouseDelta;
        // A finger stands in only when the mouse hasn't moved this frame. A movement of 10 pixels
        // reads as 1.
        if (d == Vec2{0} && !s.touches.empty()) d = s.touches.front().deltaPosition;
        return d[c] * 0.1f;
    }
    if (name == "Mouse ScrollWheel") return s.scroll.y * 0.1f;
    log::error("input: no axis named \"{}\"", name);
    return 0;
}

float axis(std::string_view name) {
    auto& s = st();
    if (name == "Horizontal") return s.smoothH;
    if (name == "Vertical") return s.smoothV;
    return axisRaw(name);
}

namespace inject {
namespace {
// Turns drawing pixels into SDL's fractions from the top left, the reverse of what
// processSdlEvent() does.
SDL_Event fingerEvent(Uint32 type, int id, Vec2 p) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = kInjectedTouch;
    e.tfinger.fingerId = id;
    e.tfinger.x = p.x / float(screen::width());
    e.tfinger.y = 1.f - p.y / float(screen::height());
    return e;
}
// Leaves the relative motion at zero, so a jump to a new position adds nothing to the mouse delta;
// pointerMove() fills it in itself.
SDL_Event mouseMotionEvent(Vec2 p) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = windowX(p.x);
    e.motion.y = windowY(p.y);
    return e;
}
SDL_Event leftButtonEvent(Uint32 type, Vec2 p) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = windowX(p.x);
    e.button.y = windowY(p.y);
    return e;
}
}  // namespace

void pointerDown(int id, Vec2 p) {
    if (id != kMousePointer) return push(fingerEvent(SDL_FINGERDOWN, id, p));
    // The pointer is moved first, as a real mouse arrives at a place before it clicks there.
    push(mouseMotionEvent(p));
    push(leftButtonEvent(SDL_MOUSEBUTTONDOWN, p));
}
void pointerMove(int id, Vec2 p) {
    if (id != kMousePointer) return push(fingerEvent(SDL_FINGERMOTION, id, p));
    SDL_Event e = mouseMotionEvent(p);
    // Worked out before push(), which overwrites the stored mouse position. Both ends are in whole
    // window pixels, and processSdlEvent() scales the difference back.
    e.motion.xrel = windowX(p.x) - windowX(st().mouse.x);
    e.motion.yrel = windowY(p.y) - windowY(st().mouse.y);
    push(e);
}
void pointerUp(int id, Vec2 p) {
    push(id == kMousePointer ? leftButtonEvent(SDL_MOUSEBUTTONUP, p) : fingerEvent(SDL_FINGERUP, id, p));
}
// The repeat field stays zero, so this counts as a fresh press; it has no effect if the key is
// already held. No text is typed except the '\b' of Backspace, so send characters with text().
void keyDown(Key k) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = toScancode(k);
    push(e);
}
void keyUp(Key k) {
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    e.key.keysym.scancode = toScancode(k);
    push(e);
}
void text(std::string_view utf8) {
    // SDL carries at most 31 bytes a text event; split at character boundaries.
    size_t i = 0;
    while (i < utf8.size()) {
        size_t n = 0;
        while (i + n < utf8.size()) {
            size_t len = 1;
            unsigned char c = (unsigned char)utf8[i + n];
            // The first byte of a UTF-8 character tells its length. A three-byte character that
            // starts at byte 30 would end at 33, past the 31 allowed, so it moves whole to the
            // next event.
            if (c >= 0xF0)
                len = 4;
            else if (c >= 0xE0)
                len = 3;
            else if (c >= 0xC0)
                len = 2;
            if (n + len > SDL_TEXTINPUTEVENT_TEXT_SIZE - 1) break;
            n += len;
        }
        if (n == 0) break;
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // A string cut off inside its last character makes n run past the end, so the copy is
        // limited to the bytes that remain. The zeroed event supplies the terminator.
        std::memcpy(e.text.text, utf8.data() + i, std::min(n, utf8.size() - i));
        push(e);
        i += n;
    }
}
void padButtonDown(PadButton b) {
    st().injectedPad = true;
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = Uint8(toPadButton(b));
    push(e);
}
void padButtonUp(PadButton b) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = Uint8(toPadButton(b));
    push(e);
}
void padAxis(PadAxis a, float v) {
    st().injectedPad = true;
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    // Indexed by PadAxis, so its order must match that enum's.
    static const int map[] = {SDL_CONTROLLER_AXIS_LEFTX,       SDL_CONTROLLER_AXIS_LEFTY,
                              SDL_CONTROLLER_AXIS_RIGHTX,      SDL_CONTROLLER_AXIS_RIGHTY,
                              SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT};
    e.caxis.axis = Uint8(map[int(a)]);
    // processSdlEvent() negates the y axes, so they are negated here first: 1 is sent as -32767
    // and is stored as 1 again.
    bool flip = a == PadAxis::LeftY || a == PadAxis::RightY;
    e.caxis.value = Sint16(std::lround(std::clamp(flip ? -v : v, -1.f, 1.f) * 32767.f));
    push(e);
}
// Sends the opposite sign in metres per second squared, which processSdlEvent() turns back: a z of
// -1 goes out as about 9.81 and is stored as -1.
void acceleration(Vec3 g) {
    SDL_Event e{};
    e.type = SDL_SENSORUPDATE;
    e.sensor.which = -1;
    e.sensor.data[0] = -g.x * SDL_STANDARD_GRAVITY;
    e.sensor.data[1] = -g.y * SDL_STANDARD_GRAVITY;
    e.sensor.data[2] = -g.z * SDL_STANDARD_GRAVITY;
    push(e);
}
void scroll(Vec2 d) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    // The wheel fields are whole numbers, so fractions are cut towards zero: 1.7 scrolls by 1.
    e.wheel.x = int(d.x);
    e.wheel.y = int(d.y);
    push(e);
}
}  // namespace inject

}  // namespace hy::input
