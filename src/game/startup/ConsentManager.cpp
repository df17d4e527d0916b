/*
 * Enabling the component starts a request for consent information and a timer beside it; whichever
 * finishes first decides how the start goes on. Callbacks of the service are posted to the main
 * thread and hold a Ref, so an answer that arrives after the component has gone is dropped. A
 * required form is loaded, shown, and loaded again once it has closed. The paths that let the
 * start go on meet in ContinueBtnClicked, which settles consent and tells the splash.
 */
#include "game/startup/ConsentManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/storage/Preferences.h"
#include "game/startup/SplashScript.h"
#include "game/startup/StartupKeys.h"
#include "services/Consent.h"
#include "services/Settings.h"

using namespace hy;
using services::consent;
using services::ConsentStatus;

namespace {
// Runs `fn` on the main thread while the manager still lives.
void onMain(ConsentManager* self, void (ConsentManager::*fn)()) {
    // The Ref is tested when the task runs, not when it is posted, so a manager destroyed in
    // between is skipped.
    Ref<ConsentManager> r(self);
    mainThread::post([r, fn] {
        if (auto* m = r.tryGet()) (m->*fn)();
    });
}
}  // namespace

void ConsentManager::onEnable() {
    application::setActivityIndicator(false);
    if (auto* b = services::builtInConsent()) {
        // An answer given on an earlier start stands.
        int remembered = prefs::getInt(StartupKeys::ConsentAnswer);
        // A stored 1 is passed on as agreement and a stored 2 as refusal; 0 means that nothing is
        // stored, so nothing is handed over.
        if (remembered != 0) b->setRemembered(remembered == 1);
    }
    services::ConsentRequest req;
    req.underAgeOfConsent = false;
    if (TestBool) {
        req.debugGeographyEea = true;
        req.testDeviceHashedId = "TEST-DEVICE-HASHED-ID";
    } else if (!application::internetReachable()) {
        // Offline, outside test mode, neither the request nor the timer is started, and consent is
        // settled at once.
        ContinueBtnClicked();
        return;
    }
    // Both flags are cleared before the timer and the request start, so that enabling the
    // component again does not take an earlier answer for the new one.
    gotAnswer_ = false;
    gotInfoAnswer_ = false;
    start(watchForSilence());
    Ref<ConsentManager> self(this);
    consent().requestInfoUpdate(req, [self](const std::string& error) {
        mainThread::post([self, error] {
            // The check sits inside the posted task, so the flags are touched on the main thread
            // even if the service calls back on another one.
            if (auto* m = self.tryGet(); m && m->answered()) m->OnConsentInfoUpdated(error);
        });
    });
}

// The first to set gotInfoAnswer_ wins. With the default limit of 5 s, an answer after 3 s passes
// here and the timer finds gotAnswer_ set when it wakes; an answer after 6 s finds gotInfoAnswer_
// already set by the timer and is refused.
bool ConsentManager::answered() {
    if (gotInfoAnswer_) {
        services::report("a late or repeated answer of the consent service is ignored");
        return false;
    }
    gotInfoAnswer_ = true;
    gotAnswer_ = true;
    return true;
}

Routine ConsentManager::watchForSilence() {
    co_await realSeconds(answerTimeout);
    if (!gotAnswer_) {
        gotInfoAnswer_ = true;  // an answer that comes now is too late
        services::report(fmt::format("the consent service did not answer in {} s; the start goes on", answerTimeout));
        gotAnswer_ = true;
        ContinueBtnClicked();
    }
}

void ConsentManager::ContinueBtnClicked() {
    // This method can run more than once in a start, for instance after a form error and again
    // from another callback. Consent is marked and reported on the first call only; the object
    // switches below are simply repeated.
    if (!services::consentSettled()) {
        services::markConsentSettled();
        // The remote-host test comes first because permission makes no difference when no service
        // is set to contact a host.
        services::report(!services::settings().contactsRemoteHost()
                             ? "consent settled: no service is set to contact a host"
                         : services::remoteContactAllowed() ? "consent settled: services may contact their hosts"
                                                            : "consent settled: nothing is sent off this machine");
    }
    if (AppTracking) AppTracking->setActive(true);
    if (_SplashScript) _SplashScript->ContinueBtn();
    if (ClickToContinueBtn) ClickToContinueBtn->setActive(false);
}

void ConsentManager::OnConsentInfoUpdated(const std::string& error) {
    if (!error.empty()) {
        services::report("consent information: " + error + "; the start goes on");
        ContinueBtnClicked();
        return;
    }
    if (consent().isFormAvailable()) {
        LoadConsentForm();
    } else {
        ContinueBtnClicked();
        application::setActivityIndicator(false);
    }
    // This request follows both branches above, so its callback may call ContinueBtnClicked after
    // the start has already gone on. With no error and canRequestAds() false, the callback leaves
    // everything as it is.
    Ref<ConsentManager> self(this);
    consent().loadAndShowIfRequired([self](const std::string& err) {
        mainThread::post([self, err] {
            auto* m = self.tryGet();
            if (!m) return;
            if (!err.empty()) {
                services::report("consent form: " + err + "; the start goes on");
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
        services::report("consent form: " + error);
        ContinueBtnClicked();
        return;
    }
    // Only a required form holds up the start: this branch returns without calling
    // ContinueBtnClicked, and the player's answer to the form has to bring control back.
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
        services::report("consent form: " + error);
        return;
    }
    // Loading again after the form has closed leads back to OnLoadConsentForm, which reads the
    // status afresh and lets the start go on once it is no longer Required.
    LoadConsentForm();
}
