#pragma once
// Internals shared by the scene runtime's source files. Not for use outside src/engine/scene.
#include <memory>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

namespace hy {

struct Invoke {
    Ref<Component> ref;
    Component* owner;
    std::array<unsigned char, 24> key;
    std::function<void()> fn;
    double due;
    float rate;
    bool cancelled;
};

struct DelayedDestroy {
    Ref<Object> object;
    double due;
};

struct World {
    std::vector<std::unique_ptr<Object>> objects;
    std::vector<Component*> components;  // creation order; null once destroyed
    /// One entry per slot of `components`: 1 while that component is enabled (its onEnable called and its
    /// onDisable not yet), so that the frame's passes need not read a component to know it is asleep.
    std::vector<unsigned char> enabledSlots;
    /// Counts the components enabled so far, so that the frame's passes know when one of theirs woke.
    uint64_t wakes = 0;
    /// Changes whenever the component list is compacted, which moves its entries.
    uint64_t listGeneration = 1;
    std::vector<Object*> buildQueue;
    std::vector<Object*> objectDestroys;
    std::vector<Ref<Component>> componentDestroys;
    std::vector<DelayedDestroy> delayedDestroys;
    std::vector<Invoke> invokes;
    /// Some component was enabled since the last look for components to start.
    bool startsPending = true;
};
World& world();

struct ObjectAccess {
    static void refreshActivation(Object& o);
    static void refreshComponent(Component& c);
    static void setSceneTree(Object& o, Scene* s);
    static void markDestroy(Object& o);
    static void finishDestroy(Object& o);
    static std::vector<std::unique_ptr<Component>>& components(Object& o) { return o.components_; }
    static void componentsChanged(Object& o) {
        ++o.componentsVersion_;
        ++Object::hierarchyVersion_;
    }
    static std::vector<Object*>& children(Object& o) { return o.children_; }
    static void detach(Object& o);
    static bool& started(Component& c) { return c.started_; }
    static void setEnableCalled(Component& c, bool on) {
        c.enableCalled_ = on;
        world().enabledSlots[c.slot_] = on;
        if (on) ++world().wakes;
    }
    /// Empties the component's slot in the component list.
    static void freeSlot(Component& c) {
        auto& w = world();
        w.components[c.slot_] = nullptr;
        w.enabledSlots[c.slot_] = 0;
    }
    /// Drops the emptied slots of the component list, moving the others up.
    static void compactSlots() {
        auto& w = world();
        size_t keep = 0;
        for (Component* c : w.components)
            if (c) {
                w.enabledSlots[keep] = c->enableCalled_;
                c->slot_ = uint32_t(keep);
                w.components[keep++] = c;
            }
        w.components.resize(keep);
        w.enabledSlots.resize(keep);
        ++w.listGeneration;
    }
};

struct SceneAccess {
    static std::vector<Object*>& roots(Scene& s) { return s.roots_; }
    static bool& removed(Scene& s) { return s.removed_; }
    static std::vector<std::function<void()>>& steps(SceneBuild& b) { return b.steps_; }
    static std::vector<std::function<void()>>& appearing(SceneBuild& b) { return b.appear_; }
    static void setProgress(SceneLoad& l, float p) { l.progress_ = p; }
    static void setDone(SceneLoad& l) {
        l.done_ = true;
        l.progress_ = 1;
    }
};

/// Points Object::create at a scene while a builder runs.
class ScopedBuildScene {
public:
    explicit ScopedBuildScene(Scene* s);
    ~ScopedBuildScene();

private:
    Scene* previous_;
};

}  // namespace hy
