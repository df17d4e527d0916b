// The city that every mode is played in: the districts, the sun and the sky, the traffic and the map.
#include <algorithm>
#include <future>
#include <memory>
#include <utility>

#include "content/scenes/Scenes.h"
#include "content/screens/MapViews.h"
#include "content/sounds/Sounds.h"
#include "content/world/District.h"
#include "content/world/MapPicture.h"
#include "content/world/Scenery.h"
#include "content/world/Stations.h"
#include "content/world/Traffic.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/levels/GameManager.h"
#include "game/openworld/EnvironmentManager.h"

namespace hy::content::scenes {

namespace {

/// What the city's build carries from one piece to the next.
struct Build {
    world::District town = world::city();
    std::shared_ptr<world::DistrictMeshes> meshes;  // worked out ahead, until the district's build takes them
    std::unique_ptr<world::DistrictBuild> district;
    Ref<Object> root;
    Object* scenery = nullptr;
    // The map picture for a gameplay scene's HUD, painted on another thread while the pieces are built, from
    // when the district's areas are laid: until then their builders hold the most memory of the load, and the
    // picture would add to it while it waits to be drawn.
    std::future<std::shared_ptr<Texture>> picture;
    bool wantPicture = false;
    // The town's ambience, which starts with the scenery, made on another thread meanwhile.
    std::future<void> ambience = sounds::prepare(sounds::names::AmbienceCity);
    // The traffic's lanes, lights and signal poles, worked out ahead on another thread.
    std::future<TrafficPlan> traffic;

    void startPicture() {
        picture = std::async(std::launch::async, [this] { return world::drawMapPicture(town, mapViewFrame(town)); });
    }
};

/// The next city's build, its meshes and map picture being worked out.
std::shared_ptr<Build>& prepared() {
    static std::shared_ptr<Build> b;
    return b;
}

void build(SceneBuild& sb) {
    Object& root = Object::create("City");
    Object& sunObj = Object::create("Sun", &root);
    sunObj.transform().setRotation(euler(48, 150, 0));
    auto& sun = sunObj.add<Light>();
    sun.shadows = LightShadows::Soft;
    sun.intensity = 1.05f;
    sun.color = Color::hex(0xfff1dc);

    // The rest in pieces: loading over frames runs one a frame, so that the loading screen keeps moving.
    auto b = std::exchange(prepared(), nullptr);
    if (!b) b = std::make_shared<Build>();
    b->root = root.ref();
    b->district = std::make_unique<world::DistrictBuild>(b->town, &root, std::move(b->meshes));
    if (auto hub = GameManager::instance; hub && hub->MainCanvas) b->wantPicture = true;
    // A scene unloaded before it is all there takes its root with it: the pieces left do nothing. The district's
    // pieces go a few to a step: the wait for its laying with the first areas' objects, then the other areas'
    // a few at a time, then the land and woods. The scenery, traffic, stations and map views hook into the
    // gameplay hub as they are made: they come as the town appears.
    auto districtPieces = [b](int count) {
        if (!b->root) return;
        for (int i = 0; i < count && !b->district->done(); ++i) {
            b->district->next();
            if (b->wantPicture && !b->picture.valid() && b->district->laid()) b->startPicture();
        }
    };
    constexpr int kFirstAreaPieces = 2, kAreaPiecesAStep = 4;
    const int areaPieces = b->district->pieces() - b->district->layingPieces() - 1;
    sb.step([districtPieces, n = b->district->layingPieces() + std::min(kFirstAreaPieces, areaPieces)] {
        districtPieces(n);
    });
    for (int done = kFirstAreaPieces; done < areaPieces; done += kAreaPiecesAStep)
        sb.step([districtPieces, n = std::min(kAreaPiecesAStep, areaPieces - done)] { districtPieces(n); });
    sb.step([districtPieces] { districtPieces(1); });
    sb.onAppear([b, sun = Ref<Light>(sun)] {
        if (!b->root) return;
        auto& rs = renderSettings();
        rs = RenderSettings{};
        rs.sun = sun;
        if (auto hub = GameManager::instance) hub->directionalLight = sun->object().ref();
        b->scenery = &world::buildScenery(b->town, *b->root, b->district->root());
        if (auto env = b->scenery->get<EnvironmentManager>()) env->ActivateBuidings(env->activebyDefault);
        if (b->traffic.valid())
            buildTraffic(*b->root, b->town, b->traffic.get());
        else
            buildTraffic(*b->root, b->town);
        world::buildStations(b->town, *b->root);
        // The map views belong to a gameplay scene's HUD.
        if (auto hub = GameManager::instance)
            if (hub->MainCanvas)
                buildMapViews(*hub, *hub->MainCanvas, *b->root, b->town,
                              b->picture.valid() ? b->picture.get() : nullptr);
        b->district.reset();
    });
}

}  // namespace

void prepareCity() {
    if (prepared()) return;  // being worked out since the gameplay scene was built
    auto b = std::make_shared<Build>();
    b->meshes = world::prepareDistrict(b->town);
    b->traffic = std::async(std::launch::async,
                            [town = &b->town, packed = graphics::drawing()] { return planTraffic(*town, packed); });
    prepared() = std::move(b);
}

void registerCity() {
    hy::scenes::add("City", index::City, build);
    GameManager::cityAhead = prepareCity;
}

}  // namespace hy::content::scenes
