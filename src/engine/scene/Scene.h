#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hy {

class Object;

/// A loaded scene: a name, a build index and its root objects in order.
class Scene {
public:
    std::string name;
    int buildIndex = -1;
    bool loaded = false;
    const std::vector<Object*>& roots() const { return roots_; }

private:
    friend class Object;
    friend struct SceneAccess;
    std::vector<Object*> roots_;
    bool removed_ = false;  // unloaded; dropped once its objects are gone
};

/// What a scene builder gets: the scene, and a way to split its work over frames.
class SceneBuild {
public:
    explicit SceneBuild(Scene& s) : scene(s) {}
    Scene& scene;
    /// Adds a piece of work. Loading at once runs them all; loading spread over frames runs one a frame.
    void step(std::function<void()> work) { steps_.push_back(std::move(work)); }
    /// Adds work for the end, for what reads or hooks into the objects already live: after the steps when
    /// loading at once; loading over frames runs it in the frame the scene appears, just before its objects
    /// wake, so that it sees what it would see were the scene loaded at once then.
    void onAppear(std::function<void()> work) { appear_.push_back(std::move(work)); }

private:
    friend struct SceneAccess;
    std::vector<std::function<void()>> steps_;
    std::vector<std::function<void()>> appear_;
};

enum class LoadMode { Single, Additive };

/// The state of a load spread over frames.
class SceneLoad {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    /// While false, the load stops at 0.9 and the scene does not appear.
    bool allowActivation = true;
    /// While true, the scene, once built, does not appear until the load queued after it, if spread over
    /// frames too, is built as well: that one's pieces are built meanwhile, one a frame, and this scene
    /// appears in the frame of its last piece, the other in the frame after, as if it had then been loaded at
    /// once.
    bool waitForNext = false;

private:
    friend struct SceneAccess;
    float progress_ = 0;
    bool done_ = false;
};

namespace scenes {
using Builder = std::function<void(SceneBuild&)>;

/// Registers a scene under a name (matched without case) with its build index.
void add(std::string name, int buildIndex, Builder build);
bool exists(std::string_view name);

/// Loads a scene at the end of this frame.
void load(std::string_view name, LoadMode mode = LoadMode::Single);
/// Loads a scene over several frames.
std::shared_ptr<SceneLoad> loadAsync(std::string_view name, LoadMode mode = LoadMode::Single);
/// Unloads an added scene at the end of this frame.
void unload(std::string_view name);

Scene* active();
Scene* byName(std::string_view name);
int count();
Scene* at(int i);
/// The scene that objects created now go into.
Scene* building();
/// The hidden scene that keeps objects across loads.
Scene* persistent();
/// The hidden holder of templates.
Scene* templates();

// Driven by the runtime at the end of each frame.
void processPending();
bool busy();
void unloadAll();
}  // namespace scenes

}  // namespace hy
