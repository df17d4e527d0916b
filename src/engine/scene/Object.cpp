/*
 * Keeps the scene tree, the flat lists of objects and components, and the calls components get as
 * their objects come alive and go. Creating, re-parenting, switching and attaching lead to
 * refreshActivation or refreshComponent, which compare what should be active with what was already
 * announced and call only the difference. An open BuildScope holds this back for new objects until
 * its outermost level closes, so a builder finishes a whole tree before its components run.
 * Destroying only marks and queues; finishDestroy makes the closing calls. Transforms work out
 * world matrices when read and count writes for observers.
 */
#include "engine/scene/Object.h"

#include <cxxabi.h>

#include <algorithm>
#include <map>
#include <unordered_set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/Internal.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

namespace hy {

// ---------------------------------------------------------------- registry

World& world() {
    // Allocated once and left to the end of the process, as component destructors that run late at
    // exit still reach for the invoke list in it.
    static World* w = new World();
    return *w;
}

namespace detail {
bool deferForLoadingScene(Object* o);
std::vector<Component*> allComponents() {
    std::vector<Component*> out;
    out.reserve(world().components.size());
    for (Component* c : world().components)
        if (c) out.push_back(c);
    return out;
}
// The live list, holes included: entries may be null, and adding a component can reallocate it.
// Positions hold only while componentListGeneration stays the same.
const std::vector<Component*>& componentSlots() { return world().components; }
uint64_t componentListGeneration() { return world().listGeneration; }
}  // namespace detail

// ---------------------------------------------------------------- transform

namespace {
// Never freed, so that transforms destroyed late at exit still find it.
std::vector<Transform*>& watchedList() {
    static auto* list = new std::vector<Transform*>();
    return *list;
}
}  // namespace

Transform::~Transform() {
    // Otherwise the list would keep a pointer to a freed transform until the next clear.
    if (listed_) std::erase(watchedList(), this);
}

const std::vector<Transform*>& Transform::watchedChanged() { return watchedList(); }

void Transform::listForWatch() {
    if (listed_) return;
    listed_ = true;
    watchedList().push_back(this);
}

void Transform::clearWatchedChanged() {
    // The flags go down with the list; one left up would keep its transform from being listed
    // again.
    for (Transform* t : watchedList()) t->listed_ = false;
    watchedList().clear();
}

// A written transform takes the next count, and each transform's count is the highest along its parent
// chain, so that a write reaches every descendant without visiting it. Marking matrices dirty stops at a
// dirty descendant (whose own descendants are all dirty, as reading a matrix cleans only it and its
// parents), unless watched transforms lie below it, which are listed for physics.
uint64_t Transform::changeCount() const {
    // With an own count of 3, a parent's 7 and a grandparent's 5 the answer is 7. A new write to
    // the grandparent takes a number above all of these, so the answer rises.
    uint64_t c = changes_;
    for (const Object* p = owner_.parent_; p; p = p->parent_) c = std::max(c, p->transform_.changes_);
    return c;
}

void Transform::watchChanges() {
    watched_ = true;
    hintWatched();
}

void Transform::hintWatched() {
    // An ancestor already marked ends the climb, since whatever marked it went on to mark those
    // above. setParent repeats the climb when a marked subtree gets a new parent.
    for (Transform* t = this; t && !t->watchedBelow_; t = t->owner_.parent_ ? &t->owner_.parent_->transform_ : nullptr)
        t->watchedBelow_ = true;
}

void Transform::markDirty(bool countChange) {
    if (countChange) changes_ = ++writes_;
    markBelow(countChange);
}

void Transform::markBelow(bool countChange) {
    dirty_ = true;
    if (countChange && watched_) {
        ++watchedChanges_;
        listForWatch();
    }
    for (Object* c : owner_.children_) {
        Transform& t = c->transform_;
        if (!t.dirty_ || (countChange && t.watchedBelow_)) t.markBelow(countChange);
    }
}

const Mat4& Transform::localToWorld() const {
    if (dirty_) {
        // Scale applies first, then rotation, then translation: an unrotated local point at 1 with
        // scale 2 and position 10 lands at 12.
        Mat4 local = glm::translate(Mat4(1), lp_) * glm::mat4_cast(lr_) * glm::scale(Mat4(1), ls_);
        // The recursion cleans the ancestors too, which keeps the rule that a clean transform has
        // no dirty ancestor; markBelow relies on it to stop early.
        world_ = owner_.parent_ ? owner_.parent_->transform_.localToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

void Transform::setLocalPosition(Vec3 p) {
    lp_ = p;
    markDirty(true);
}
void Transform::setLocalRotation(Quat q) {
    // Normalized on the way in, as rounding in repeated products would drift from unit length and
    // bring scale into the matrix.
    lr_ = glm::normalize(q);
    markDirty(true);
}
void Transform::setLocalScale(Vec3 s) {
    ls_ = s;
    markDirty(true);
}
void Transform::setLocalPose(Vec3 p, Quat q) {
    lp_ = p;
    lr_ = glm::normalize(q);
    markDirty(true);
}

Vec3 Transform::position() const { return Vec3(localToWorld()[3]); }

Quat Transform::rotation() const {
    Quat q = lr_;
    for (Object* p = owner_.parent_; p; p = p->parent_) q = p->transform_.lr_ * q;
    return glm::normalize(q);
}

void Transform::setPosition(Vec3 p) {
    // For an unrotated parent at x 10 with scale 2, world x 14 becomes local x 2.
    if (owner_.parent_)
        lp_ = Vec3(glm::inverse(owner_.parent_->transform_.localToWorld()) * Vec4(p, 1));
    else
        lp_ = p;
    markDirty(true);
}

void Transform::setRotation(Quat q) {
    q = glm::normalize(q);
    lr_ = owner_.parent_ ? glm::normalize(glm::inverse(owner_.parent_->transform_.rotation()) * q) : q;
    markDirty(true);
}

void Transform::setPose(Vec3 p, Quat q) {
    q = glm::normalize(q);
    if (Object* parent = owner_.parent_) {
        lr_ = glm::normalize(glm::inverse(parent->transform_.rotation()) * q);
        lp_ = Vec3(glm::inverse(parent->transform_.localToWorld()) * Vec4(p, 1));
    } else {
        lr_ = q;
        lp_ = p;
    }
    markDirty(true);
}

void Transform::setPoseFromSimulation(Vec3 p, Quat q) {
    // setPose still dirties the matrices and lists watched transforms; only this transform's count
    // is put back. With a count of 4 and 9 writes so far, the write is number 10: this one returns
    // to 4 and its children get 10 directly, as changeCount could no longer find it by climbing.
    uint64_t before = changes_;
    setPose(p, q);
    // Children count the write (they moved with a body); this transform does not.
    changes_ = before;
    for (Object* c : owner_.children_) c->transform_.changes_ = writes_;
}

Vec3 Transform::lossyScale() const {
    // The product per axis ignores rotation between the levels, so it is only approximate for a
    // rotated child under an unevenly scaled parent.
    Vec3 s = ls_;
    for (Object* p = owner_.parent_; p; p = p->parent_) s *= p->transform_.ls_;
    return s;
}

void Transform::translate(Vec3 d, bool worldSpace) { setPosition(position() + (worldSpace ? d : rotation() * d)); }

void Transform::rotate(Vec3 e, bool worldSpace) {
    Quat q = euler(e);
    if (worldSpace)
        setRotation(q * rotation());
    else
        setLocalRotation(lr_ * q);
}

void Transform::lookAt(Vec3 target, Vec3 upv) {
    Vec3 d = target - position();
    if (glm::length(d) > 1e-6f) setRotation(lookRotation(d, upv));
}

// ---------------------------------------------------------------- object

Object::Object(std::string n) : name(std::move(n)) {}

Object::~Object() = default;

// Links the object to a parent or to a scene's roots, then takes one of three ways: held back when
// deferForLoadingScene takes it, queued for the outermost BuildScope, or activated before
// returning. The world's object list owns it; the caller gets a plain reference.
Object& Object::create(std::string n, Object* parent) {
    auto& w = world();
    auto owned = std::unique_ptr<Object>(new Object(std::move(n)));
    Object& o = *owned;
    w.objects.push_back(std::move(owned));
    ++hierarchyVersion_;
    if (parent) {
        o.scene_ = parent->scene_;
        o.parent_ = parent;
        parent->children_.push_back(&o);
        o.transform_.markDirty(true);
    } else {
        Scene* s = scenes::building();
        if (!s) s = scenes::active();
        if (!s) s = scenes::persistent();
        o.scene_ = s;
        SceneAccess::roots(*s).push_back(&o);
    }
    if (detail::deferForLoadingScene(&o)) {
        o.pendingBuild_ = true;
    } else if (BuildScope::open()) {
        o.pendingBuild_ = true;
        w.buildQueue.push_back(&o);
    } else {
        ObjectAccess::refreshActivation(o);
    }
    return o;
}

bool Object::activeInHierarchy() const {
    // Objects still being built are not live yet.
    for (const Object* o = this; o; o = o->parent_)
        if (!o->activeSelf_ || o->pendingBuild_) return false;
    // Templates never run.
    return scene_ != scenes::templates();
}

void Object::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    ++hierarchyVersion_;
    if (pendingBuild_) return;
    ObjectAccess::refreshActivation(*this);
}

Object& Object::root() {
    Object* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

bool Object::isChildOf(const Object& other) const {
    for (const Object* p = parent_; p; p = p->parent_)
        if (p == &other) return true;
    return false;
}

void Object::setParent(Object* p, bool worldPositionStays) {
    if (p == parent_) return;
    // Checked before anything is unlinked, so a refused move leaves the tree as it was. A loop
    // would make climbs to the root endless.
    if (p == this || (p && p->isChildOf(*this))) throw ContentError("cannot parent '" + name + "' under itself");
    // Read while the old chain is still linked; afterwards the same calls would answer for the new
    // parent.
    Vec3 wp = transform_.position();
    Quat wr = transform_.rotation();
    Vec3 ws = transform_.lossyScale();
    if (parent_) {
        std::erase(parent_->children_, this);
    } else if (scene_) {
        std::erase(SceneAccess::roots(*scene_), this);
    }
    parent_ = p;
    ++hierarchyVersion_;
    if (p) {
        p->children_.push_back(this);
        // The new ancestors must know of watched transforms below them, or markBelow would stop at
        // a dirty one and not list them.
        if (transform_.watchedBelow_) p->transform_.hintWatched();
        ObjectAccess::setSceneTree(*this, p->scene_);
    } else {
        Scene* s = scene_ ? scene_ : scenes::active();
        // An object taken out of a template becomes a root of the active scene, as nothing in the
        // templates scene counts as active.
        if (s == scenes::templates()) s = scenes::active();
        ObjectAccess::setSceneTree(*this, s);
        SceneAccess::roots(*scene_).push_back(this);
    }
    if (worldPositionStays) {
        transform_.setRotation(wr);
        transform_.setPosition(wp);
        Vec3 ps = p ? p->transform_.lossyScale() : Vec3(1);
        // World scale 6 under a parent scale of 2 gives a local 3. An axis where the parent's
        // scale is 0 cannot be divided and takes the world scale itself. The field is written
        // directly, so markDirty has to follow.
        transform_.ls_ =
            Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z);
        transform_.markDirty(true);
    } else {
        transform_.markDirty(true);
    }
    for (auto& c : components_) {
        Component* cc = c.get();
        if (cc->created_) runtime::guarded("onTransformParentChanged", cc, [cc] { cc->onTransformParentChanged(); });
    }
    // Comes last, so that a move between active and inactive parents enables or disables
    // components with links, scene and pose already in place.
    if (!pendingBuild_) ObjectAccess::refreshActivation(*this);
}

Ref<Object> Object::child(int i) const {
    if (i < 0 || i >= int(children_.size()))
        throw IndexError("child " + std::to_string(i) + " of '" + name + "', which has " +
                         std::to_string(children_.size()));
    return Ref<Object>(children_[size_t(i)]);
}

int Object::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots() : children_);
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : int(it - list.begin());
}

