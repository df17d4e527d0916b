/*
 * Carries the game from process start to its first real scene. onStart writes the per-run
 * preference flags, picks the language and readies the save file, in an order where later steps
 * read what earlier ones stored. ShowAppopenAd then leads to Continue, either after a fixed delay
 * when offline or through the WaitForAppopen routine, whose id in startWait_ keeps a second wait
 * from starting beside it. MenuLoad and LoadMenuAfterVideo both end in SelectScene, which starts
 * the scene load.
 */
#include "game/startup/SplashScript.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Device.h"
#include "engine/scene/Application.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Storage.h"
#include "game/character/Garbel_SaveData.h"
#include "game/levels/keepWhileTransitioning.h"
#include "game/menu/VehicleIds.h"
#include "game/menu/language/Translations.h"
#include "game/startup/CustomAnalytics.h"
#include "game/startup/StartupKeys.h"

using namespace hy;

std::string SplashScript::savePath() { return Garbel::Garbel_SaveData::filePath(); }

void SplashScript::onStart() {
    time::setTimeScale(1);
    instance = Ref<SplashScript>(this);
    CheckDeviceLanguage();
    // The game's own diagnostic lines are for developers; --verbose keeps them.
    log::setEnabled(false);
    start(Load());
    int memory = device::systemMemoryMB();
    // The limit itself counts as low: 1024 MB gives 1, 1025 MB gives 0. Both keys below get the
    // same value.
    int low = memory <= 1024 ? 1 : 0;
    vehicleIds::moveStoredKeysToThisOrder();
    prefs::setInt(StartupKeys::LowerDvc, low);
    // Has to be stored before prepareSaveFile runs, which reads it to decide whether its analytics
    // event is sent; MenuLoad reads it again later.
    prefs::setInt(StartupKeys::QuorRaDB, low);
    if (QRinit) QRinit->setEnabled(memory > 1024);
    prefs::setInt(StartupKeys::FirstModeSelected, 1);
    prefs::setInt(StartupKeys::FromSplash, 0);
    prefs::setInt(StartupKeys::FirstTimeCamera, 0);
    prefs::setInt(StartupKeys::FirstTimeOpenWorldMode, 0);
    prepareSaveFile();
    prefs::setInt(StartupKeys::OWMPRewardCounter, 2);
    prefs::setInt(StartupKeys::DragRaceMPRewardCounter, 2);
}

void SplashScript::CheckDeviceLanguage() {
    // A language the player picked (either key) wins over the device's; texts are shaped for the one kept.
    const bool picked =
        prefs::getInt(StartupKeys::AppLanguageSet) != 0 || prefs::getInt(StartupKeys::AppLanguageSetAgain) != 0;
    auto lang = device::language();
    using L = device::Language;
    // All three Chinese variants map to language 2. Any other device language goes to the stored
    // one, even when the player has picked nothing.
    if (!picked && (lang == L::Chinese || lang == L::ChineseSimplified || lang == L::ChineseTraditional))
        i18n::setLanguage(2);
    else
        i18n::useStoredLanguage();
}

void SplashScript::prepareSaveFile() {
    // Only a first start (the key still 0, as the character selection reads it) makes a new file.
    if (prefs::getInt(StartupKeys::FirstTimeCharacterSelection) != 0) return;
    std::string path = savePath();
    if (auto existing = storage::readFile(path)) {
        // A file that already holds characters is kept aside rather than wiped.
        auto parsed = Garbel::Garbel_SaveData::parse(*existing);
        // The parse result is tested first, so the character list is read only from a file that
        // parsed. An unreadable document is set aside too; one that parses with an empty list is
        // simply overwritten.
        if (!parsed || !parsed->SavedCharacters.empty()) {
            std::string aside = storage::setAside(path);
            log::warn("character save file set aside as {}", aside);
        }
        if (storage::writeFile(path, "{ \"SavedCharacters\": [] }") != storage::WriteResult::Ok)
            log::warn("the character save file cannot be written");
        // Returning here keeps the creation event below for starts that found no readable file.
        return;
    }
    if (storage::writeFile(path, Garbel::Garbel_SaveData::emptyDocument()) != storage::WriteResult::Ok) {
        log::warn("the character save file cannot be written");
        return;
    }
    // Reached only after a successful write, and low-memory devices (key 1) send nothing.
    if (prefs::getInt(StartupKeys::QuorRaDB) == 0)
        CustomAnalytics::eventMessage(StartupEvents::CharCustomizationJSonCreated);
}

