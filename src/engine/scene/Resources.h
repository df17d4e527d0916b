#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/Ref.h"

namespace hy {
class Object;
}

/// The game's own resources by path: templates, textures and other shared assets that content
/// registers at start. Only registered paths resolve, so a path read from a file can name nothing else.
namespace hy::resources {

/// Registers a template that `make` makes when it is first loaded (and again if it has been destroyed), so
/// that one that is never asked for costs nothing.
void addLazyTemplate(std::string path, std::function<Ref<Object>()> make);
/// The template registered under `path` (names match exactly), or empty.
Ref<Object> loadTemplate(std::string_view path);

namespace detail {
void addAsset(std::type_index type, std::string path, std::shared_ptr<void> asset);
void addLazyAsset(std::type_index type, std::string path, std::function<std::shared_ptr<void>()> make);
std::shared_ptr<void> loadAsset(std::type_index type, std::string_view path);
}  // namespace detail

/// Registers a shared asset (a texture, a material, a clip) under a path.
template <class T>
void add(std::string path, std::shared_ptr<T> asset) {
    detail::addAsset(typeid(T), std::move(path), std::static_pointer_cast<void>(std::move(asset)));
}
/// Registers a shared asset that `make` makes when it is first loaded.
template <class T>
void addLazy(std::string path, std::function<std::shared_ptr<T>()> make) {
    detail::addLazyAsset(typeid(T), std::move(path),
                         [make = std::move(make)] { return std::static_pointer_cast<void>(make()); });
}
/// The asset of that type registered under `path`, or null.
template <class T>
std::shared_ptr<T> load(std::string_view path) {
    return std::static_pointer_cast<T>(detail::loadAsset(typeid(T), path));
}

/// Forgets everything (tests).
void clear();

}  // namespace hy::resources
