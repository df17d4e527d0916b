#pragma once
#include "engine/scene/Component.h"

namespace hy {

/// Where the player hears from, usually on the active camera. Of several enabled listeners the one enabled
/// last hears; with none, the world is heard from the origin looking along +z.
class AudioListener : public Component {
public:
    /// The master volume of all sound, in [0, 1] (the same as audio::masterVolume).
    static float volume();
    static void setVolume(float v);
    /// Pauses every source (the same as audio::setPaused).
    static bool pause();
    static void setPause(bool paused);
    /// The listener that hears now, if any.
    static Ref<AudioListener> current();

    void onEnable() override;
    void onDisable() override;
};

}  // namespace hy
