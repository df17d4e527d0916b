#pragma once
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/Keys.h"
#include "engine/ui/Rect.h"

namespace hy {
class Object;
class Text;
}  // namespace hy

namespace playtest {

/// Thrown when a scenario cannot go on: what it was waiting for or trying to do.
struct ScenarioFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// How the harness runs a scenario.
struct RunOptions {
    float fps = 30;
    bool handsOff = false;
    std::string shotsDir;  ///< empty: no screenshots
    /// Plays the game's visible window through the window system's key and mouse events instead of handing
    /// them to the game directly.
    bool realWindow = false;
    /// The run's seed (--seed), for scenarios that choose at random.
    uint64_t seed = 1;
};

/// Plays the game as a player would: it reads the scene (objects, UI rects, texts, what is visible and not
/// covered) and acts only through pointer and key events. Every wait runs game frames until its condition
/// holds, and throws ScenarioFailure naming what it waited for when the time runs out.
class Autopilot {
public:
    explicit Autopilot(RunOptions options);

    // Time.
    /// Runs one frame.
    void frame();
    /// Runs frames for this many game seconds (at least one frame).
    void wait(double seconds);
    /// Runs frames until `ready` is true; fails after `timeout` game seconds, saying `what`.
    void waitFor(const std::function<bool()>& ready, double timeout, std::string_view what);

    // Reading the screen.
    /// A visible Text showing exactly this string (or containing it, when `contains`); empty when none.
    hy::Ref<hy::Text> findText(std::string_view text, bool contains = false) const;
    /// A live, active object with this name.
    hy::Ref<hy::Object> findObject(std::string_view name) const;
    void waitForText(std::string_view text, double timeout = 30);
    void waitForObject(std::string_view name, double timeout = 30);
    /// Waits until the named UI element is visible and can be tapped.
    void waitForTappable(std::string_view name, double timeout = 30);
    /// The first two tappable controls whose shown rects cross or lie closer than a few pixels (neither
    /// being part of the other), named as "A" and "B"; empty when none do.
    std::string overlappingControls() const;
    /// Lets the screen settle for half a game second, then fails if two of its controls overlap.
    void expectUncrowded(std::string_view screen);

    // Acting.
    /// Taps the centre of an element with a finger: it must be visible, interactable and not covered,
    /// else the tap is refused and the scenario fails.
    void tap(const hy::Ref<hy::Object>& element);
    /// Taps the element with this name (waiting up to `timeout` for it to be tappable).
    void tapName(std::string_view name, double timeout = 10);
    /// Taps the element whose Text shows this string (the nearest pressable element above the text).
    void tapText(std::string_view text, double timeout = 10);
    /// Presses and holds an element with a finger for some game seconds, then releases.
    void holdElement(const hy::Ref<hy::Object>& element, double seconds);
    /// Puts a finger down on an element and leaves it there (as on a pedal) until release(finger); refuses
    /// hidden or covered elements like tap. Fingers 1 and up leave finger 0 free for taps.
    void press(const hy::Ref<hy::Object>& element, int finger = 1);
    void release(int finger = 1);
    /// Presses an element with finger 1 until `done`, then lets go; after `timeout` game seconds lets go and
    /// fails with `failure()`.
    void pressUntil(const hy::Ref<hy::Object>& element, const std::function<bool()>& done, double timeout,
                    const std::function<std::string()>& failure);
    /// Drags a finger from one screen point to another over some game seconds.
    void drag(hy::Vec2 from, hy::Vec2 to, double seconds, int finger = 0);
    void keyDown(hy::input::Key k);
    void keyUp(hy::input::Key k);
    /// Steers a vehicle for a turn of `angle` degrees (positive to its right): D or A held beyond `deadband`,
    /// both let go within it. The key for the other way is let go first.
    void steerKeys(float angle, float deadband);
    /// A vehicle's pedals: W held to go faster, or else S held to slow down, or neither; the key not wanted is
    /// let go first.
    void pedals(bool faster, bool slower);
    /// Holds a key for this many game seconds.
    void holdKey(hy::input::Key k, double seconds);
    void pressKey(hy::input::Key k) { holdKey(k, 0.1); }
    /// Holds a key until `done`, then lets go and runs a frame; after `timeout` game seconds lets go and fails
    /// with `failure()`.
    void holdKeyUntil(hy::input::Key k, const std::function<bool()>& done, double timeout,
                      const std::function<std::string()>& failure);
    /// Taps a screen point with finger 0, whatever lies there.
    void tapAt(hy::Vec2 p);
    /// Moves the mouse to `at` and turns its wheel: notches > 0 away from the player, < 0 toward.
    void wheel(hy::Vec2 at, int notches);
    /// Resizes the game's window as a player dragging its border would (the window system reports it).
    void resizeWindow(int width, int height);
    /// The window loses or regains the focus (another program taken to the front, and back).
    void switchFocus(bool focused);
    /// Releases every held key and finger.
    void letGo();
    const RunOptions& options() const { return options_; }
    /// Types text into the focused field.
    void type(std::string_view utf8);

