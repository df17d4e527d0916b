#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <typeinfo>

#include "engine/core/Ref.h"
#include "engine/scene/Routine.h"

namespace hy {

class Object;
class Transform;
class Collider;
struct Collision;

/// Behaviour on a scene object. The runtime calls, in order: onCreate and onEnable when the object
/// becomes active (inside the call that activates or instantiates it), onStart before its first frame,
/// onFixedUpdate each physics step, onUpdate and onLateUpdate each frame, onDisable and onDestroy.
class Component : public Handleable {
public:
    Component() = default;
    ~Component() override;

    Object& object() const { return *object_; }
    Transform& transform() const;
    Ref<Object> objectRef() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    template <class T>
    Ref<T> get() const;

    /// Type name for logs and reports.
    std::string typeName() const;

    // Lifecycle, overridden by components.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    // The frame's own callbacks note when they are not overridden, so that the frame skips them after.
    virtual void onFixedUpdate() { noFrameCalls_ |= FrameCall::FixedUpdate; }
    virtual void onUpdate() { noFrameCalls_ |= FrameCall::Update; }
    virtual void onLateUpdate() { noFrameCalls_ |= FrameCall::LateUpdate; }
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationFocus(bool /*focused*/) {}
    virtual void onApplicationQuit() {}
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*c*/) {}
    virtual void onCollisionStay(const Collision& /*c*/) {}
    virtual void onCollisionExit(const Collision& /*c*/) {}
    /// Called when the object's children change or it is re-parented.
    virtual void onTransformParentChanged() {}

    /// Starts a timed routine owned by this component. It survives the component being disabled and
    /// ends when the object is switched off.
    RoutineId start(Routine r);
    void stopRoutine(RoutineId id);

    /// Calls `method` after `delay` scaled seconds. Survives switching off, stacks, and dies with
    /// this component.
    template <class T>
    void invoke(void (T::*method)(), float delay);
    /// Calls `method` after `delay`, then every `rate` scaled seconds.
    template <class T>
    void invokeRepeating(void (T::*method)(), float delay, float rate);
    /// Cancels every pending call of `method`.
    template <class T>
    void cancelInvoke(void (T::*method)());
    /// Cancels every pending call on this component.
    void cancelInvoke();
    template <class T>
    bool isInvoking(void (T::*method)()) const;

    // Runtime bookkeeping.
    bool createdCalled() const { return created_; }
    bool enableCalled() const { return enableCalled_; }
    bool startCalled() const { return started_; }
    bool destroyPending() const { return destroyPending_; }
    struct FrameCall {
        static constexpr unsigned char FixedUpdate = 1, Update = 2, LateUpdate = 4;
    };
    /// Whether the component's class leaves that frame callback (one of FrameCall) as a no-op, as seen when
    /// it was first called.
    bool skipsFrameCall(unsigned char call) const { return (noFrameCalls_ & call) != 0; }

private:
    friend class Object;
    friend struct ObjectAccess;
    friend struct ComponentAccess;
    using Key = std::array<unsigned char, 24>;
    template <class T>
    static Key keyOf(void (T::*method)()) {
        Key k{};
        static_assert(sizeof(method) <= 16);
        std::memcpy(k.data(), &method, sizeof(method));
        size_t h = typeid(T).hash_code();
        std::memcpy(k.data() + 16, &h, sizeof(h) < 8 ? sizeof(h) : 8);
        return k;
    }
    void addInvoke(Key k, std::function<void()> fn, float delay, float rate);
    void removeInvokes(const Key* k);
    bool hasInvoke(const Key& k) const;

    Object* object_ = nullptr;
    uint32_t slot_ = 0;  // place in the scene's component list
    bool enabled_ = true;
    bool created_ = false;
    bool enableCalled_ = false;
    bool started_ = false;
    bool destroyPending_ = false;
    unsigned char noFrameCalls_ = 0;
};

template <class T>
void Component::invoke(void (T::*method)(), float delay) {
    T* self = static_cast<T*>(this);
    addInvoke(
        keyOf(method), [self, method] { (self->*method)(); }, delay, -1.f);
}
template <class T>
void Component::invokeRepeating(void (T::*method)(), float delay, float rate) {
    T* self = static_cast<T*>(this);
    addInvoke(
        keyOf(method), [self, method] { (self->*method)(); }, delay, rate);
}
template <class T>
void Component::cancelInvoke(void (T::*method)()) {
    Key k = keyOf(method);
    removeInvokes(&k);
}
template <class T>
bool Component::isInvoking(void (T::*method)()) const {
    return hasInvoke(keyOf(method));
}

}  // namespace hy
