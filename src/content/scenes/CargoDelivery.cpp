// The cargo-delivery mode's scene: its level switcher and levels, loaded on top of the gameplay scene.
#include "content/levels/CargoLevels.h"
#include "content/scenes/Scenes.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

namespace hy::content::scenes {

namespace {
void build(SceneBuild&) {
    Object& root = Object::create("CargoDelivery");
    levels::buildCargoDelivery(root);
}
}  // namespace

void registerCargoDelivery() { hy::scenes::add("CargoDelivery", index::CargoDelivery, build); }

}  // namespace hy::content::scenes