    /// Drives `vehicle` toward a world point with the steering keys (W/S throttle and brake, A/D steer),
    /// until within `radius` metres; fails after `timeout` game seconds. Releases the keys at the end.
    void driveTo(const hy::Ref<hy::Object>& vehicle, hy::Vec3 target, float radius = 4, double timeout = 120,
                 float maxSpeed = 12);
    /// Walks `character` toward a world point with the walking keys (W forward, A/D turn).
    void walkTo(const hy::Ref<hy::Object>& character, hy::Vec3 target, float radius = 1, double timeout = 60);

    // Run state.
    /// Marks the start of the level: after it, a hands-off run sends no more input.
    void levelStarted();
    bool handsOff() const { return options_.handsOff && levelStarted_; }
    /// Metres the object tagged "Player" has moved (summed each frame).
    double metresDriven() const { return metres_; }
    /// With PLAYTEST_LANES set: of the samples taken twice a game second while the player moved forward
    /// faster than a walk, those in a traffic lane that runs the other way (an oncoming lane), and all of them.
    int oncomingSamples() const { return oncoming_; }
    int laneSamples() const { return laneSamples_; }
    /// With PLAYTEST_KNOCKS set: traffic cars knocked out of traffic, those of them that stood when they were
    /// hit, and the times the player's vehicle or what it tows came to touch a car that still drove.
    int knocks() const { return knocks_; }
    int standingKnocks() const { return standingKnocks_; }
    int touches() const { return touches_; }
    double gameSeconds() const;
    /// What the autopilot is doing now, for failure reports.
    const std::string& doing() const { return doing_; }
    /// Saves a screenshot for the current step when shots are on.
    void shot(std::string_view step);

private:
    void releaseHeldKeys();
    void sendPointer(int phase, int id, hy::Vec2 p);
    void sendKey(hy::input::Key k, bool down);
    RunOptions options_;
    bool levelStarted_ = false;
    double metres_ = 0;
    bool havePlayerPos_ = false;
    hy::Ref<hy::Object> player_;
    int searchIn_ = 0;
    int framesRun_ = 0;
    int oncoming_ = 0, laneSamples_ = 0;
    double nextLaneSample_ = 0;
    hy::Vec3 laneSampledAt_{0};
    void sampleLane(const hy::Object& player);
    int knocks_ = 0, standingKnocks_ = 0, touches_ = 0;
    /// Each traffic car as it was at the last frame.
    struct CarSeen {
        bool knocked = false;
        float speed = 0;
        int lane = -1;
        bool atStop = false;
        bool touched = false;
    };
    std::vector<CarSeen> carsSeen_;
    void watchKnocks(const hy::Object& player);
    hy::Vec3 lastPlayerPos_{0};
    int shotIndex_ = 0;
    std::string doing_;
    bool held_[int(hy::input::Key::Count)] = {};
    struct Finger {
        bool down = false;
        hy::Vec2 at{0};
    };
    Finger fingers_[10];
};

/// The fastest a careful driver goes for the lights ahead of `vehicle` (heading `fwd` across the ground, at
/// `speed` m/s), as a player reads them: slowing gently to stand at the stop line of its lane while that
/// lane's light stops the traffic (red, or yellow after green), then 0 until it shows green; a very large
/// number when no light stops it, when it is over the line already, or when it is too close to stop short
/// of it (it goes on, as a driver does whom the yellow catches there).
float speedForLights(const hy::Object& vehicle, hy::Vec3 fwd, float speed);

/// A hash of the scene state: every live object's pose and active state in load order, and the random state.
uint64_t stateHash();

}  // namespace playtest
