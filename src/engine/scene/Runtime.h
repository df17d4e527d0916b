#pragma once
#include <functional>
#include <string>

namespace hy {

class Component;

/// An engine system that the frame loop drives: physics, animation, audio, UI, drawing.
/// Systems run in order of `order`, lowest first, at each phase they take part in.
class System {
public:
    virtual ~System() = default;
    virtual int order() const { return 0; }
    /// Start of a frame, before any component runs (input polling).
    virtual void beginFrame() {}
    /// One physics step, after the components' onFixedUpdate.
    virtual void fixedStep() {}
    /// After onUpdate, delayed calls and routines: animators, tweens, particles.
    virtual void animate() {}
    /// After onLateUpdate: layout, sound, drawing.
    virtual void present() {}
    /// End of the frame, after destruction of objects.
    virtual void endFrame() {}
    /// The application lost or regained focus, or is paused.
    virtual void applicationPaused(bool /*paused*/) {}
};

namespace runtime {
void addSystem(System* s);
void removeSystem(System* s);

/// Runs one frame of `realDt` real seconds.
void frame(float realDt);
/// Tells every component that the application was paused or resumed (losing focus pauses).
void applicationPause(bool paused);
void applicationFocus(bool focused);
void applicationQuit();

/// Destroys every object and scene and resets time, for tests.
void shutdown();

/// Logs the exception being handled, for `guarded`; `c` may be null.
void logGuardedFailure(const char* what, const Component* c);

/// Counts one more call into the game's code (see gameCodeRuns); the engine's own parts that change the scene
/// outside a callback call it too.
void noteGameCodeRun();

/// Runs `fn` for a component callback, catching and logging what it throws. A template, so that the many
/// callbacks of a frame are called directly rather than each through a function object of its own.
template <class F>
void guarded(const char* what, F&& fn) {
    noteGameCodeRun();
    try {
        fn();
    } catch (...) {
        logGuardedFailure(what, nullptr);
    }
}
/// The same for a callback of one component: the log names the component and its object.
template <class F>
void guarded(const char* what, const Component* c, F&& fn) {
    noteGameCodeRun();
    try {
        fn();
    } catch (...) {
        logGuardedFailure(what, c);
    }
}

/// Counts the calls into the game's code (component callbacks, delayed calls, routines, main-thread tasks)
/// and the frame loop's destructions and scene loads: while it stands still, nothing but the platform and the
/// engine's systems has touched the scene.
uint64_t gameCodeRuns();
}  // namespace runtime

/// Queues work for the main thread; safe to call from any thread. Drained at the start of a frame.
namespace mainThread {
void post(std::function<void()> fn);
void drain();
}  // namespace mainThread

}  // namespace hy
