// The city that every mode is played in: the districts, the sun and the sky, the traffic and the map.
#include "content/scenes/Scenes.h"
#include "content/screens/MapViews.h"
#include "content/world/District.h"
#include "content/world/Scenery.h"
#include "content/world/Stations.h"
#include "content/world/Traffic.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/levels/GameManager.h"
#include "game/openworld/EnvironmentManager.h"

namespace hy::content::scenes {

namespace {

void build(SceneBuild& sb) {
    (void)sb;
    auto& rs = renderSettings();
    rs = RenderSettings{};

    Object& root = Object::create("City");
    Object& sunObj = Object::create("Sun", &root);
    sunObj.transform().setRotation(euler(48, 150, 0));
    auto& sun = sunObj.add<Light>();
    sun.shadows = LightShadows::Soft;
    sun.intensity = 1.05f;
    sun.color = Color::hex(0xfff1dc);
    rs.sun = Ref<Light>(sun);
    if (auto hub = GameManager::instance) hub->directionalLight = sunObj.ref();

    const world::District town = world::city();
    Object& district = world::buildDistrict(town, &root);
    Object& scenery = world::buildScenery(town, root, district);
    if (auto env = scenery.get<EnvironmentManager>()) env->ActivateBuidings(env->activebyDefault);
    buildTraffic(root, town);
    world::buildStations(town, root);
    // The map views belong to a gameplay scene's HUD.
    if (auto hub = GameManager::instance)
        if (hub->MainCanvas) buildMapViews(*hub, *hub->MainCanvas, root, town);
}

}  // namespace

void registerCity() { hy::scenes::add("City", index::City, build); }

}  // namespace hy::content::scenes
