#pragma once
#include "engine/scene/Component.h"

class SplashScript;

/// The first scene's consent step: asks the consent service, shows its form when consent is required,
/// and then lets the start-up continue, always on the main thread. A service that does not answer
/// within `answerTimeout` seconds counts as an error, so the start-up never hangs.
class ConsentManager : public hy::Component {
public:
    hy::Ref<SplashScript> _SplashScript;
    hy::Ref<hy::Object> AppTracking;
    hy::Ref<hy::Object> ClickToContinueBtn;
    bool TestBool = false;
    /// Real seconds the consent service may take to answer before the start goes on without it.
    static inline float answerTimeout = 5;

    void ContinueBtnClicked();
    void OnConsentInfoUpdated(const std::string& error);
    void LoadConsentForm();
    void OnLoadConsentForm(const std::string& error);
    void OnShowForm(const std::string& error);

    void onEnable() override;

private:
    /// Notes the consent-information answer; false for a repeated one.
    bool answered();
    hy::Routine watchForSilence();
    uint64_t step_ = 0;
    bool gotAnswer_ = false;
    bool gotInfoAnswer_ = false;
};
