#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class SceneLoad;
}  // namespace hy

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
    /// Counts work behind the cover into its progress: what `done` reports (0 to 1) spans [from, to].
    void track(std::function<float()> done, float from, float to);
    /// A scene load counted the same way; finished, it stands at `to`.
    void track(std::shared_ptr<hy::SceneLoad> load, float from, float to);
    /// How far what the cover stands in front of has come, 0 to 1: the furthest of what was tracked since it
    /// was shown, and 1 once it closes. Its bar shows this.
    float progress() const;

    void onCreate() override;

private:
    struct Tracked {
        std::function<float()> done;
        float from = 0, to = 1;
    };
    std::vector<Tracked> tracked_;
    bool closing_ = false;
};
