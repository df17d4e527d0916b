// The garbage-truck mode's scene: its level switcher and levels, loaded on top of the gameplay scene.
#include "content/levels/GarbageLevels.h"
#include "content/scenes/Scenes.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

namespace hy::content::scenes {

namespace {
void build(SceneBuild&) {
    Object& root = Object::create("GarbageTruck");
    levels::buildGarbageTruckMode(root);
}
}  // namespace

void registerGarbageTruck() { hy::scenes::add("GarbageTruck", index::GarbageTruck, build); }

}  // namespace hy::content::scenes
