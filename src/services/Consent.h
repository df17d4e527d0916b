#pragma once
#include <functional>
#include <memory>
#include <string>

namespace hy::services {

/// Where the user stands on consent.
enum class ConsentStatus { Unknown, NotRequired, Required, Obtained, Declined };

/// Parameters of a consent-information request.
struct ConsentRequest {
    bool underAgeOfConsent = false;
    /// Test mode: treat the device as a test device in the consent area.
    bool debugGeographyEea = false;
    std::string testDeviceHashedId;
};

/// A user-consent service. Answers may come on any thread; callers hand them to the main thread.
/// An empty error text means success.
class ConsentService {
public:
    using Done = std::function<void(const std::string& error)>;
    virtual ~ConsentService() = default;
    virtual void requestInfoUpdate(const ConsentRequest& request, Done done) = 0;
    virtual ConsentStatus status() const = 0;
    virtual bool isFormAvailable() const = 0;
    virtual void loadForm(Done done) = 0;
    /// Shows the loaded form; `done` runs when it is dismissed.
    virtual void showForm(Done done) = 0;
    /// Loads the form and shows it when consent is required; `done` runs when that has ended.
    virtual void loadAndShowIfRequired(Done done) = 0;
    virtual bool canRequestAds() const = 0;
};

/// The built-in service: consent is required only when some service is set to contact a remote host.
/// Its form is answered through answerForm (the game's own consent card); the answer is remembered by the
/// caller in the preferences.
class BuiltInConsent : public ConsentService {
public:
    /// `remoteContact`: whether any configured service would send something off the machine.
    explicit BuiltInConsent(bool remoteContact);
    void requestInfoUpdate(const ConsentRequest& request, Done done) override;
    ConsentStatus status() const override { return status_; }
    bool isFormAvailable() const override { return remote_; }
    void loadForm(Done done) override;
    void showForm(Done done) override;
    void loadAndShowIfRequired(Done done) override;
    bool canRequestAds() const override {
        return status_ == ConsentStatus::NotRequired || status_ == ConsentStatus::Obtained ||
               status_ == ConsentStatus::Declined;
    }

    /// The player's answer on the form: true agrees.
    void answerForm(bool agreed);
    bool formShowing() const { return showing_; }
    /// A remembered answer from an earlier run: the form is not shown again.
    void setRemembered(bool agreed);
    bool remoteContact() const { return remote_; }

private:
    bool remote_;
    bool showing_ = false;
    ConsentStatus status_ = ConsentStatus::Unknown;
    Done pendingShow_;
};

/// The service in use (the built-in one unless another was installed).
ConsentService& consent();
void installConsent(std::unique_ptr<ConsentService> service);
/// The built-in service when it is the one in use, else null.
BuiltInConsent* builtInConsent();

/// The start-up's consent step has ended (answered, failed or timed out). Nothing is sent off the
/// machine before it.
void markConsentSettled();
bool consentSettled();
/// Whether services may contact remote hosts: consent has settled and is not required, or was given.
bool remoteContactAllowed();
/// For tests: back to an unsettled start.
void resetConsentSettled();

}  // namespace hy::services
