#include "game/startup/ConsentManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "game/startup/SplashScript.h"
#include "services/Consent.h"

using namespace hy;
using services::consent;
using services::ConsentStatus;

namespace {
// Runs `fn` on the main thread while the manager still lives.
void onMain(ConsentManager* self, void (ConsentManager::*fn)()) {
    Ref<ConsentManager> r(self);
    mainThread::post([r, fn] {
        if (auto* m = r.tryGet()) (m->*fn)();
    });
}
}  // namespace

void ConsentManager::onEnable() {
    application::setActivityIndicator(false);
    services::ConsentRequest req;
    req.underAgeOfConsent = false;
    if (TestBool) {
        req.debugGeographyEea = true;
        req.testDeviceHashedId = "TEST-DEVICE-HASHED-ID";
    } else if (!application::internetReachable()) {
        ContinueBtnClicked();
        return;
    }
    gotAnswer_ = false;
    start(watchForSilence());
    Ref<ConsentManager> self(this);
    consent().requestInfoUpdate(req, [self](const std::string& error) {
        mainThread::post([self, error] {
            if (auto* m = self.tryGet()) {
                m->answered();
                m->OnConsentInfoUpdated(error);
            }
        });
    });
}

void ConsentManager::answered() { gotAnswer_ = true; }

Routine ConsentManager::watchForSilence() {
    co_await realSeconds(answerTimeout);
    if (!gotAnswer_) {
        log::warn("the consent service did not answer in {} s; going on", answerTimeout);
        gotAnswer_ = true;
        ContinueBtnClicked();
    }
}

void ConsentManager::ContinueBtnClicked() {
    if (AppTracking) AppTracking->setActive(true);
    if (_SplashScript) _SplashScript->ContinueBtn();
    if (ClickToContinueBtn) ClickToContinueBtn->setActive(false);
}

void ConsentManager::OnConsentInfoUpdated(const std::string& error) {
    if (!error.empty()) {
        log::warn("consent information: {}", error);
        ContinueBtnClicked();
        return;
    }
    if (consent().isFormAvailable()) {
        LoadConsentForm();
    } else {
        ContinueBtnClicked();
        application::setActivityIndicator(false);
    }
    Ref<ConsentManager> self(this);
    consent().loadAndShowIfRequired([self](const std::string& err) {
        mainThread::post([self, err] {
            auto* m = self.tryGet();
            if (!m) return;
            if (!err.empty()) {
                log::warn("consent form: {}", err);
                m->ContinueBtnClicked();
            } else if (consent().canRequestAds()) {
                application::setActivityIndicator(false);
                m->ContinueBtnClicked();
            }
        });
    });
}

void ConsentManager::LoadConsentForm() {
    Ref<ConsentManager> self(this);
    consent().loadForm([self](const std::string& error) {
        mainThread::post([self, error] {
            if (auto* m = self.tryGet()) m->OnLoadConsentForm(error);
        });
    });
}

void ConsentManager::OnLoadConsentForm(const std::string& error) {
    if (!error.empty()) {
        log::warn("consent form: {}", error);
        ContinueBtnClicked();
        return;
    }
    if (consent().status() == ConsentStatus::Required) {
        application::setActivityIndicator(false);
        if (ClickToContinueBtn) ClickToContinueBtn->setActive(true);
        if (_SplashScript && _SplashScript->GameIcon) _SplashScript->GameIcon->setActive(false);
        Ref<ConsentManager> self(this);
        consent().showForm([self](const std::string& err) {
            mainThread::post([self, err] {
                if (auto* m = self.tryGet()) m->OnShowForm(err);
            });
        });
        return;
    }
    application::setActivityIndicator(false);
    ContinueBtnClicked();
    if (consent().status() == ConsentStatus::NotRequired) onMain(this, &ConsentManager::ContinueBtnClicked);
}

void ConsentManager::OnShowForm(const std::string& error) {
    if (!error.empty()) {
        log::warn("consent form: {}", error);
        return;
    }
    LoadConsentForm();
}
