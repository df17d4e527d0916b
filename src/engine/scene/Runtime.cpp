#include "engine/scene/Runtime.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/scene/Internal.h"
#include "engine/scene/Time.h"

namespace hy {

namespace detail {
void dropLoadedScenesIfEmpty();
}

namespace {
std::vector<System*>& systems() {
    static std::vector<System*> s;
    return s;
}
double gFixedAccumulator = 0;
uint64_t gGameCodeRuns = 0;

/// For one frame callback, the places in the component list of the components that may need it: those
/// whose class overrides it, and those not yet called, whose class is not known yet. `at` holds those that
/// were enabled when last looked at, in list order; `asleep` those that were not, in no order, until they
/// are enabled again. Most of a level's components sleep (templates, pooled objects), and a pass need not
/// step over them.
struct DueList {
    std::vector<size_t> at;
    std::vector<size_t> asleep;
    size_t scanned = 0;       // the list's entries up to here have been looked at
    uint64_t generation = 0;  // of the list they index
    uint64_t wakes = 0;       // the world's count of enables when `asleep` was last looked through
};
DueList gDue[3];
/// Entries of the component list emptied since it was last compacted.
size_t gListHoles = 0;

DueList& dueFor(unsigned char call) {
    return gDue[call == Component::FrameCall::FixedUpdate ? 0 : call == Component::FrameCall::Update ? 1 : 2];
}

/// Moves the entries of `asleep` that are enabled now into `at`, in list order. `at` is taken as its first
/// `keep` entries followed by those from `next` on (the ones between were passed over). Returns the place in
/// the new `at` of the first entry after `after` (after the first `keep` entries when `after` is none).
size_t wake(DueList& due, size_t keep, size_t next, std::optional<size_t> after) {
    auto& w = world();
    due.wakes = w.wakes;
    static std::vector<size_t> woke;
    woke.clear();
    std::erase_if(due.asleep, [&](size_t i) {
        if (!w.components[i]) return true;  // gone
        if (!w.enabledSlots[i]) return false;
        woke.push_back(i);
        return true;
    });
    due.at.erase(due.at.begin() + long(keep), due.at.begin() + long(next));
    if (woke.empty()) return keep;
    std::sort(woke.begin(), woke.end());
    static std::vector<size_t> merged;
    merged.clear();
    std::merge(due.at.begin(), due.at.end(), woke.begin(), woke.end(), std::back_inserter(merged));
    due.at.swap(merged);
    if (!after) return keep;
    return size_t(std::upper_bound(due.at.begin(), due.at.end(), *after) - due.at.begin());
}

/// Calls `f` on each live, enabled component whose class has the frame callback `call`. Most components
/// (meshes, colliders, lights) have none, so only the due list is walked, not every component.
template <class F>
void forEachComponent(unsigned char call, F&& f) {
    auto& w = world();
    auto& list = w.components;
    const auto& enabled = w.enabledSlots;
    DueList& due = dueFor(call);
    if (due.generation != w.listGeneration || due.scanned > list.size()) {
        due = DueList{};
        due.generation = w.listGeneration;
        due.wakes = w.wakes;
    }
    // Components added during the pass wait for the next one.
    const size_t n = list.size();
    for (; due.scanned < n; ++due.scanned)
        if (Component* c = list[due.scanned]; c && !c->skipsFrameCall(call)) due.at.push_back(due.scanned);
    if (due.wakes != w.wakes) wake(due, 0, 0, std::nullopt);
    size_t keep = 0;
    for (size_t k = 0; k < due.at.size(); ++k) {
        const size_t i = due.at[k];
        Component* c = list[i];
        if (!c) continue;  // gone
        // Enabled exactly while active and enabled in an active hierarchy: every change of activation
        // enables or disables the components under it at once, so the hierarchy need not be walked here.
        // A sleeping component is set aside without being read.
        if (!enabled[i]) {
            due.asleep.push_back(i);
            continue;
        }
        if (c->skipsFrameCall(call)) continue;  // its class turned out not to have the call
        due.at[keep++] = i;
        if (!c->enabled() || c->destroyPending() || !c->object().activeSelf()) continue;
        f(c);
        // What the call enabled is called in this pass if it comes later in the list.
        if (due.wakes != w.wakes) {
            keep = wake(due, keep, k + 1, i);
            k = keep - 1;
        }
    }
    due.at.resize(keep);
}

/// Starts what was enabled since the last call; a component only becomes due when it is enabled.
void runStarts() {
    if (!world().startsPending) return;
    world().startsPending = false;
    auto& list = world().components;
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (!c || c->startCalled() || !c->isActiveAndEnabled() || !c->createdCalled()) continue;
        ObjectAccess::started(*c) = true;
        runtime::guarded("onStart", c, [c] { c->onStart(); });
    }
}

void runInvokes() {
    auto& inv = world().invokes;
    size_t n = inv.size();
    double now = time::time();
    for (size_t i = 0; i < n; ++i) {
        if (inv[i].cancelled || !inv[i].ref) {
            inv[i].cancelled = true;
            continue;
        }
        if (inv[i].due > now) continue;
        auto fn = inv[i].fn;  // the call may add invokes and move the vector
        if (inv[i].rate > 0) {
            inv[i].due += std::max(double(inv[i].rate), 1e-3);
        } else {
            inv[i].cancelled = true;
        }
        runtime::guarded("delayed call", fn);
    }
    std::erase_if(inv, [](const Invoke& i) { return i.cancelled; });
}

void runDestroys() {
    auto& w = world();
    double now = time::time();
    if (!w.componentDestroys.empty() || !w.objectDestroys.empty() ||
        std::any_of(w.delayedDestroys.begin(), w.delayedDestroys.end(),
                    [now](const DelayedDestroy& d) { return d.due <= now || !d.object; }))
        ++gGameCodeRuns;
    for (auto& d : w.delayedDestroys)
        if (d.due <= now && d.object) {
            Object::destroy(d.object);
            d.object.reset();
        }
    std::erase_if(w.delayedDestroys, [](const DelayedDestroy& d) { return !d.object; });

    // Components removed on their own.
    auto comps = std::move(w.componentDestroys);
    w.componentDestroys.clear();
    for (auto& r : comps) {
        Component* c = r.tryGet();
        if (!c) continue;
        Object& o = c->object();
        if (o.destroyPending()) continue;
        if (c->enableCalled()) runtime::guarded("onDisable", c, [c] { c->onDisable(); });
        if (c->createdCalled()) runtime::guarded("onDestroy", c, [c] { c->onDestroy(); });
        routines::stopAll(c);
        ObjectAccess::freeSlot(*c);
        ++gListHoles;
        auto& list = ObjectAccess::components(o);
        std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        ObjectAccess::componentsChanged(o);
    }

    while (!w.objectDestroys.empty()) {
        auto batch = std::move(w.objectDestroys);
        w.objectDestroys.clear();
        for (Object* o : batch) ObjectAccess::finishDestroy(*o);
        for (Object* o : batch) {
            for (auto& c : ObjectAccess::components(*o)) {
                routines::stopAll(c.get());
                ObjectAccess::freeSlot(*c);
                ++gListHoles;
            }
            ObjectAccess::detach(*o);
        }
        // Free this batch only: objects that its callbacks marked wait for their own turn of the loop, so
        // that they too are disabled and destroyed before they go.
        std::unordered_set<const Object*> done(batch.begin(), batch.end());
        std::erase_if(w.objects, [&done](const std::unique_ptr<Object>& o) { return done.count(o.get()) > 0; });
    }
    // Compact the component list now and then.
    if (gListHoles > 256 && gListHoles * 4 > w.components.size()) {
        ObjectAccess::compactSlots();
        gListHoles = 0;
    }
}

std::mutex gQueueMutex;
std::vector<std::function<void()>> gQueue;
}  // namespace

