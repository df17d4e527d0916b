#pragma once
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// The loading screen of the whole game: kept across scene loads, it covers scene changes with a
/// picture and a hint, fades the master audio out and back in, and closes when the new scene is
/// ready. It also carries the open-world job loading panel, a short black cut and the tap-to-continue
/// prompt. A second copy destroys itself.
class keepWhileTransitioning : public hy::Component {
public:
    static inline hy::Ref<keepWhileTransitioning> instance;

    hy::List<hy::Ref<hy::Object>> loadingScreen;
    hy::List<hy::Ref<hy::Object>> hint;
    hy::Ref<hy::Object> selectedLoadingScreen;
    hy::Ref<hy::Object> previousLoadingScreen;
    int selectedLoadingScreenNo = 0;
    hy::Ref<hy::Object> selectedHint;
    hy::Ref<hy::Object> OtherObjects;
    hy::Ref<hy::Object> OWLoadingPanel;
    hy::Ref<hy::Object> quickBlackScreen;
    hy::Ref<hy::Object> TapToContinue;

    /// Shows a random picture and hint before a scene change.
    void selectLoadingScreen();
    /// Closes the cover once the new scene is ready and starts what follows it.
    void TapToContinueFunction();
    /// The closing routine: waits `seconds`, then fades the picture out and the audio in over 0.5 s.
    hy::Routine DestroyAfter5sec(int seconds);
    /// Fades the master volume from `start` to `end` over `duration` seconds (ease in and out).
    void SetAudioListenerVolume(float duration, int start, int end);
    void setVolume(float volume);
    /// Switches to another picture while the cover is up.
    void changeLoadingScreen();
    void LogMemory();

    void onCreate() override;
};
