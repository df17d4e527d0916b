#pragma once
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Object.h"

namespace hy::sounds {

/// Adds a 3D audio source for a named sound to an object: looping when the sound is a loop, silent until
/// played unless `playOnAwake`. A vehicle's engine sound takes the source on its object as its voice, so
/// `addSource(truck, names::TruckEngineLoop, 1, true)` gives a truck its engine.
AudioSource& addSource(Object& on, std::string_view name, float volume = 1, bool playOnAwake = false,
                       float minDistance = 4, float maxDistance = 120);

}  // namespace hy::sounds
