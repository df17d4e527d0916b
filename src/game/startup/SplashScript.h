#pragma once
#include <string>
#include <vector>

#include "engine/core/List.h"
#include "engine/scene/Component.h"

class QuorraInitial;

/// The first scene's controller: fixes the per-run flags, prepares the character save file on a first
/// run, lets consent settle, plays the intro clips and, on the player's tap, loads the character
/// selection (until a character has been saved) or the main menu.
class SplashScript : public hy::Component {
public:
    hy::Ref<hy::Object> CompanyIcon;
    hy::Ref<hy::Object> GameIcon;
    hy::Ref<hy::Object> LoadingText;
    /// Enabled only on devices with more than 1024 MB.
    hy::Ref<hy::Component> QRinit;
    hy::List<hy::Ref<hy::Object>> loadingScreen;
    hy::Ref<hy::Object> ClicktoContinue;
    hy::Ref<hy::Object> WaitingForAppOpenPanel;
    hy::Ref<hy::Object> AdscallerManager;
    /// The maker's web site, for the privacy-policy and terms pages; a setting.
    std::string siteAddress;

    static inline hy::Ref<SplashScript> instance;
    bool waitForAppopen = false;

    void CheckDeviceLanguage();
    hy::Routine Load();
    void ContinueBtn();
    void StartSceneSequence();
    void ShowAppopenAd();
    void Continue();
    void MenuLoad();
    void SelectScene();
    void LoadMenuAfterVideo();
    void selectLoadingScreen();
    void StopActivityIndicator();
    void PrivacyPolicyClick();
    void TermsofUseClick();

    /// The character save file's path.
    static std::string savePath();

    void onStart() override;
    void onDisable() override;

private:
    hy::Routine WaitForAppopen();
    void prepareSaveFile();
    hy::RoutineId startWait_;
    bool sequenceStarted_ = false;
};
