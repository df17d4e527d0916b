#pragma once
// Shared by the audio system's source files only.
#include <cstdint>

#include "engine/core/Math.h"

namespace hy {
class AudioSource;
}

namespace hy::audio::detail {

/// Opens the default output once, when nothing has chosen one.
void ensureInit();
/// True while a device's context is current.
bool deviceReady();
/// Changes whenever the device is reopened, so that clips know their buffers are gone.
uint64_t deviceGeneration();
void registerSource(AudioSource* s);
void unregisterSource(AudioSource* s);
/// The hearing position and rotation of the current listener.
Pose listenerPose();

}  // namespace hy::audio::detail
