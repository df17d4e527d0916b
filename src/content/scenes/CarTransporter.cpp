// The car-transporter mode's scene: its level switcher and levels, loaded on top of the gameplay scene.
#include "content/levels/TransporterLevels.h"
#include "content/scenes/Scenes.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

namespace hy::content::scenes {

namespace {
void build(SceneBuild&) {
    Object& root = Object::create("CarTransporter");
    levels::buildCarTransporterMode(root);
}
}  // namespace

void registerCarTransporter() { hy::scenes::add("CarTransporter", index::CarTransporter, build); }

}  // namespace hy::content::scenes
