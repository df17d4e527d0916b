// Small components that feed the navigator and the on-screen guidance from level and job scenes.
#include <algorithm>

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"
#include "game/levels/GameManager.h"
#include "game/levels/Keys.h"
#include "game/levels/Show.h"
#include "game/levels/crane/LineRendererArrow.h"
#include "game/navigation/DestinationMarker.h"
#include "game/navigation/DirectionArrows.h"
#include "game/navigation/Navigator.h"
#include "game/navigation/RegisterArrow.h"
#include "game/navigation/RemoveMinimap.h"
#include "game/navigation/TargetSet.h"
#include "game/navigation/TrackPlayer.h"
#include "game/navigation/navPosTrigger.h"
#include "game/navigation/removeNavigation.h"
#include "game/openworld/OpenWorldMissionsSelector.h"

using namespace hy;

void navPosTrigger::onTriggerEnter(Collider& other) {
    if (!other.object().hasTag(Tags::Player)) return;
    if (auto gm = GameManager::instance) gm->NextDestination();
}

float DestinationMarker::scaleAt(float d) const {
    // With the default values a distance of 5 gives t = 0.5 and a scale of 1.25, and from 10 on it
    // stays at 2. A maxDistance of 0 or less skips the division and gives maxScale.
    float t = maxDistance > 0 ? std::clamp(d / maxDistance, 0.f, 1.f) : 1.f;
    return minScale + (maxScale - minScale) * t;
}

void DestinationMarker::onStart() {
    if (auto gm = GameManager::instance) cameraTransform = gm->truckCamera;
}

void DestinationMarker::onLateUpdate() {
    // Without a camera the marker keeps its present scale and rotation.
    if (!cameraTransform) return;
    Vec3 cam = cameraTransform->transform().position();
    Vec3 at = transform().position();
    transform().setLocalScale(Vec3(scaleAt(glm::length(cam - at))));
    // A camera almost on the marker gives no usable direction, so the last rotation stays.
    if (glm::length(cam - at) > 1e-4f) transform().lookAt(cam);
}

void DirectionArrows::onEnable() {
    if (auto gm = GameManager::instance) gm->directionArrows = objectRef();
}

void RegisterArrow::onEnable() {
    auto gm = GameManager::instance;
    if (!gm) return;
    // A level with more arrows than slots overflows; the extra arrows are not registered.
    if (gm->ArrowsCounter >= 0 && gm->ArrowsCounter < gm->StopArrows.count())
        gm->StopArrows[size_t(gm->ArrowsCounter)] = objectRef();
    // The counter also advances for an arrow that found no slot, so it can exceed the number of
    // stored arrows.
    gm->ArrowsCounter++;
}

void RegisterArrow::onDisable() {
    // One disabled arrow restarts the numbering: the next arrow enabled goes into slot 0, and
    // references already stored stay until overwritten.
    if (auto gm = GameManager::instance) gm->ArrowsCounter = 0;
}

void removeNavigation::onEnable() {
    if (!StopNavigation) return;
    if (delay) {
        start(stopLater());
    } else if (auto gm = GameManager::instance; gm && gm->navigator) {
        gm->navigator->StopNavigation();
    }
}

Routine removeNavigation::stopLater() {
    const float wait = float(DelayAfter);
    co_await seconds(wait);
    // The hub is looked up again after the wait, because it may have gone or changed in the
    // meantime.
    if (auto gm = GameManager::instance; gm && gm->navigator) gm->navigator->StopNavigation();
}

void RemoveMinimap::onEnable() { invoke(&RemoveMinimap::Delay, 0.5f); }

void RemoveMinimap::Delay() {
    if (auto gm = GameManager::instance) setShown(gm->Minimap, false);
}

void TrackPlayer::onStart() {
    setShown(Cube, false);
    if (auto s = OpenWorldMissionsSelector::instance) s->TrackingPlayerIcons.push_back(Icon);
}

void TargetSet::draw() {
    // Both the arrow and the target must be set; otherwise the call does nothing.
    if (rendererArrow && target) rendererArrow->startDrawing(target->transform());
}

void TargetSet::onEnable() { draw(); }

// An empty target is stored too, but draw then does nothing, so the arrow is not told to stop.
void TargetSet::ChangeTarget(Ref<Object> newTarget) {
    target = newTarget;
    draw();
}

void TargetSet::onUpdate() {
    if (input::keyDown(input::Key::D)) draw();
}
