#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/core/Errors.h"

namespace hy {

/// Base of everything a Ref can point at. It must be the first base of its class,
/// so that the object's address is the Handleable's address.
class Handleable {
public:
    Handleable();
    Handleable(const Handleable&) = delete;
    Handleable& operator=(const Handleable&) = delete;
    virtual ~Handleable();

    uint32_t handleSlot() const { return slot_; }
    uint32_t handleGeneration() const { return generation_; }

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

namespace detail {
struct HandleId {
    uint32_t slot = 0;
    uint32_t generation = 0;
};
/// Looks an address up among live handleables; slot 0 when none lives there.
HandleId handleOf(const void* address);
/// One entry of the table of handleables: who lives in the slot (null when none), and its generation.
struct HandleSlot {
    const void* address = nullptr;
    uint32_t generation = 1;
};
/// The table as it stands, kept in step by the registry, so that a handle is checked without a call: every
/// frame checks handles by the thousand.
struct HandleTable {
    const HandleSlot* slots = nullptr;
    size_t size = 0;
};
extern HandleTable gHandleTable;
inline bool handleAlive(uint32_t slot, uint32_t generation) {
    const HandleTable& t = gHandleTable;
    return slot < t.size && t.slots[slot].address && t.slots[slot].generation == generation;
}
[[noreturn]] void throwNullRef(const char* what);
}  // namespace detail

/// A checked handle. It tests false once its target is destroyed, wherever it is kept,
/// and works on a forward-declared T. Using an empty or stale one throws NullReferenceError.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) {
            auto id = detail::handleOf(static_cast<const void*>(target));
            slot_ = id.slot;
            gen_ = id.generation;
            if (!slot_) ptr_ = nullptr;
        }
    }
    Ref(T& target) : Ref(&target) {}
    /// A handle to a target known to be alive, whose Handleable is `h` (the same object): no lookup.
    static Ref live(T* target, const Handleable& h) {
        Ref r;
        r.ptr_ = target;
        r.slot_ = h.handleSlot();
        r.gen_ = h.handleGeneration();
        return r;
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : ptr_(other.rawUnchecked()), slot_(other.slot()), gen_(other.generation()) {}

    /// True while the target lives.
    bool alive() const { return slot_ && detail::handleAlive(slot_, gen_); }
    explicit operator bool() const { return alive(); }

    T* get() const {
        if (!alive()) detail::throwNullRef("reference");
        return ptr_;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    /// The pointer or nullptr, never throwing.
    T* tryGet() const { return alive() ? ptr_ : nullptr; }

    template <class U>
    bool operator==(const Ref<U>& o) const {
        return slot_ == o.slot() && gen_ == o.generation() && (alive() == o.alive());
    }
    bool operator==(std::nullptr_t) const { return !alive(); }
    bool operator==(const T* p) const { return tryGet() == p; }

    void reset() { *this = Ref(); }

    T* rawUnchecked() const { return ptr_; }
    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return gen_; }

private:
    T* ptr_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t gen_ = 0;
};

}  // namespace hy

template <class T>
struct std::hash<hy::Ref<T>> {
    size_t operator()(const hy::Ref<T>& r) const noexcept { return (size_t(r.slot()) << 32) ^ r.generation(); }
};
