#pragma once
#include <memory>
#include <string>

#include "engine/core/Ref.h"

namespace hy {
class AudioClip;
class AudioSource;
}  // namespace hy

/// One named sound of a sound table (authored in scene data).
struct Sound {
    std::string name;
    std::shared_ptr<hy::AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    /// The source that plays it; made by the player, not authored.
    hy::Ref<hy::AudioSource> source;
};