void ObjectAccess::detach(Object& o) {
    Object* p = o.parentPtr();
    if (p && !p->destroyPending()) std::erase(p->children_, &o);
    if (!p && o.scene()) std::erase(SceneAccess::roots(*o.scene()), &o);
    o.parent_ = nullptr;
    o.children_.clear();
    ++Object::hierarchyVersion_;
}

namespace runtime {

void addSystem(System* s) {
    auto& v = systems();
    if (std::find(v.begin(), v.end(), s) != v.end()) return;
    v.push_back(s);
    std::stable_sort(v.begin(), v.end(), [](System* a, System* b) { return a->order() < b->order(); });
}
void removeSystem(System* s) { std::erase(systems(), s); }

namespace {
/// A system's part of the frame: the systems are the engine's own, and what they call of the game's code
/// counts itself.
void systemHook(const char* what, System* s, void (System::*hook)()) {
    try {
        (s->*hook)();
    } catch (const std::exception& e) {
        log::error("{}: {}", what, e.what());
    } catch (...) {
        log::error("{}: unknown error", what);
    }
}
}  // namespace

uint64_t gameCodeRuns() { return gGameCodeRuns; }
void noteGameCodeRun() { ++gGameCodeRuns; }

void logGuardedFailure(const char* what, const Component* c) {
    try {
        throw;
    } catch (const std::exception& e) {
        if (c)
            log::error("{} of {} on '{}': {}", what, c->typeName(), c->object().name, e.what());
        else
            log::error("{}: {}", what, e.what());
    } catch (...) {
        if (c)
            log::error("{} of {} on '{}': unknown error", what, c->typeName(), c->object().name);
        else
            log::error("{}: unknown error", what);
    }
}

void frame(float realDt) {
    mainThread::drain();
    time::driver::beginFrame(realDt);
    for (System* s : systems()) systemHook("system", s, &System::beginFrame);

    runStarts();
    gFixedAccumulator += time::deltaTime();
    int steps = 0;
    while (gFixedAccumulator >= time::fixedDeltaTime - 1e-7 && steps < 8) {
        gFixedAccumulator -= time::fixedDeltaTime;
        ++steps;
        time::driver::beginFixed();
        runStarts();
        forEachComponent(Component::FrameCall::FixedUpdate,
                         [](Component* c) { guarded("onFixedUpdate", c, [c] { c->onFixedUpdate(); }); });
        for (System* s : systems()) guarded("physics", [s] { s->fixedStep(); });
        routines::resume(RoutineWait::Kind::FixedStep);
        time::driver::endFixed();
    }
    if (steps == 8) gFixedAccumulator = 0;
    time::driver::setInterpolation(float(std::clamp(gFixedAccumulator / time::fixedDeltaTime, 0.0, 1.0)));

    runStarts();
    forEachComponent(Component::FrameCall::Update,
                     [](Component* c) { guarded("onUpdate", c, [c] { c->onUpdate(); }); });
    runInvokes();
    routines::resume(RoutineWait::Kind::Frame);
    for (System* s : systems()) guarded("animate", [s] { s->animate(); });
    forEachComponent(Component::FrameCall::LateUpdate,
                     [](Component* c) { guarded("onLateUpdate", c, [c] { c->onLateUpdate(); }); });
    for (System* s : systems()) guarded("present", [s] { s->present(); });
    runDestroys();
    if (scenes::busy()) ++gGameCodeRuns;
    scenes::processPending();
    runDestroys();
    detail::dropLoadedScenesIfEmpty();
    for (System* s : systems()) systemHook("endFrame", s, &System::endFrame);
}

void applicationPause(bool paused) {
    for (System* s : systems()) s->applicationPaused(paused);
    for (Component* c : detail::allComponents())
        if (c->createdCalled()) guarded("onApplicationPause", c, [c, paused] { c->onApplicationPause(paused); });
}

void applicationFocus(bool focused) {
    for (Component* c : detail::allComponents())
        if (c->createdCalled()) guarded("onApplicationFocus", c, [c, focused] { c->onApplicationFocus(focused); });
    applicationPause(!focused);
}

void applicationQuit() {
    for (Component* c : detail::allComponents())
        if (c->createdCalled()) guarded("onApplicationQuit", c, [c] { c->onApplicationQuit(); });
}

void shutdown() {
    scenes::unloadAll();
    runDestroys();
    // Templates go too.
    for (Object* r : std::vector<Object*>(scenes::templates()->roots())) ObjectAccess::markDestroy(*r);
    runDestroys();
    detail::dropLoadedScenesIfEmpty();
    routines::clear();
    world().invokes.clear();
    time::driver::reset();
    gFixedAccumulator = 0;
}

}  // namespace runtime

namespace mainThread {
void post(std::function<void()> fn) {
    std::lock_guard l(gQueueMutex);
    gQueue.push_back(std::move(fn));
}
void drain() {
    std::vector<std::function<void()>> q;
    {
        std::lock_guard l(gQueueMutex);
        q.swap(gQueue);
    }
    for (auto& f : q) runtime::guarded("main-thread task", f);
}
}  // namespace mainThread

}  // namespace hy
