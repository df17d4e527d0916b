// The tow-truck mode's scene: its level switcher and levels, loaded on top of the gameplay scene.
#include "content/levels/TowLevels.h"
#include "content/scenes/Scenes.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

namespace hy::content::scenes {

namespace {
void build(SceneBuild&) {
    Object& root = Object::create("TowTruck");
    levels::buildTowTruckMode(root);
}
}  // namespace

void registerTowTruck() { hy::scenes::add("TowTruck", index::TowTruck, build); }

}  // namespace hy::content::scenes
