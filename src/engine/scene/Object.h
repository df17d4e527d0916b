#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/List.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace hy {

class Object;
class Component;
class Scene;

/// The spatial part of an object: local position, rotation and scale under its parent.
class Transform {
public:
    explicit Transform(Object& owner) : owner_(owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vec3 localPosition() const { return lp_; }
    Quat localRotation() const { return lr_; }
    Vec3 localScale() const { return ls_; }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat q);
    void setLocalScale(Vec3 s);
    Vec3 localEulerAngles() const { return hy::eulerAngles(lr_); }
    void setLocalEulerAngles(Vec3 e) { setLocalRotation(euler(e)); }
    void setLocalPose(Vec3 p, Quat q);

    Vec3 position() const;
    Quat rotation() const;
    void setPosition(Vec3 p);
    void setRotation(Quat q);
    void setPose(Vec3 p, Quat q);
    Vec3 eulerAngles() const { return hy::eulerAngles(rotation()); }
    void setEulerAngles(Vec3 e) { setRotation(euler(e)); }
    /// World scale as far as a non-uniform parent chain allows.
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * axis::forward; }
    Vec3 right() const { return rotation() * axis::right; }
    Vec3 up() const { return rotation() * axis::up; }

    const Mat4& localToWorld() const;
    Mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
    Vec3 transformPoint(Vec3 p) const { return Vec3(localToWorld() * Vec4(p, 1)); }
    Vec3 inverseTransformPoint(Vec3 p) const { return Vec3(worldToLocal() * Vec4(p, 1)); }
    Vec3 transformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 inverseTransformDirection(Vec3 d) const { return glm::inverse(rotation()) * d; }
    Vec3 transformVector(Vec3 v) const { return Vec3(localToWorld() * Vec4(v, 0)); }

    void translate(Vec3 d, bool worldSpace = false);
    void rotate(Vec3 eulerDegrees, bool worldSpace = false);
    void lookAt(Vec3 target, Vec3 upv = axis::up);

    /// Grows with every write to this transform or any parent (and only then), so that physics can tell a
    /// teleport.
    uint64_t changeCount() const;
    /// Counts, from then on, every counted write to this transform (or a parent) in `watchedChangeCount`.
    void watchChanges();
    /// Counted writes to watched transforms, all together: physics re-reads poses only when it moved.
    static uint64_t watchedChangeCount() { return watchedChanges_; }
    /// Watched transforms given a counted write since the list was last cleared, each once, so that
    /// physics looks only at what moved. `listForWatch` adds one by hand (say, one just watched).
    static const std::vector<Transform*>& watchedChanged();
    static void clearWatchedChanged();
    void listForWatch();
    /// Writes a world pose without counting it as a teleport (for the physics system only).
    void setPoseFromSimulation(Vec3 p, Quat q);

    Object& object() const { return owner_; }

private:
    friend class Object;
    void markDirty(bool countChange);
    void markBelow(bool countChange);
    /// Notes, up the parent chain, that a watched transform lies at or below each.
    void hintWatched();
    Object& owner_;
    Vec3 lp_{0};
    Quat lr_{1, 0, 0, 0};
    Vec3 ls_{1};
    mutable Mat4 world_{1};
    mutable bool dirty_ = true;
    uint64_t changes_ = 0;  // when it was last written, on the clock below; parents' writes count too
    bool watched_ = false;
    bool watchedBelow_ = false;  // it or a descendant is (or once was) watched
    bool listed_ = false;        // in `watchedChanged()`
    static inline uint64_t watchedChanges_ = 0;
    static inline uint64_t writes_ = 0;  // counted writes to any transform
};

/// An object's layer number, read and written as an int. Writes that change it are counted together, so that
/// physics looks at its colliders' layers only after some layer changed.
class ObjectLayer {
public:
    ObjectLayer(int v = 0) : v_(v) {}
    ObjectLayer(const ObjectLayer&) = delete;
    ObjectLayer& operator=(const ObjectLayer& o) { return *this = o.v_; }
    ObjectLayer& operator=(int v) {
        if (v != v_) {
            v_ = v;
            ++changes_;
        }
        return *this;
    }
    operator int() const { return v_; }
    /// Writes that changed any object's layer.
    static uint64_t changes() { return changes_; }

private:
    int v_;
    static inline uint64_t changes_ = 0;
};

/// A scene object: a name, a tag, a layer, a transform, children and components.
class Object : public Handleable {
public:
    std::string name;
    std::string tag = "Untagged";
    ObjectLayer layer;

    /// Creates an object in the scene being built, under `parent` when given, or in the active scene.
    static Object& create(std::string name, Object* parent = nullptr);
    static Object& create(std::string name, const Ref<Object>& parent) {
        return create(std::move(name), parent.tryGet());
    }

    /// Destroys an object at the end of the frame (after `delay` scaled seconds when given).
    static void destroy(const Ref<Object>& o, float delay = 0);
    static void destroy(Component* c);

