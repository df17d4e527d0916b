#include "engine/scene/Routine.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"

namespace hy {

namespace {
struct Entry {
    uint64_t id;
    Routine::Handle h;
    Ref<Component> owner;
    const Object* object = nullptr;  // owner's object, for switching off
    /// The objects' version (`Object::hierarchyVersion`) when its object was last found active: it stays
    /// active while that version does.
    uint64_t activeAt = 0;
    bool dead = false;
    bool running = false;
};
struct Sched {
    std::vector<Entry> entries;
    uint64_t nextId = 1;
    // A routine started as a child before it has an entry: parent waits on this id.
    Component* currentOwner = nullptr;
};
Sched& sched() {
    static Sched s;
    return s;
}

/// Entries are kept in the order of their ids, which only grow.
Entry* findEntry(uint64_t id) {
    auto& v = sched().entries;
    auto it = std::lower_bound(v.begin(), v.end(), id, [](const Entry& e, uint64_t x) { return e.id < x; });
    return it != v.end() && it->id == id ? &*it : nullptr;
}

bool childDone(uint64_t id) {
    Entry* e = findEntry(id);
    return !e || e->dead || e->h.done();
}

bool isReady(const RoutineWait& w, RoutineWait::Kind phase) {
    using K = RoutineWait::Kind;
    switch (w.kind) {
        case K::None:
            return phase == K::Frame;
        case K::Frame:
            return phase == K::Frame;
        case K::FixedStep:
            return phase == K::FixedStep;
        case K::Scaled:
            return phase == K::Frame && time::time() >= w.until;
        case K::Unscaled:
            return phase == K::Frame && time::unscaledTime() >= w.until;
        case K::Predicate:
            return phase == K::Frame && w.ready();
        case K::Child:
            return phase == K::Frame && childDone(w.child);
    }
    return false;
}

void reportError(Entry& e, std::exception_ptr err) {
    try {
        std::rethrow_exception(err);
    } catch (const std::exception& ex) {
        Component* c = e.owner.tryGet();
        log::error("routine of {} on '{}': {}", c ? c->typeName() : "?", c ? c->object().name : "?", ex.what());
    } catch (...) {
        log::error("routine failed with an unknown error");
    }
}
}  // namespace

void Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
    // The child already ran its first stretch; hand it to the scheduler under the parent's owner.
    Component* owner = nullptr;
    for (auto& e : sched().entries)
        if (e.h == parent) owner = e.owner.tryGet();
    if (!owner) owner = sched().currentOwner;
    RoutineId id = routines::adopt(owner, std::move(*this));
    parent.promise().wait = RoutineWait{RoutineWait::Kind::Child, 0, {}, id.id};
}

detail::WaitAwaiter seconds(float s) {
    return {RoutineWait{RoutineWait::Kind::Scaled, time::time() + double(s), {}, 0}};
}
detail::WaitAwaiter realSeconds(float s) {
    return {RoutineWait{RoutineWait::Kind::Unscaled, time::unscaledTime() + double(s), {}, 0}};
}
detail::WaitAwaiter nextFrame() { return {RoutineWait{RoutineWait::Kind::Frame, 0, {}, 0}}; }
detail::WaitAwaiter fixedStep() { return {RoutineWait{RoutineWait::Kind::FixedStep, 0, {}, 0}}; }
detail::WaitAwaiter waitUntil(std::function<bool()> ready) {
    return {RoutineWait{RoutineWait::Kind::Predicate, 0, std::move(ready), 0}};
}

namespace routines {

RoutineId adopt(Component* owner, Routine r) {
    auto h = r.release();
    if (!h) return {};
    uint64_t id = sched().nextId++;
    h.promise().id = id;
    Entry e{id, h, Ref<Component>(owner), owner ? &owner->object() : nullptr};
    if (h.promise().error) {
        reportError(e, h.promise().error);
        h.destroy();
        return {};
    }
    if (h.done() || !owner) {
        h.destroy();
        return {};
    }
    sched().entries.push_back(std::move(e));
    return {id};
}

void stop(RoutineId id) {
    if (Entry* e = findEntry(id.id)) e->dead = true;
}

void stopAll(Component* owner) {
    for (auto& e : sched().entries)
        if (e.owner.tryGet() == owner) e.dead = true;
}

void endForObjectTree(const void* object) {
    const Object* root = static_cast<const Object*>(object);
    for (auto& e : sched().entries) {
        if (e.dead || !e.object) continue;
        if (!e.owner) {
            e.dead = true;
            continue;
        }
        if (e.object == root || e.object->isChildOf(*root)) e.dead = true;
    }
}

bool running(RoutineId id) {
    Entry* e = findEntry(id.id);
    return e && !e->dead && !e->h.done();
}

int count() {
    int n = 0;
    for (auto& e : sched().entries) n += !e.dead;
    return n;
}

void resume(RoutineWait::Kind phase) {
    auto& s = sched();
    // Routines started during this pass wait for the next one. Entries are only added during the pass, at
    // the end, so each keeps its place.
    const size_t n = s.entries.size();
    for (size_t i = 0; i < n; ++i) {
        Entry* e = &s.entries[i];
        if (e->dead) continue;
        // The entry keeps its owner's object, so that this look at every routine in every pass needs no
        // second look-up through the owner's handle, and whether that object is active is looked at again only
        // after some object's activity, parent or scene changed.
        const uint64_t version = Object::hierarchyVersion();
        if (!e->object || !e->owner || (e->activeAt != version && !e->object->activeInHierarchy())) {
            e->dead = true;
            continue;
        }
        e->activeAt = version;
        if (!isReady(e->h.promise().wait, phase)) continue;
        e->running = true;
        runtime::noteGameCodeRun();
        auto h = e->h;
        auto prevOwner = s.currentOwner;
        s.currentOwner = e->owner.tryGet();
        h.promise().wait = {};
        h.resume();
        s.currentOwner = prevOwner;
        e = &s.entries[i];  // the vector may have grown
        e->running = false;
        if (h.promise().error) {
            reportError(*e, h.promise().error);
            h.promise().error = nullptr;
            e->dead = true;
        }
        if (h.done()) e->dead = true;
    }
    // A routine is destroyed only once it is suspended.
    std::erase_if(s.entries, [](Entry& e) {
        if (e.dead && !e.running) {
            e.h.destroy();
            return true;
        }
        return false;
    });
}

void clear() {
    for (auto& e : sched().entries) e.h.destroy();
    sched().entries.clear();
}

}  // namespace routines
}  // namespace hy
