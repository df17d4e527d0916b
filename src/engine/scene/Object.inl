#pragma once
// Template members of Object; included at the end of Object.h.

namespace hy {

namespace detail {
template <class T>
bool isA(Component* c) {
    return dynamic_cast<T*>(c) != nullptr;
}
std::vector<Component*> allComponents();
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
            if (auto* t = dynamic_cast<T*>(c.get())) return Ref<T>::live(t, *c);
    return {};
}

template <class T>
std::vector<Ref<T>> Object::getAll() const {
    std::vector<Ref<T>> out;
    for (auto& c : components_)
        if (!c->destroyPending())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(Ref<T>::live(t, *c));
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
    for (Component* c : detail::allComponents()) {
        if (c->destroyPending()) continue;
        if (auto* t = dynamic_cast<T*>(c))
            if (includeInactive || c->object().activeInHierarchy()) out.emplace_back(t);
    }
    return out;
}

template <class T>
Ref<T> Object::findOfType(bool includeInactive) {
    for (Component* c : detail::allComponents()) {
        if (c->destroyPending()) continue;
        if (auto* t = dynamic_cast<T*>(c))
            if (includeInactive || c->isActiveAndEnabled()) return Ref<T>(t);
    }
    return {};
}

template <class T>
Ref<T> Component::get() const {
    return object_->get<T>();
}

}  // namespace hy