void Object::setSiblingIndex(int i) {
    auto& list = parent_ ? parent_->children_ : SceneAccess::roots(*scene_);
    // Removed before clamping, so i counts the other siblings: among four, 9 is clamped to 3 and
    // lands last.
    std::erase(list, this);
    i = std::clamp(i, 0, int(list.size()));
    list.insert(list.begin() + i, this);
}
void Object::setAsLastSibling() { setSiblingIndex(1 << 30); }
void Object::setAsFirstSibling() { setSiblingIndex(0); }

// An empty path gives this object itself. For "a/b" the first live child named a is entered and
// searched for b; if it has none the search fails, even when a second child named a has one.
Ref<Object> Object::findChild(std::string_view path) const {
    const Object* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (Object* c : cur->children_)
            if (c->name == part && !c->destroyPending_) {
                next = c;
                break;
            }
        if (!next) return {};
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return Ref<Object>(const_cast<Object*>(cur));
}

Ref<Object> Object::findDeep(std::string_view n) const {
    // Depth first: a match deep under the first child wins over a direct second child of that
    // name.
    for (Object* c : children_) {
        if (c->name == n && !c->destroyPending_) return Ref<Object>(c);
        if (auto r = c->findDeep(n)) return r;
    }
    return {};
}

void Object::collectComponentsInChildren(const std::type_info*, bool includeInactive, std::vector<Component*>& out,
                                         bool firstOnly, bool (*match)(Component*)) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_) {
        if (c->destroyPending_ || !match(c.get())) continue;
        out.push_back(c.get());
        if (firstOnly) return;
    }
    for (Object* ch : children_) {
        ch->collectComponentsInChildren(nullptr, includeInactive, out, firstOnly, match);
        if (firstOnly && !out.empty()) return;
    }
}

