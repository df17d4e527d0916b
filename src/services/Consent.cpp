#include "services/Consent.h"

namespace hy::services {

BuiltInConsent::BuiltInConsent(bool remoteContact) : remote_(remoteContact) {}

void BuiltInConsent::requestInfoUpdate(const ConsentRequest&, Done done) {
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
    status_ = agreed ? ConsentStatus::Obtained : ConsentStatus::Required;
    auto d = std::move(pendingShow_);
    pendingShow_ = {};
    if (d) d(agreed ? "" : "consent declined");
}

void BuiltInConsent::setRemembered(bool agreed) {
    if (agreed && remote_) status_ = ConsentStatus::Obtained;
}

namespace {
std::unique_ptr<ConsentService>& slot() {
    static std::unique_ptr<ConsentService> s = std::make_unique<BuiltInConsent>(false);
    return s;
}
}  // namespace

ConsentService& consent() { return *slot(); }
void installConsent(std::unique_ptr<ConsentService> service) {
    if (service) slot() = std::move(service);
}

}  // namespace hy::services