    /// A live object with that name anywhere in the loaded scenes, active ones only.
    static Ref<Object> find(std::string_view name);
    static Ref<Object> findWithTag(std::string_view tag);
    static std::vector<Ref<Object>> findAllWithTag(std::string_view tag);
    /// Every live component of type T in the loaded scenes (active ones only unless asked).
    template <class T>
    static std::vector<Ref<T>> findAllOfType(bool includeInactive = false);
    template <class T>
    static Ref<T> findOfType(bool includeInactive = false);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Ref<Object> ref() { return Ref<Object>::live(this, *this); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool on);
    bool hasTag(std::string_view t) const { return tag == t; }
    bool destroyPending() const { return destroyPending_; }

    Object* parentPtr() const { return parent_; }
    Ref<Object> parent() const { return parent_ ? Ref<Object>::live(parent_, *parent_) : Ref<Object>(); }
    Object& root();
    void setParent(Object* p, bool worldPositionStays = true);
    void setParent(const Ref<Object>& p, bool worldPositionStays = true) { setParent(p.tryGet(), worldPositionStays); }
    int childCount() const { return int(children_.size()); }
    /// Child by index; throws IndexError out of range.
    Ref<Object> child(int i) const;
    const std::vector<Object*>& children() const { return children_; }
    int siblingIndex() const;
    void setSiblingIndex(int i);
    void setAsLastSibling();
    void setAsFirstSibling();
    /// A descendant by name, or by path "a/b/c" of child names.
    Ref<Object> findChild(std::string_view path) const;
    /// A descendant at any depth with this name.
    Ref<Object> findDeep(std::string_view name) const;
    bool isChildOf(const Object& other) const;

    template <class T, class... A>
    T& add(A&&... args);
    /// Adds a component and lets `init` set its fields before it is created and enabled.
    template <class T, class F>
    requires std::is_invocable_v<F, T&> T& addWith(F&& init);

    template <class T>
    Ref<T> get() const;
    template <class T>
    bool has() const {
        return bool(get<T>());
    }
    template <class T>
    std::vector<Ref<T>> getAll() const;
    template <class T>
    Ref<T> getInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<Ref<T>> getAllInChildren(bool includeInactive = false) const;
    template <class T>
    Ref<T> getInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// Changes whenever a component is added to the object, marked for destruction or removed, so that what
    /// is found among its components can be kept until then.
    uint32_t componentsVersion() const { return componentsVersion_; }
    /// Changes whenever any object is created, freed, activated or deactivated, given another parent, moved to
    /// another scene or finishes building, or any object's components change: what is worked out from an
    /// object's ancestry (whether it is active, what is above it) holds while this stays the same.
    static uint64_t hierarchyVersion() { return hierarchyVersion_; }

    Scene* scene() const { return scene_; }
    /// Keeps this root object across scene loads.
    void dontDestroyOnLoad();
    /// The template builder that made this object, if any (instantiating runs it again).
    const std::function<void(Object&)>& builder() const { return builder_; }
    void setBuilder(std::function<void(Object&)> b) { builder_ = std::move(b); }

    ~Object() override;

private:
    friend class Transform;
    friend class Component;
    friend class BuildScope;
    friend struct ObjectAccess;
    Object(std::string n);
    void attachComponent(std::unique_ptr<Component> c, const std::function<void(Component&)>& init);
    void collectComponentsInChildren(const std::type_info* t, bool includeInactive, std::vector<Component*>& out,
                                     bool firstOnly, bool (*match)(Component*)) const;

    Transform transform_{*this};
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    bool pendingBuild_ = false;
    bool wasActive_ = false;
    uint32_t componentsVersion_ = 0;
    static inline uint64_t hierarchyVersion_ = 1;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;
    std::function<void(Object&)> builder_;
};

/// Instantiates a template (or a copy of an object made from one) by running its builder again.
Object& instantiate(const Ref<Object>& original, Object* parent = nullptr);
Object& instantiate(const Ref<Object>& original, Vec3 position, Quat rotation, Object* parent = nullptr);

/// Makes a template: an object kept outside all scenes that remembers its builder.
Ref<Object> makeTemplate(std::string name, std::function<void(Object&)> builder);
/// Makes a template whose builder runs only for its copies: the template itself stays an empty object. For
/// templates that are only ever instantiated, never looked into, so that one never instantiated costs nothing.
Ref<Object> makeCopyOnlyTemplate(std::string name, std::function<void(Object&)> builder);

/// Objects created inside a build scope are created and enabled together when the scope closes,
/// after their fields have been set, parents before children.
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
    static bool open();
};

namespace layers {
/// The layer number for a name, registering it on first use (up to 32 layers).
int named(std::string_view name);
/// The layer number for a name, or -1 when no layer has it (nothing is registered).
int find(std::string_view name);
std::string name(int layer);
inline constexpr int Default = 0;
}  // namespace layers

}  // namespace hy

#include "engine/scene/Component.h"
#include "engine/scene/Object.inl"