void Object::attachComponent(std::unique_ptr<Component> c, const std::function<void(Component&)>& init) {
    Component* raw = c.get();
    raw->object_ = this;
    components_.push_back(std::move(c));
    ++componentsVersion_;
    ++hierarchyVersion_;
    // The slot is the index in both lists, which grow together so that setEnableCalled can write
    // enabledSlots by it.
    raw->slot_ = uint32_t(world().components.size());
    world().components.push_back(raw);
    world().enabledSlots.push_back(0);
    // Runs before refreshComponent, so what init sets is there when onCreate is called.
    if (init) init(*raw);
    if (!pendingBuild_) ObjectAccess::refreshComponent(*raw);
}

void Object::dontDestroyOnLoad() {
    Object& r = root();
    if (r.scene_ == scenes::persistent()) return;
    if (r.scene_) std::erase(SceneAccess::roots(*r.scene_), &r);
    ObjectAccess::setSceneTree(r, scenes::persistent());
    SceneAccess::roots(*scenes::persistent()).push_back(&r);
}

void Object::destroy(const Ref<Object>& ref, float delay) {
    Object* o = ref.tryGet();
    if (!o || o->destroyPending_) return;
    // At time 10 a delay of 2.5 is due at 12.5; until then the object is not marked and searches
    // still find it.
    if (delay > 0) {
        world().delayedDestroys.push_back({ref, time::time() + delay});
        return;
    }
    ObjectAccess::markDestroy(*o);
}

