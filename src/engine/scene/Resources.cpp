/*
 * Keeps templates by path and assets by type and path in one store, where registering a key again
 * replaces its entry and loading runs the maker while the entry holds no result.
 */
#include "engine/scene/Resources.h"

#include <map>

#include "engine/scene/Object.h"

namespace hy::resources {
namespace {
struct Template {
    Ref<Object> made;
    std::function<Ref<Object>()> make;  ///< empty for one registered made
};
struct Asset {
    std::shared_ptr<void> made;
    std::function<std::shared_ptr<void>()> make;  ///< empty for one registered made
};
struct Store {
    // The transparent comparator lets `find` take a string_view without building a string.
    std::map<std::string, Template, std::less<>> templates;
    // The type in the key lets two types share a path and keeps the cast back from void in
    // `load<T>` valid.
    std::map<std::pair<std::type_index, std::string>, Asset> assets;
};
Store& store() {
    // Never deleted, so nothing held here is released during static destruction.
    static Store* s = new Store();
    return *s;
}
}  // namespace

void addLazyTemplate(std::string path, std::function<Ref<Object>()> make) {
    store().templates[std::move(path)] = Template{{}, std::move(make)};
}

Ref<Object> loadTemplate(std::string_view path) {
    auto& t = store().templates;
    auto it = t.find(path);
    if (it == t.end()) return {};
    Template& e = it->second;
    // Map references survive insertions, so `e` stays valid if the maker registers other paths.
    if (!e.made && e.make) e.made = e.make();
    return e.made;
}

namespace detail {
void addAsset(std::type_index type, std::string path, std::shared_ptr<void> asset) {
    store().assets[{type, std::move(path)}] = Asset{std::move(asset), {}};
}
void addLazyAsset(std::type_index type, std::string path, std::function<std::shared_ptr<void>()> make) {
    store().assets[{type, std::move(path)}] = Asset{{}, std::move(make)};
}
std::shared_ptr<void> loadAsset(std::type_index type, std::string_view path) {
    auto it = store().assets.find({type, std::string(path)});
    if (it == store().assets.end()) return nullptr;
    Asset& a = it->second;
    // An empty result isn't remembered as a failure: the next load runs the maker again.
    if (!a.made && a.make) a.made = a.make();
    return a.made;
}
}  // namespace detail

void clear() {
    // Makers go too, so paths must be registered again before they resolve.
    store().templates.clear();
    store().assets.clear();
}

}  // namespace hy::resources
