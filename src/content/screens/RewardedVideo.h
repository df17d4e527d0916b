#pragma once
#include <functional>

#include "engine/scene/Component.h"

namespace hy {
class Text;
class Image;
}  // namespace hy

namespace hy::content {

/// The built-in rewarded video: a short clip drawn by the game (a truck driving through the evening town),
/// with a countdown to the reward and a close button. Closing it before the end pays nothing. It runs on
/// real time, so it plays while the game is paused.
class RewardedVideoScreen : public Component {
public:
    Ref<Text> countdown;
    Ref<Image> progress;
    Ref<Object> truck;
    Ref<Object> closeButton;
    Ref<Object> rewardEarned;

    /// Shows the clip for `seconds`; `done(true)` at its end, `done(false)` when closed early.
    void play(float seconds, std::function<void(bool)> done);
    /// The close button.
    void Close();
    void onUpdate() override;

private:
    void finish(bool watched);
    float length_ = 5;
    double elapsed_ = 0;
    bool playing_ = false;
    std::function<void(bool)> done_;
};

/// Builds the ad manager's full-screen canvas, kept for the whole run, with the video (drawn over
/// `clipPicture`) and the video-not-available panel, and lets the built-in rewarded source draw its video
/// there. Returns the canvas; the panel is its child "VideoNotAvailable".
Object& makeAdsCanvas(Object& clipPicture);

}  // namespace hy::content