void Object::destroy(Component* c) {
    if (!c || c->destroyPending_) return;
    c->destroyPending_ = true;
    ++c->object_->componentsVersion_;
    ++hierarchyVersion_;
    world().componentDestroys.push_back(Ref<Component>(c));
}

Ref<Object> Object::find(std::string_view n) {
    for (auto& o : world().objects)
        if (o && !o->destroyPending_ && o->name == n && o->activeInHierarchy()) return Ref<Object>(o.get());
    return {};
}

Ref<Object> Object::findWithTag(std::string_view t) {
    for (auto& o : world().objects)
        if (o && !o->destroyPending_ && o->tag == t && o->activeInHierarchy()) return Ref<Object>(o.get());
    return {};
}

std::vector<Ref<Object>> Object::findAllWithTag(std::string_view t) {
    std::vector<Ref<Object>> out;
    for (auto& o : world().objects)
        if (o && !o->destroyPending_ && o->tag == t && o->activeInHierarchy()) out.emplace_back(o.get());
    return out;
}

// ---------------------------------------------------------------- activation

void ObjectAccess::setSceneTree(Object& o, Scene* s) {
    o.scene_ = s;
    ++Object::hierarchyVersion_;
    for (Object* c : o.children_) setSceneTree(*c, s);
}

// Brings one component's calls in line with its state. created_ and enableCalled_ record what was
// announced, so a call with nothing changed does nothing. Each flag is set before its callback, so
// a callback that leads back here, through setEnabled for one, does not announce the same step
// twice.
void ObjectAccess::refreshComponent(Component& c) {
    Object& o = *c.object_;
    bool active = o.activeInHierarchy() && !c.destroyPending_;
    if (active && !c.created_) {
        c.created_ = true;
        runtime::guarded("onCreate", &c, [&c] { c.onCreate(); });
    }
    // enabled_ is read after onCreate, so a component that switches itself off there gets no
    // onEnable.
    bool shouldEnable = active && c.enabled_;
    if (shouldEnable && !c.enableCalled_) {
        setEnableCalled(c, true);
        if (!c.started_) world().startsPending = true;
        runtime::guarded("onEnable", &c, [&c] { c.onEnable(); });
    } else if (!shouldEnable && c.enableCalled_) {
        setEnableCalled(c, false);
        runtime::guarded("onDisable", &c, [&c] { c.onDisable(); });
    }
}

