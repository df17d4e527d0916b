/*
 * Runs the built-in consent states and holds the service in use and the settled flag. A required
 * form opens in showForm and stays pending until answerForm records the answer and runs the stored
 * callback.
 */
#include "services/Consent.h"

#include <atomic>

namespace hy::services {

BuiltInConsent::BuiltInConsent(bool remoteContact) : remote_(remoteContact) {}

void BuiltInConsent::requestInfoUpdate(const ConsentRequest&, Done done) {
    // Fills in only an Unknown status, so an answer given or remembered earlier survives a later
    // update.
    if (status_ == ConsentStatus::Unknown) status_ = remote_ ? ConsentStatus::Required : ConsentStatus::NotRequired;
    if (done) done("");
}

void BuiltInConsent::loadForm(Done done) {
    if (done) done(remote_ ? "" : "no consent form: nothing is sent off this device");
}

void BuiltInConsent::showForm(Done done) {
    if (status_ != ConsentStatus::Required) {
        if (done) done("");
        return;
    }
    showing_ = true;
    pendingShow_ = std::move(done);
}

void BuiltInConsent::loadAndShowIfRequired(Done done) {
    if (status_ == ConsentStatus::Required)
        showForm(std::move(done));
    else if (done)
        done("");
}

void BuiltInConsent::answerForm(bool agreed) {
    if (!showing_) return;
    showing_ = false;
    status_ = agreed ? ConsentStatus::Obtained : ConsentStatus::Declined;
    // Moved out and cleared before the call, so a callback that shows the form again keeps its
    // newly stored one.
    auto d = std::move(pendingShow_);
    pendingShow_ = {};
    if (d) d("");
}

void BuiltInConsent::setRemembered(bool agreed) {
    // Without remote contact the remembered answer is ignored and the status stays as it was.
    if (remote_) status_ = agreed ? ConsentStatus::Obtained : ConsentStatus::Declined;
}

namespace {
std::unique_ptr<ConsentService>& slot() {
    static std::unique_ptr<ConsentService> s = std::make_unique<BuiltInConsent>(false);
    return s;
}
std::atomic<bool> gSettled{false};
}  // namespace

ConsentService& consent() { return *slot(); }
BuiltInConsent* builtInConsent() { return dynamic_cast<BuiltInConsent*>(slot().get()); }

void markConsentSettled() { gSettled = true; }
bool consentSettled() { return gSettled; }
void resetConsentSettled() { gSettled = false; }

bool remoteContactAllowed() {
    // Until settled, even an Obtained status does not count; afterwards Declined still refuses,
    // although canRequestAds accepts it.
    if (!gSettled) return false;
    auto s = consent().status();
    return s == ConsentStatus::NotRequired || s == ConsentStatus::Obtained;
}

void installConsent(std::unique_ptr<ConsentService> service) {
    // Null is ignored, so the slot is never emptied; a replacement destroys the former service and
    // invalidates references taken from consent().
    if (service) slot() = std::move(service);
}

}  // namespace hy::services
