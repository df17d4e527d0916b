/*
 * Forwards calls to animators, audio and traffic once the needed component is found, so callers
 * need no checks of their own. Traffic density is passed as a plain Component and recognized by a
 * dynamic cast, which keeps the traffic type out of the header.
 */
#include "game/levels/EngineLinks.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Object.h"
#include "kits/traffic/TrafficSystem.h"

using namespace hy;

namespace links {

void animBool(Object& o, std::string_view name, bool value) {
    if (auto a = o.get<Animator>()) a->setBool(std::string(name), value);
}
void animPlay(Object& o, std::string_view state) {
    if (auto a = o.get<Animator>()) a->play(std::string(state));
}
void animEnable(Object& o, bool on) {
    if (auto a = o.get<Animator>()) a->setEnabled(on);
}
// Without a source animator nothing changes. Otherwise the avatar is copied before the source
// animator is destroyed, and that animator goes even if the receiving object has none.
void animTakeAvatar(Object& to, Object& from) {
    auto src = from.get<Animator>();
    if (!src) return;
    if (auto dst = to.get<Animator>()) dst->avatar = src->avatar;
    Object::destroy(src.get());
}

void setMasterVolume(float v) { AudioListener::setVolume(v); }
float masterVolume() { return AudioListener::volume(); }
void pauseListener(bool paused) { AudioListener::setPause(paused); }
void ensureListener(Object& o) {
    if (!o.has<AudioListener>()) o.add<AudioListener>();
}
void playSource(const Ref<AudioSource>& s) {
    if (s) s->play();
}
void stopSource(const Ref<AudioSource>& s) {
    if (s) s->stop();
}

// The traffic kit's system is the density component; any other component carries no traffic.
void trafficCount(const Ref<Component>& density, int cars) {
    // The cast gives null for an empty reference as well as for another component type, so both
    // are ignored.
    if (auto* t = dynamic_cast<traffic::TrafficSystem*>(density.tryGet())) t->setDensity(cars);
}
void trafficDistances(const Ref<Component>& density, float add, float remove) {
    if (auto* t = dynamic_cast<traffic::TrafficSystem*>(density.tryGet())) t->setDistances(add, remove);
}
void trafficClear(Vec3 point, float radius) {
    // Needs no density reference: the area is cleared in every traffic system the search finds.
    for (auto& t : Object::findAllOfType<traffic::TrafficSystem>()) t->clearArea(point, radius);
}

}  // namespace links