void ObjectAccess::refreshActivation(Object& o) {
    bool active = o.activeInHierarchy();
    bool was = o.wasActive_;
    o.wasActive_ = active;
    // Routines end before the components get onDisable. Disabling a single component does not pass
    // through here, so its routines go on.
    if (was && !active) routines::endForObjectTree(&o);
    // Components may add components or children while they run; walk by index.
    for (size_t i = 0; i < o.components_.size(); ++i) refreshComponent(*o.components_[i]);
    for (size_t i = 0; i < o.children_.size(); ++i) refreshActivation(*o.children_[i]);
}

void ObjectAccess::markDestroy(Object& o) {
    if (o.destroyPending_) return;
    o.destroyPending_ = true;
    world().objectDestroys.push_back(&o);
    for (Object* c : o.children_) markDestroy(*c);
}

// Two passes, so no onDestroy runs while a sibling component that was enabled still waits for its
// onDisable. A component whose onCreate never ran gets no onDestroy.
void ObjectAccess::finishDestroy(Object& o) {
    // Children first have been marked too; disable and destroy components, then free.
    for (auto& c : o.components_) {
        Component* cc = c.get();
        if (cc->enableCalled_) {
            setEnableCalled(*cc, false);
            runtime::guarded("onDisable", cc, [cc] { cc->onDisable(); });
        }
    }
    for (auto& c : o.components_) {
        Component* cc = c.get();
        if (cc->created_) runtime::guarded("onDestroy", cc, [cc] { cc->onDestroy(); });
    }
}

// ---------------------------------------------------------------- build scope

namespace {
int gBuildDepth = 0;
}

BuildScope::BuildScope() { ++gBuildDepth; }

BuildScope::~BuildScope() {
    if (--gBuildDepth > 0) return;
    auto& w = world();
    while (!w.buildQueue.empty()) {
        // Taken out first, since callbacks may open and close scopes of their own, which work off
        // the shared queue and must not meet this batch there.
        auto queue = std::move(w.buildQueue);
        w.buildQueue.clear();
        std::vector<Ref<Object>> refs;
        // The whole batch is cleared before the first activation: activeInHierarchy also looks at
        // pending parents, and a child still pending would be passed over as inactive.
        for (Object* o : queue) {
            o->pendingBuild_ = false;
            ++Object::hierarchyVersion_;
            refs.emplace_back(o);
        }
        // Roots of the batch first; refreshActivation walks each tree parents before children.
        std::unordered_set<Object*> inBatch(queue.begin(), queue.end());
        for (auto& r : refs) {
            Object* o = r.tryGet();
            if (!o) continue;
            // With A the parent of B, and C apart, A's walk covers B, so only A and C are started
            // from here.
            if (o->parentPtr() && inBatch.count(o->parentPtr())) continue;
            ObjectAccess::refreshActivation(*o);
        }
    }
}

bool BuildScope::open() { return gBuildDepth > 0; }

// ---------------------------------------------------------------- templates

namespace {
Ref<Object> newTemplate(std::string n, std::function<void(Object&)> builder, bool build) {
    Object* o;
    {
        // Declared before the BuildScope and so destroyed after it: the scope closes while
        // templates is still the build scene. Components built here get no onCreate, as that scene
        // is never active.
        ScopedBuildScene scope(scenes::templates());
        BuildScope b;
        o = &Object::create(n);
        if (build) builder(*o);
    }
    o->setBuilder(std::move(builder));
    return Ref<Object>(o);
}
}  // namespace

