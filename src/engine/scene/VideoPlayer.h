#pragma once
#include <functional>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace hy {

/// Plays a short clip while its object is enabled and reports its end. The picture of a clip is drawn
/// by the scene (objects animated under the player); the player keeps its time, in real seconds.
class VideoPlayer : public Component {
public:
    /// Seconds the clip lasts.
    float length = 2;
    bool playOnAwake = true;
    bool isLooping = false;
    /// A clip that could not be prepared reports itself ended at once.
    bool failed = false;
    /// Raised when the clip reaches its end (or fails), with the player.
    Event<VideoPlayer*> loopPointReached;

    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    /// Seconds played.
    double time() const { return time_; }

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

private:
    bool playing_ = false;
    bool ended_ = false;
    double time_ = 0;
};

}  // namespace hy
