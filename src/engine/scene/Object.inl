#pragma once
// Template members of Object; included at the end of Object.h.

namespace hy {

namespace detail {
/// `dynamic_cast<T*>(c)`, with the answer kept for each class of component met: the frame asks the same
/// few questions of the same classes over and over, and a class never changes.
template <class T>
T* as(Component* c) {
    if constexpr (!std::is_base_of_v<Component, T>) {
        return dynamic_cast<T*>(c);
    } else {
        struct Entry {
            const std::type_info* type = nullptr;
            bool is = false;
        };
        thread_local Entry known[64];
        const std::type_info* type = &typeid(*c);
        Entry& e = known[(reinterpret_cast<uintptr_t>(type) >> 4) & 63];
        if (e.type != type) e = {type, dynamic_cast<T*>(c) != nullptr};
        return e.is ? static_cast<T*>(c) : nullptr;
    }
}
template <class T>
bool isA(Component* c) {
    return as<T>(c) != nullptr;
}
std::vector<Component*> allComponents();
/// Every component in creation order, with null where one was destroyed; only for looking, not for
/// calling components (which may add more and move the list).
const std::vector<Component*>& componentSlots();
/// Changes whenever the component list is compacted, which moves its entries.
uint64_t componentListGeneration();

/// The places in the component list of the components that are a T, in list order. Kept from call to call
/// and brought up to date with the list, as a component's class never changes: finding all of a type reads
/// those few instead of every component. Emptied places stay until the list is compacted.
template <class T>
const std::vector<uint32_t>& slotsOf() {
    struct Found {
        std::vector<uint32_t> at;
        size_t scanned = 0;
        uint64_t generation = 0;
    };
    thread_local Found found;
    const auto& list = componentSlots();
    const uint64_t generation = componentListGeneration();
    if (found.generation != generation || found.scanned > list.size()) {
        found.at.clear();
        found.scanned = 0;
        found.generation = generation;
    }
    for (; found.scanned < list.size(); ++found.scanned)
        if (Component* c = list[found.scanned]; c && as<T>(c)) found.at.push_back(uint32_t(found.scanned));
    return found.at;
}
}  // namespace detail

template <class T, class... A>
T& Object::add(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "add<T> needs a component type");
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *c;
    attachComponent(std::move(c), {});
    return ref;
}

template <class T, class F>
requires std::is_invocable_v<F, T&> T& Object::addWith(F&& init) {
    auto c = std::make_unique<T>();
    T& ref = *c;
    attachComponent(std::move(c), [&](Component& base) { init(static_cast<T&>(base)); });
    return ref;
}

template <class T>
Ref<T> Object::get() const {
    for (auto& c : components_)
        if (!c->destroyPending())
            if (auto* t = detail::as<T>(c.get())) return Ref<T>::live(t, *c);
    return {};
}

template <class T>
std::vector<Ref<T>> Object::getAll() const {
    std::vector<Ref<T>> out;
    for (auto& c : components_)
        if (!c->destroyPending())
            if (auto* t = detail::as<T>(c.get())) out.push_back(Ref<T>::live(t, *c));
    return out;
}

template <class T>
Ref<T> Object::getInChildren(bool includeInactive) const {
    std::vector<Component*> found;
    collectComponentsInChildren(&typeid(T), includeInactive, found, true, &detail::isA<T>);
    return found.empty() ? Ref<T>() : Ref<T>(dynamic_cast<T*>(found.front()));
}

template <class T>
std::vector<Ref<T>> Object::getAllInChildren(bool includeInactive) const {
    std::vector<Component*> found;
    collectComponentsInChildren(&typeid(T), includeInactive, found, false, &detail::isA<T>);
    std::vector<Ref<T>> out;
    out.reserve(found.size());
    for (auto* c : found) out.emplace_back(dynamic_cast<T*>(c));
    return out;
}

template <class T>
Ref<T> Object::getInParent() const {
    for (const Object* o = this; o; o = o->parent_)
        if (auto r = o->get<T>()) return r;
    return {};
}

template <class T>
std::vector<Ref<T>> Object::findAllOfType(bool includeInactive) {
    std::vector<Ref<T>> out;
    const auto& list = detail::componentSlots();
    for (uint32_t i : detail::slotsOf<T>()) {
        Component* c = list[i];
        if (!c || c->destroyPending()) continue;
        if (auto* t = detail::as<T>(c))
            if (includeInactive || c->object().activeInHierarchy()) out.emplace_back(t);
    }
    return out;
}

template <class T>
Ref<T> Object::findOfType(bool includeInactive) {
    const auto& list = detail::componentSlots();
    for (uint32_t i : detail::slotsOf<T>()) {
        Component* c = list[i];
        if (!c || c->destroyPending()) continue;
        if (auto* t = detail::as<T>(c))
            if (includeInactive || c->isActiveAndEnabled()) return Ref<T>(t);
    }
    return {};
}

template <class T>
Ref<T> Component::get() const {
    return object_->get<T>();
}

}  // namespace hy