Ref<Object> makeTemplate(std::string n, std::function<void(Object&)> builder) {
    return newTemplate(std::move(n), std::move(builder), true);
}

Ref<Object> makeCopyOnlyTemplate(std::string n, std::function<void(Object&)> builder) {
    return newTemplate(std::move(n), std::move(builder), false);
}

namespace {
/// A copy of the template `original` under `parent`, made again by its builder; `pose`, when given, places it
/// before it is created and enabled.
Object& copyOf(const Ref<Object>& original, Object* parent, const std::pair<Vec3, Quat>* pose) {
    Object* src = original.get();
    if (!src->builder()) throw ContentError("'" + src->name + "' was not made from a template and cannot be copied");
    auto builder = src->builder();
    Object* o;
    {
        BuildScope b;
        // A parentless copy made while a template is being built goes to the active scene, or it
        // would never run. Under a parent, create takes the parent's scene instead.
        Scene* target = parent ? parent->scene() : (scenes::building() ? scenes::building() : scenes::active());
        ScopedBuildScene scope(target == scenes::templates() ? scenes::active() : target);
        o = &Object::create(src->name + "(Clone)", parent);
        builder(*o);
        o->setBuilder(builder);
        // A world pose, made local through the parent. It replaces what the builder gave the top
        // object; the children keep their local poses.
        if (pose) o->transform().setPose(pose->first, pose->second);
    }
    return *o;
}
}  // namespace

Object& instantiate(const Ref<Object>& original, Object* parent) { return copyOf(original, parent, nullptr); }

Object& instantiate(const Ref<Object>& original, Vec3 position, Quat rotation, Object* parent) {
    const std::pair<Vec3, Quat> pose{position, rotation};
    return copyOf(original, parent, &pose);
}

// ---------------------------------------------------------------- layers

namespace layers {
namespace {
std::vector<std::string>& names() {
    static std::vector<std::string> n{"Default"};
    return n;
}
}  // namespace
int named(std::string_view n) {
    auto& v = names();
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i] == n) return int(i);
    // Indices stay within 0 to 31; a name already known is returned above even when the list is
    // full.
    if (v.size() >= 32) throw ContentError("more than 32 layers");
    v.emplace_back(n);
    return int(v.size() - 1);
}
int find(std::string_view n) {
    auto& v = names();
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i] == n) return int(i);
    return -1;
}
std::string name(int layer) {
    auto& v = names();
    return layer >= 0 && layer < int(v.size()) ? v[size_t(layer)] : std::string();
}
}  // namespace layers

// ---------------------------------------------------------------- component

Component::~Component() { removeInvokes(nullptr); }

Transform& Component::transform() const { return object_->transform(); }
Ref<Object> Component::objectRef() const { return Ref<Object>(object_); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Before attachComponent has set object_, or during a build, only the flag changes, and the
    // later refresh reads it.
    if (object_ && !object_->pendingBuild_) ObjectAccess::refreshComponent(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyPending_ && object_ && object_->activeInHierarchy();
}

std::string Component::typeName() const {
    int status = 0;
    const char* mangled = typeid(*this).name();
    char* d = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string s = status == 0 && d ? d : mangled;
    std::free(d);
    if (s.rfind("hy::", 0) == 0) s = s.substr(4);
    return s;
}

RoutineId Component::start(Routine r) { return routines::adopt(this, std::move(r)); }
void Component::stopRoutine(RoutineId id) { routines::stop(id); }
void Component::addInvoke(Key k, std::function<void()> fn, float delay, float rate) {
    // A negative delay counts as 0. invoke passes a rate of -1 for a single call, invokeRepeating
    // its interval.
    world().invokes.push_back(
        Invoke{Ref<Component>(this), this, k, std::move(fn), time::time() + std::max(0.f, delay), rate, false});
}

void Component::removeInvokes(const Key* k) {
    // Entries are only flagged, so cancelling does not move the others in the list. The destructor
    // passes null to flag them all, since the stored functions hold a plain pointer to the
    // component.
    for (auto& inv : world().invokes)
        if (inv.owner == this && (!k || inv.key == *k)) inv.cancelled = true;
}

bool Component::hasInvoke(const Key& k) const {
    for (auto& inv : world().invokes)
        if (inv.owner == this && !inv.cancelled && inv.key == k) return true;
    return false;
}

}  // namespace hy
