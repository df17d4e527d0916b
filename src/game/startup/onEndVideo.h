#pragma once
#include "engine/scene/Component.h"

class SplashScript;
namespace hy {
class VideoPlayer;
}

/// One intro clip: when it ends, the next clip's object goes on and this one's off. The last clip does
/// not chain on. A clip that fails counts as ended, so the start-up never waits on it.
class onEndVideo : public hy::Component {
public:
    hy::Ref<::SplashScript> SplashScript;
    hy::Ref<hy::VideoPlayer> video;
    hy::Ref<hy::Object> nextVideo;
    bool isLastVideo = false;

    void PlayNext(hy::VideoPlayer* player);
    void onStart() override;

private:
    bool chained_ = false;
};
