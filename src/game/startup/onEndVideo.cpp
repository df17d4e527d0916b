/*
 * Subscribes once to the end of a clip that has a successor, then switches the next clip's object
 * on before switching its own off.
 */
#include "game/startup/onEndVideo.h"

#include "engine/scene/Object.h"
#include "engine/scene/VideoPlayer.h"
#include "game/startup/SplashScript.h"

using namespace hy;

void onEndVideo::onStart() {
    SplashScript = ::SplashScript::instance;
    if (!isLastVideo && video && !chained_) {
        chained_ = true;
        video->loopPointReached.add(this, &onEndVideo::PlayNext);
    }
}

void onEndVideo::PlayNext(VideoPlayer*) {
    if (nextVideo) nextVideo->setActive(true);
    object().setActive(false);
}
