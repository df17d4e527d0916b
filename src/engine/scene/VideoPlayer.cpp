/*
 * Counts a clip's seconds in onUpdate while it plays, and raises loopPointReached at its length or
 * on failure.
 */
#include "engine/scene/VideoPlayer.h"

#include "engine/scene/Time.h"

namespace hy {

void VideoPlayer::play() {
    playing_ = true;
    ended_ = false;
    time_ = 0;
}

void VideoPlayer::stop() { playing_ = false; }

void VideoPlayer::onEnable() {
    if (playOnAwake) play();
}

void VideoPlayer::onDisable() { playing_ = false; }

void VideoPlayer::onUpdate() {
    if (!playing_) return;
    time_ += time::unscaledDeltaTime();
    if (failed || time_ >= length) {
        if (isLooping && !failed) {
            time_ = 0;
        } else {
            playing_ = false;
        }
        if (!ended_ || isLooping) {
            // The state is settled before the handlers run, so one of them may call play() and
            // have it hold.
            ended_ = true;
            loopPointReached.invoke(this);
        }
    }
}

}  // namespace hy