// Ends after one frame and leaves the indicator on; StartSceneSequence, SelectScene or
// StopActivityIndicator turns it off.
Routine SplashScript::Load() {
    application::setActivityIndicator(true);
    co_await nextFrame();
}

void SplashScript::ContinueBtn() {
    if (AdscallerManager) AdscallerManager->setActive(true);
    StartSceneSequence();
}

void SplashScript::StartSceneSequence() {
    // This and the indicator are reset on every call, because they come before the guard; only the
    // intro is limited to one run.
    time::setTimeScale(1);
    application::setActivityIndicator(false);
    // A late second call must not replay the intro.
    if (sequenceStarted_) return;
    sequenceStarted_ = true;
    if (CompanyIcon) CompanyIcon->setActive(true);
}

void SplashScript::ShowAppopenAd() {
    if (!application::internetReachable()) {
        // Offline there is no routine to track, so startWait_ stays empty and Continue comes after
        // 2 s.
        invoke(&SplashScript::Continue, 2);
        return;
    }
    if (startWait_) return;
    startWait_ = start(WaitForAppopen());
}

// Takes 2 s, or 2 + 5 + 4 = 11 s when the FirstTimeAppOpen key holds 1. waitForAppopen stays true
// over that time and is cleared in Continue.
Routine SplashScript::WaitForAppopen() {
    waitForAppopen = true;
    co_await seconds(2);
    if (LoadingText) LoadingText->setActive(false);
    if (prefs::getInt(StartupKeys::FirstTimeAppOpen) == 1) {
        if (AdscallerManager && WaitingForAppOpenPanel) WaitingForAppOpenPanel->setActive(true);
        co_await seconds(5);
        co_await seconds(4);
    }
    Continue();
}

// Ends the wait, whether WaitForAppopen reaches it as its last step or another caller cuts the
// wait short. Emptying the id lets a later ShowAppopenAd start a new wait.
void SplashScript::Continue() {
    if (startWait_) {
        stopRoutine(startWait_);
        startWait_ = {};
    }
    if (ClicktoContinue) ClicktoContinue->setActive(true);
    if (WaitingForAppOpenPanel) WaitingForAppOpenPanel->setActive(false);
    if (LoadingText) LoadingText->setActive(false);
    waitForAppopen = false;
}

void SplashScript::MenuLoad() {
    if (prefs::getInt(StartupKeys::QuorRaDB) == 0) CustomAnalytics::eventMessage(StartupEvents::SplashSceneEnd);
    if (AdscallerManager) AdscallerManager->setActive(true);
    SelectScene();
}

void SplashScript::SelectScene() {
    // The game's loading screen covers the load and shows its progress; the scene loaded closes it.
    auto k = keepWhileTransitioning::instance;
    // The cover is chosen before the load begins; without a keepWhileTransitioning instance the
    // load still runs, but nothing tracks its progress.
    if (k) k->selectLoadingScreen();
    std::shared_ptr<SceneLoad> load;
    if (prefs::getInt(StartupKeys::FirstTimeCharacterSelection) != 0)
        load = scenes::loadAsync(StartupScenes::MainMenu, LoadMode::Single);
    else
        load = scenes::loadAsync(StartupScenes::characterSelection, LoadMode::Single);
    if (k) k->track(load, 0, 1);
    application::setActivityIndicator(false);
}

void SplashScript::LoadMenuAfterVideo() { SelectScene(); }

void SplashScript::selectLoadingScreen() {
    // An empty list leaves nothing to draw from, so no index is formed.
    if (loadingScreen.empty()) return;
    int r = random::range(0, loadingScreen.count());
    if (auto o = loadingScreen[size_t(r)]) o->setActive(true);
}

void SplashScript::StopActivityIndicator() {
    application::setActivityIndicator(false);
    time::setTimeScale(1);
}

void SplashScript::PrivacyPolicyClick() {
    // The page path brings its own slash, so siteAddress should end without one. With no address
    // set, the tap does nothing.
    if (!siteAddress.empty()) application::openUrl(siteAddress + "/Privacy.html");
}

void SplashScript::TermsofUseClick() {
    if (!siteAddress.empty()) application::openUrl(siteAddress + "/TermsAndUse.html");
}

// Stops a running wait, so that it cannot go on to call Continue after this component is disabled.
void SplashScript::onDisable() {
    if (startWait_) {
        stopRoutine(startWait_);
        startWait_ = {};
    }
}
