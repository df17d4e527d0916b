// The oil-tanker mode's scene: its level switcher, levels and finish cut-scene, loaded on top of the
// gameplay scene.
#include "content/levels/TankerLevels.h"
#include "content/scenes/Scenes.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

namespace hy::content::scenes {

namespace {
void build(SceneBuild&) {
    Object& root = Object::create("OilTankerMode");
    levels::buildOilTankerMode(root);
}
}  // namespace

void registerOilTankerMode() { hy::scenes::add("OilTankerMode", index::OilTankerMode, build); }

}  // namespace hy::content::scenes
