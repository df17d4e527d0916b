#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace hy {

class Component;

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, Frame, FixedStep, Scaled, Unscaled, Predicate, Child };
    Kind kind = Kind::None;
    double until = 0;             ///< time to resume at, for Scaled and Unscaled
    std::function<bool()> ready;  ///< for Predicate: resume once it returns true
    uint64_t child = 0;           ///< for Child: the routine id waited on
};

/// A timed routine: a C++20 coroutine that runs at once up to its first wait.
/// Start it on a component with Component::start; it belongs to that component.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;
        uint64_t id = 0;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle release() {
        auto h = h_;
        h_ = {};
        return h;
    }
    bool done() const { return !h_ || h_.done(); }

    // Awaiting a routine inside another starts it and waits until it ends.
    bool await_ready() const noexcept { return done(); }
    void await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() const noexcept {}

private:
    Handle h_;
};

/// Identifies a started routine, for stopping it.
struct RoutineId {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

namespace detail {
struct WaitAwaiter {
    RoutineWait w;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) { h.promise().wait = std::move(w); }
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits this many scaled seconds (forever at time scale 0).
detail::WaitAwaiter seconds(float s);
/// Waits this many real seconds, whatever the time scale.
detail::WaitAwaiter realSeconds(float s);
/// Waits for the next frame.
detail::WaitAwaiter nextFrame();
/// Waits for the next physics step.
detail::WaitAwaiter fixedStep();
/// Waits until `ready` returns true (tested once a frame).
detail::WaitAwaiter waitUntil(std::function<bool()> ready);

namespace routines {
/// Registers a routine with an owner (used by Component::start).
RoutineId adopt(Component* owner, Routine r);
void stop(RoutineId id);
void stopAll(Component* owner);
/// Ends every routine of components on this object and its children (the object was switched off).
void endForObjectTree(const void* object);
bool running(RoutineId id);
int count();
// Driven by the runtime.
void resume(RoutineWait::Kind phase);
void clear();
}  // namespace routines

}  // namespace hy
