// Scene switches that scale the scenery to the device: far planes by the draw-distance level, detail by
// the graphics level, per-layer cull distances, and a tester's slider.
#include "game/levels/devicetier/DeviceTierSwitches.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/levels/GameManager.h"
#include "game/levels/Keys.h"
#include "game/levels/Show.h"
#include "kits/traffic/TrafficSystem.h"

using namespace hy;

void cameraFar::onEnable() {
    cameraComponent = object().get<Camera>();
    if (!cameraComponent) return;
    switch (prefs::getInt(PrefKeys::DD)) {
        case 1:
            cameraComponent->farClipPlane = 150;
            break;
        case 2:
        case 3:
            cameraComponent->farClipPlane = 200;
            break;
        case 4:
            cameraComponent->farClipPlane = 280;
            break;
        // Any other level leaves the camera's far plane as it was.
        default:
            break;
    }
}

namespace {
Ref<Camera> cameraOf(const Ref<Object>& o) { return o ? o->get<Camera>() : Ref<Camera>(); }
Ref<traffic::TrafficSystem> trafficOf(GameManager* gm) {
    if (!gm || !gm->trafficComponent) return {};
    return gm->trafficComponent->object().get<traffic::TrafficSystem>();
}
}  // namespace

void CameraFarClipControl::onStart() {
    auto gm = GameManager::instance;
    // Rebuilt from the manager, so cameras listed beforehand are dropped. Entries may be empty
    // refs, which is why users of the list test each one.
    mainCamera.clear();
    if (gm) {
        mainCamera.add(gm->cameraComponent);
        mainCamera.add(cameraOf(gm->transitionCamera));
        mainCamera.add(cameraOf(gm->charCamera));
    }
    if (CameraFar) {
        // The last entry is the on-foot camera; its far plane seeds the slider. If it is missing,
        // initialFarClip keeps its present value.
        if (!mainCamera.empty() && mainCamera.back()) initialFarClip = mainCamera.back()->farClipPlane;
        if (farClipSlider) {
            farClipSlider->minValue = 0.1f;
            farClipSlider->maxValue = 2000;
            farClipSlider->setValue(initialFarClip, false);
        }
        UpdateFarClipText(initialFarClip);
    } else if (!Resolution && TrafficVehicles) {
        if (farClipSlider) {
            farClipSlider->minValue = 0;
            farClipSlider->maxValue = 40;
            if (auto t = trafficOf(gm.tryGet())) farClipSlider->setValue(float(t->vehicles().size()), false);
            UpdateFarClipText(farClipSlider->value());
        }
    }
    // Added last, so that setting the range and start value above does not call the handler.
    if (farClipSlider) farClipSlider->onValueChanged.add(this, &CameraFarClipControl::OnSliderValueChanged);
}

void CameraFarClipControl::OnSliderValueChanged(float value) {
    if (CameraFar) {
        for (auto& c : mainCamera)
            if (c) c->farClipPlane = value;
        UpdateFarClipText(value);
        return;
    }
    // CameraFar takes precedence, as in onStart. With Resolution set, a move of the slider changes
    // only the text.
    if (!Resolution) {
        // The fraction is cut off: 12.7 asks for a density of 12.
        if (TrafficVehicles) SetnewTrafficDensity(int(value));
    } else {
        UpdateFarClipText(value);
    }
}

void CameraFarClipControl::SetnewTrafficDensity(int value) {
    log::info("SetnewTrafficDensity");
    if (auto t = trafficOf(GameManager::instance.tryGet())) t->setDensity(value);
    if (farClipText) farClipText->text = std::to_string(value);
}

void CameraFarClipControl::UpdateFarClipText(float value) {
    if (farClipText) farClipText->text = fmt::format("{}", value);
}

void CameraFarClipControl::SetRenderScale(float) {}
void CameraFarClipControl::SetnewPedestrianDensity(int) {}

// The large list is applied second, so a layer named in both lists ends up with the large
// distance.
void LayerCullDistanceManager::onEnable() {
    for (auto& n : smallObjectsLayer) SetLayerCullDistance(n, smallObjectsCullDistance);
    for (auto& n : largeObjectsLayer) SetLayerCullDistance(n, largeObjectsCullDistance);
}

void LayerCullDistanceManager::SetLayerCullDistance(const std::string& layerName, float cullDistance) {
    int layer = layers::find(layerName);
    // An unknown name gives a negative index, which would become a huge one in the size_t cast
    // below.
    if (layer < 0) return;
    for (auto& c : Cameras) {
        if (!c) continue;
        // One entry is changed and the whole table assigned back, so the other layers keep their
        // distances.
        auto table = c->layerCullDistances;
        table[size_t(layer)] = cullDistance;
        c->layerCullDistances = table;
    }
}

void DvcTypeKit::onEnable() {
    // Level 3 shows the high version, level 2 the low one.
    const bool high = prefs::getInt(PrefKeys::GL) > 2;
    setShown(HighDvc, high);
    setShown(LowDvc, !high);
}

void FpsControl::onStart() {
    const int gl = prefs::getInt(PrefKeys::GL);
    // Level 1, for example, loses its trees but has its gates shown; level 0 loses both. Destroyed
    // objects do not come back if the level is raised later, since this runs once at start.
    if (gl <= 2)
        for (auto& t : Trees) Object::destroy(t);
    if (gl <= 0)
        for (auto& g : Gates) Object::destroy(g);
    else
        for (auto& g : Gates) setShown(g, true);
}

void FpsFlareControl::onStart() {
    // Sets the state both ways: from level 2 up, a flare that was disabled in the scene is
    // switched on.
    const bool on = prefs::getInt(PrefKeys::GL) > 1;
    for (auto& f : Flares)
        if (f) f->setEnabled(on);
}
