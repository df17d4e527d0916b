#include "game/startup/AdsCallerManager.h"

#include "engine/scene/Object.h"

void AdsCallerManager::onCreate() {
    // One manager for the whole run: a second copy removes itself.
    if (Instance && Instance.get() != this) {
        hy::Object::destroy(objectRef());
        return;
    }
    instance = Instance = hy::Ref<AdsCallerManager>(this);
    object().dontDestroyOnLoad();
}

void AdsCallerManager::ShowRewardedAd(int reward) {
    rewardindentifier = reward;
    if (VideoNotAvailblePanel) VideoNotAvailblePanel->setActive(true);
}

void AdsCallerManager::NoNetAvailable() {
    if (VideoNotAvailblePanel) VideoNotAvailblePanel->setActive(true);
}
