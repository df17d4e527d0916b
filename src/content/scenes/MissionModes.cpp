// The five mission modes' scenes: each its mode's level switcher and levels (the oil tanker's also its
// finish cut-scene), under a root of the scene's name, loaded on top of the gameplay scene.
#include "content/levels/CargoLevels.h"
#include "content/levels/GarbageLevels.h"
#include "content/levels/TankerLevels.h"
#include "content/levels/TowLevels.h"
#include "content/levels/TransporterLevels.h"
#include "content/scenes/Scenes.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

namespace hy::content::scenes {

void registerMissionModes() {
    struct Mode {
        const char* name;
        int buildIndex;
        void (*build)(Object& root);
    };
    static constexpr Mode modes[] = {
        {"CargoDelivery", index::CargoDelivery, levels::buildCargoDelivery},
        {"OilTankerMode", index::OilTankerMode, levels::buildOilTankerMode},
        {"CarTransporter", index::CarTransporter, levels::buildCarTransporterMode},
        {"TowTruck", index::TowTruck, levels::buildTowTruckMode},
        {"GarbageTruck", index::GarbageTruck, levels::buildGarbageTruckMode},
    };
    for (const Mode& m : modes)
        hy::scenes::add(m.name, m.buildIndex, [m](SceneBuild&) { m.build(Object::create(m.name)); });
}

}  // namespace hy::content::scenes
