#pragma once
// The few engine facilities the level flow reaches through one place: animator parameters by name,
// audio sources and the listener, and the traffic package's density. Each acts on what the object
// carries and does nothing when it carries none.
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace hy {
class Object;
class AudioSource;
class Component;
}  // namespace hy

namespace links {

// Animators (the first animator on the object).
void animBool(hy::Object& o, std::string_view name, bool value);
void animPlay(hy::Object& o, std::string_view state);
void animEnable(hy::Object& o, bool on);
/// Gives `to`'s animator the avatar of `from`'s and removes `from`'s animator.
void animTakeAvatar(hy::Object& to, hy::Object& from);

// Audio.
void setMasterVolume(float v);
float masterVolume();
void pauseListener(bool paused);
/// Adds an audio listener to the object unless it has one.
void ensureListener(hy::Object& o);
void playSource(const hy::Ref<hy::AudioSource>& s);
void stopSource(const hy::Ref<hy::AudioSource>& s);

// Traffic.
void trafficCount(const hy::Ref<hy::Component>& density, int cars);
void trafficDistances(const hy::Ref<hy::Component>& density, float add, float remove);
void trafficClear(hy::Vec3 point, float radius);

}  // namespace links
