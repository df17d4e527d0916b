#include "engine/scene/Scene.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <map>

#include "engine/core/Log.h"
#include "engine/scene/Internal.h"
#include "engine/scene/Runtime.h"

namespace hy {

namespace {
std::string lower(std::string_view s) {
    std::string out(s);
    for (auto& ch : out) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

struct Registered {
    std::string name;
    int index;
    scenes::Builder build;
};

struct PendingLoad {
    std::string name;
    LoadMode mode;
    std::shared_ptr<SceneLoad> async;  // null: at once
    bool unload = false;
    // Progress of a spread load.
    Scene* scene = nullptr;
    std::unique_ptr<SceneBuild> build;
    size_t nextStep = 0;
    int framesWaited = 0;
    /// Objects made for it while it loads over frames; held by handle, since one may be destroyed before
    /// the scene is all there.
    std::vector<Ref<Object>> deferred;
};

struct Manager {
    std::map<std::string, Registered> registered;
    std::vector<std::unique_ptr<Scene>> loaded;
    std::unique_ptr<Scene> persistent = [] {
        auto s = std::make_unique<Scene>();
        s->name = "DontDestroyOnLoad";
        s->loaded = true;
        return s;
    }();
    std::unique_ptr<Scene> templates = [] {
        auto s = std::make_unique<Scene>();
        s->name = "Templates";
        s->loaded = false;
        return s;
    }();
    Scene* active = nullptr;
    Scene* building = nullptr;
    Scene* deferring = nullptr;                        // a scene being loaded over frames
    std::vector<Ref<Object>>* deferredInto = nullptr;  // where the objects made for it wait
    std::deque<PendingLoad> pending;
};
Manager& mgr() {
    static Manager* m = new Manager();
    return *m;
}

void destroySceneObjects(Scene& s) {
    for (Object* r : SceneAccess::roots(s)) ObjectAccess::markDestroy(*r);
}

void removeScene(Scene* s) {
    auto& m = mgr();
    destroySceneObjects(*s);
    runtime::guarded("unload", [] {});
    // Objects are freed by the runtime's destroy pass; keep the scene alive until then.
    s->loaded = false;
    SceneAccess::removed(*s) = true;
    if (m.active == s) m.active = nullptr;
}

Scene* createScene(const Registered& r) {
    auto s = std::make_unique<Scene>();
    s->name = r.name;
    s->buildIndex = r.index;
    Scene* raw = s.get();
    mgr().loaded.push_back(std::move(s));
    return raw;
}

void finishLoad(PendingLoad& p) {
    auto& m = mgr();
    p.scene->loaded = true;
    if (p.mode == LoadMode::Single || !m.active) m.active = p.scene;
    if (p.async) SceneAccess::setDone(*p.async);
    log::info("scene '{}' loaded", p.scene->name);
}

/// Runs a piece of a load spread over frames: the objects it makes wait for the scene.
void buildInto(PendingLoad& p, const std::function<void()>& work) {
    auto& m = mgr();
    m.deferring = p.scene;
    m.deferredInto = &p.deferred;
    {
        ScopedBuildScene scope(p.scene);
        runtime::guarded("scene build", work);
    }
    m.deferring = nullptr;
    m.deferredInto = nullptr;
}

/// Does one frame's work of a load spread over frames: its builder (after a frame for the loading screen to
/// show, unless it is built while an earlier load waits, when the screen is up and the builder's frame also
/// builds its first step), then one of its steps a frame. True once all of it is built.
bool buildPiece(PendingLoad& p, bool ahead) {
    auto& m = mgr();
    if (!p.build) {
        // The loading screen gets one frame to show before any work.
        if (!ahead && p.framesWaited++ < 1) {
            SceneAccess::setProgress(*p.async, 0.05f);
            return false;
        }
        const Registered& reg = m.registered[lower(p.name)];
        p.scene = createScene(reg);
        p.build = std::make_unique<SceneBuild>(*p.scene);
        buildInto(p, [&] { reg.build(*p.build); });
        SceneAccess::setProgress(*p.async, 0.1f);
        if (!ahead) return false;
    }
    auto& steps = SceneAccess::steps(*p.build);
    if (p.nextStep >= steps.size()) return true;
    buildInto(p, steps[p.nextStep]);
    ++p.nextStep;
    SceneAccess::setProgress(*p.async, 0.1f + 0.8f * float(p.nextStep) / float(steps.size()));
    return false;
}

bool allBuilt(PendingLoad& p) { return p.build && p.nextStep >= SceneAccess::steps(*p.build).size(); }

void unloadForSingle() {
    auto& m = mgr();
    for (auto& s : m.loaded)
        if (s->loaded) removeScene(s.get());
    m.active = nullptr;
}
}  // namespace

ScopedBuildScene::ScopedBuildScene(Scene* s) : previous_(mgr().building) { mgr().building = s; }
ScopedBuildScene::~ScopedBuildScene() { mgr().building = previous_; }

namespace scenes {

void add(std::string name, int buildIndex, Builder build) {
    std::string key = lower(name);
    mgr().registered[key] = Registered{std::move(name), buildIndex, std::move(build)};
}
bool exists(std::string_view name) { return mgr().registered.count(lower(name)) > 0; }

void load(std::string_view name, LoadMode mode) {
    if (!exists(name)) {
        log::error("no scene named '{}'", name);
        return;
    }
    mgr().pending.push_back(PendingLoad{std::string(name), mode, nullptr});
}

std::shared_ptr<SceneLoad> loadAsync(std::string_view name, LoadMode mode) {
    auto l = std::make_shared<SceneLoad>();
    if (!exists(name)) {
        log::error("no scene named '{}'", name);
        SceneAccess::setDone(*l);
        return l;
    }
    mgr().pending.push_back(PendingLoad{std::string(name), mode, l});
    return l;
}

void unload(std::string_view name) {
    PendingLoad p{std::string(name), LoadMode::Additive, nullptr};
    p.unload = true;
    mgr().pending.push_back(std::move(p));
}

Scene* active() { return mgr().active; }
Scene* byName(std::string_view name) {
    for (auto& s : mgr().loaded)
        if (s->loaded && lower(s->name) == lower(name)) return s.get();
    return nullptr;
}
int count() {
    int n = 0;
    for (auto& s : mgr().loaded) n += s->loaded;
    return n;
}
Scene* at(int i) {
    for (auto& s : mgr().loaded)
        if (s->loaded && i-- == 0) return s.get();
    return nullptr;
}
Scene* building() { return mgr().building; }
Scene* persistent() { return mgr().persistent.get(); }
Scene* templates() { return mgr().templates.get(); }
bool busy() { return !mgr().pending.empty(); }

void processPending() {
    auto& m = mgr();
    // Work on the queue head; sync loads and unloads finish now, spread loads take a step a frame.
    while (!m.pending.empty()) {
        PendingLoad& p = m.pending.front();
        if (p.unload) {
            if (Scene* s = byName(p.name)) removeScene(s);
            m.pending.pop_front();
            continue;
        }
        const Registered& reg = m.registered[lower(p.name)];
        if (!p.async) {
            if (p.mode == LoadMode::Single) unloadForSingle();
            p.scene = createScene(reg);
            SceneBuild b(*p.scene);
            {
                ScopedBuildScene scope(p.scene);
                BuildScope bs;
                runtime::guarded("scene build", [&] { reg.build(b); });
                for (auto& st : SceneAccess::steps(b)) runtime::guarded("scene build", st);
                for (auto& st : SceneAccess::appearing(b)) runtime::guarded("scene build", st);
                // Objects go live with the scene loaded, so that they can find it.
                p.scene->loaded = true;
                if (p.mode == LoadMode::Single || !m.active) m.active = p.scene;
            }
            finishLoad(p);
            m.pending.pop_front();
            continue;
        }
        // Spread over frames.
        if (!buildPiece(p, false)) return;
        SceneAccess::setProgress(*p.async, 0.9f);
        if (!p.async->allowActivation) return;
        // A load that waits for the next one builds that one's pieces meanwhile, a piece a frame, and comes
        // in the frame its last piece is built.
        if (p.async->waitForNext && m.pending.size() > 1) {
            PendingLoad& next = m.pending[1];
            if (next.async && !next.unload && !buildPiece(next, true) && !allBuilt(next)) return;
        }
        if (p.mode == LoadMode::Single) {
            // Old scenes go; the new one stays.
            for (auto& s : m.loaded)
                if (s.get() != p.scene && s->loaded) removeScene(s.get());
            m.active = nullptr;
        }
        for (auto& work : SceneAccess::appearing(*p.build)) buildInto(p, work);
        {
            ScopedBuildScene scope(p.scene);
            p.scene->loaded = true;
            if (p.mode == LoadMode::Single || !m.active) m.active = p.scene;
            BuildScope bs;
            auto& w = world();
            std::vector<Ref<Object>> deferred;
            std::swap(deferred, p.deferred);
            for (auto& r : deferred)
                if (Object* o = r.tryGet(); o && !o->destroyPending()) w.buildQueue.push_back(o);
        }
        finishLoad(p);
        m.pending.pop_front();
        return;
    }
    // Scenes whose objects have all gone are dropped.
    std::erase_if(m.loaded,
                  [](const std::unique_ptr<Scene>& s) { return SceneAccess::removed(*s) && s->roots().empty(); });
}

void unloadAll() {
    auto& m = mgr();
    m.pending.clear();
    for (auto& s : m.loaded) destroySceneObjects(*s);
    destroySceneObjects(*m.persistent);
    m.active = nullptr;
}

}  // namespace scenes

namespace detail {
/// Called by Object::create: objects of a scene still loading wait for the scene.
bool deferForLoadingScene(Object* o) {
    auto& m = mgr();
    if (!m.deferring || m.building != m.deferring) return false;
    m.deferredInto->emplace_back(o);
    return true;
}
void dropLoadedScenesIfEmpty() {
    std::erase_if(mgr().loaded,
                  [](const std::unique_ptr<Scene>& s) { return SceneAccess::removed(*s) && s->roots().empty(); });
}
}  // namespace detail

}  // namespace hy
