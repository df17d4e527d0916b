#pragma once
#include <functional>
#include <vector>

#include "engine/core/Ref.h"

namespace hy {

/// A list of listeners, bound to member functions of live handleables or to plain functions.
/// A listener whose owner has been destroyed is skipped and dropped.
template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    /// Binds a member function of `owner`; it is called only while the owner lives.
    template <class T>
    void add(T* owner, void (T::*method)(Args...)) {
        Ref<T> r(owner);
        listeners_.push_back({r.slot(), r.generation(), [r, method](Args... a) { (r.get()->*method)(a...); }});
    }
    /// A listener with no owner.
    void add(Fn fn) { listeners_.push_back({0, 0, std::move(fn)}); }
    void clear() { listeners_.clear(); }
    bool empty() const { return listeners_.empty(); }
    int count() const { return int(listeners_.size()); }

    void invoke(Args... a) {
        auto copy = listeners_;
        for (auto& l : copy) {
            if (l.slot && !detail::handleAlive(l.slot, l.gen)) continue;
            l.fn(a...);
        }
        std::erase_if(listeners_, [](const L& l) { return l.slot && !detail::handleAlive(l.slot, l.gen); });
    }
    void operator()(Args... a) { invoke(a...); }

private:
    struct L {
        uint32_t slot, gen;
        Fn fn;
    };
    std::vector<L> listeners_;
};

}  // namespace hy
