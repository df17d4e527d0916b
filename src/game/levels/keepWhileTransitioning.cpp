/*
 * Runs the loading cover that survives scene changes. selectLoadingScreen puts up a random picture
 * and hint and drops the old progress sources, track adds new ones, and progress reports the
 * furthest of them. TapToContinueFunction starts the closing routine, which sets closing_ and so
 * pins the progress at 1, then fades the picture out and the audio in. The selected picture is
 * shared state: changeLoadingScreen may replace it before the fade picks it up.
 */
#include "game/levels/keepWhileTransitioning.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "game/dragrace/DragRaceManager.h"
#include "game/levels/EngineLinks.h"
#include "game/levels/GameManager.h"
#include "game/levels/Keys.h"
#include "game/levels/Show.h"
#include "game/menu/MenuManager.h"
#include "kits/tween/Tween.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace hy;

namespace {
Ref<Image> firstImage(const Ref<Object>& picture) {
    return picture ? picture->getInChildren<Image>(true) : Ref<Image>();
}
void setAlpha(const Ref<Image>& img, float a) {
    if (img) img->color.a = a;
}
}  // namespace

void keepWhileTransitioning::onCreate() {
    // The first copy claims the instance and outlives scene loads; a later one destroys itself and
    // leaves the instance as it is.
    if (!instance) {
        instance = this;
        object().dontDestroyOnLoad();
    } else if (instance != this) {
        Object::destroy(objectRef());
    }
    setShown(OtherObjects, false);
}

void keepWhileTransitioning::selectLoadingScreen() {
    tracked_.clear();
    closing_ = false;
    if (!loadingScreen.empty()) {
        selectedLoadingScreenNo = random::range(0, loadingScreen.count());
        selectedLoadingScreen = loadingScreen[size_t(selectedLoadingScreenNo)];
        // changeLoadingScreen hides previousLoadingScreen, so it has to start as the picture now
        // showing.
        previousLoadingScreen = selectedLoadingScreen;
    }
    if (!hint.empty()) selectedHint = hint[size_t(random::range(0, hint.count()))];
    setShown(selectedLoadingScreen, true);
    Scene* active = scenes::active();
    const std::string scene = active ? active->name : "";
    if (scene != SceneNames::MainMenu && scene != SceneNames::DragRaceLevelSelection) {
        log::info("Changing Volume from 1 to 0");
        SetAudioListenerVolume(0.5f, 1, 0);
    }
    setShown(OtherObjects, true);
    setShown(selectedHint, true);
    setShown(TapToContinue, false);
}

void keepWhileTransitioning::TapToContinueFunction() {
    start(DestroyAfter5sec(1));
    if (GameManager::instance) GameManager::instance->activateLevelCutsceneifAny();
    if ((MenuManager::DragRaceCareer || MenuManager::DragRaceQuickMatch) && DragRaceManager::instance &&
        DragRaceManager::instance->SinglePlayerMode)
        start(DragRaceManager::instance->StartRaceInit());
}

Routine keepWhileTransitioning::DestroyAfter5sec(int seconds) {
    // Set before the wait, so progress reads full while the cover still stands.
    closing_ = true;
    setShown(TapToContinue, false);
    co_await hy::seconds(float(seconds));
    setShown(OtherObjects, false);
    setShown(selectedHint, false);
    for (auto& h : hint) setShown(h, false);
    Ref<Image> img = firstImage(selectedLoadingScreen);
    if (img) {
        setAlpha(img, 1);
        tween::alpha(img->objectRef(), 0, 0.5f);
    }
    log::info("Changing Volume from 0 to 1");
    SetAudioListenerVolume(0.5f, 0, 1);
    co_await hy::seconds(0.5f);
    setShown(selectedLoadingScreen, false);
    // The tween is cancelled before the alpha goes back to 1, or a late step could overwrite it;
    // without the reset the picture would come up transparent next time.
    if (img) tween::cancel(img->objectRef());
    setAlpha(img, 1);
    for (auto& p : loadingScreen) setShown(p, false);
}

void keepWhileTransitioning::SetAudioListenerVolume(float duration, int startVolume, int endVolume) {
    Ref<keepWhileTransitioning> self = this;
    tween::value(
        float(startVolume), float(endVolume), duration,
        [self](float v) {
            if (self) self->setVolume(v);
        },
        objectRef())
        .setEase(tween::Ease::InOutSine);
}

void keepWhileTransitioning::setVolume(float volume) { links::setMasterVolume(volume); }

void keepWhileTransitioning::changeLoadingScreen() {
    if (loadingScreen.empty()) return;
    int pick = 0;
    // Searches from the end for a picture other than the current one: with three pictures, 2 gives
    // 1, and 0 or 1 gives 2, so repeated calls swap between the last two.
    for (int i = loadingScreen.count() - 1; i >= 0; --i)
        if (loadingScreen[size_t(i)] != selectedLoadingScreen) {
            pick = i;
            break;
        }
    Ref<Object> next = loadingScreen[size_t(pick)];
    selectedLoadingScreen = next;
    setShown(next, true);
    setShown(previousLoadingScreen, false);
    previousLoadingScreen = next;
}

void keepWhileTransitioning::track(std::function<float()> done, float from, float to) {
    if (done) tracked_.push_back({std::move(done), from, to});
}

void keepWhileTransitioning::track(std::shared_ptr<SceneLoad> load, float from, float to) {
    // The lambda shares ownership of the load and keeps it alive until tracked_ is cleared; a
    // finished load counts as 1 whatever its progress reads.
    if (load) track([load] { return load->isDone() ? 1.f : load->progress(); }, from, to);
}

float keepWhileTransitioning::progress() const {
    if (closing_) return 1;
    float p = 0;
    // A source at 0.5 over the span 0.2 to 0.8 stands at 0.2 + 0.6 * 0.5 = 0.5. The maximum is
    // taken, not the sum, so spans may overlap; with nothing tracked the result is 0.
    for (const Tracked& t : tracked_) p = std::max(p, t.from + (t.to - t.from) * std::clamp(t.done(), 0.f, 1.f));
    return std::clamp(p, 0.f, 1.f);
}

void keepWhileTransitioning::LogMemory() {
    // Total: everything the allocator holds from the system; managed: what is in use on its heap.
    long total = 0, managed = 0;
#if defined(__GLIBC__)
    struct mallinfo2 mi = mallinfo2();
    total = long((mi.arena + mi.hblkhd) / 1048576);
    managed = long(mi.uordblks / 1048576);
#endif
    log::info("Total Memory: {0} MB", total);
    log::info("Managed Memory: {0} MB", managed);
}
