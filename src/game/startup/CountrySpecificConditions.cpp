/*
 * Finds out the player's country and keeps it in the preferences, where static accessors read it
 * without an instance. onStart makes the component a singleton that outlives its scene and goes on
 * only if no answer is stored yet. A routine then waits for consent to be settled and asks through
 * CountryFetcher, whose callback stores the name and the flag. A failed request stores neither, so
 * a later start can ask again.
 */
#include "game/startup/CountrySpecificConditions.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "game/startup/CountryFetcher.h"
#include "game/startup/StartupKeys.h"
#include "services/Consent.h"
#include "services/Settings.h"

using namespace hy;

bool CountrySpecificConditions::IsRussia() { return prefs::getInt(StartupKeys::IsRussia) == 1; }
void CountrySpecificConditions::setIsRussia(bool value) { prefs::setInt(StartupKeys::IsRussia, value ? 1 : 0); }

std::string CountrySpecificConditions::CountryName() {
    return prefs::hasKey(StartupKeys::CountryName) ? prefs::getString(StartupKeys::CountryName) : "UNKNOWN";
}
void CountrySpecificConditions::setCountryName(const std::string& name) {
    prefs::setString(StartupKeys::CountryName, name);
}

void CountrySpecificConditions::onStart() {
    // A second copy removes its whole object before it touches the shared Instance or starts a
    // request of its own.
    if (Instance && Instance.get() != this) {
        Object::destroy(object().ref());
        return;
    }
    if (object().parentPtr()) object().setParent(nullptr);
    object().dontDestroyOnLoad();
    Instance = Ref<CountrySpecificConditions>(this);
    // The key's presence is tested, not its value: a stored 0 is a known country too, and
    // IsRussia() cannot tell it from a missing key.
    if (prefs::hasKey(StartupKeys::IsRussia)) {
        DisplayLog();
        return;
    }
    CountryFetcher::host = services::settings().countryHost;
    // With no service set there is nobody to ask, as when offline.
    if (canCheckCountryForAds && application::internetReachable() && !CountryFetcher::host.empty())
        start(askWhenAllowed());
}

Routine CountrySpecificConditions::askWhenAllowed() {
    // Nothing leaves the machine before the player has settled consent.
    auto settled = [] { return services::consentSettled(); };
    co_await waitUntil(settled);
    // Settled does not mean agreed: a refusal also ends the wait above, and it stops here.
    if (!services::remoteContactAllowed()) {
        services::report("country check: skipped, there is no consent to contact its service");
        co_return;
    }
    Ref<CountrySpecificConditions> self(this);
    auto onFetch = [self](std::optional<std::string> name) {
        if (auto* s = self.tryGet()) s->OnCountryFetch(std::move(name));
    };
    start(CountryFetcher::SetCountry(onFetch));
}

void CountrySpecificConditions::OnCountryFetch(std::optional<std::string> countryName) {
    // An empty name is a failed request too: storing it would end the check for good.
    if (!countryName || countryName->empty()) return;
    setCountryName(*countryName);
    std::string lower = *countryName;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    // The search is for a part of the lower-cased name, so "Russia" and "Russian Federation" both
    // give true. Writing this key, even as 0, is what keeps later starts from asking again.
    setIsRussia(lower.find("russia") != std::string::npos);
    DisplayLog();
}

void CountrySpecificConditions::DisplayLog() {
    log::info("Current Country Name: {}", CountryName());
    log::info("Country Is Russia: {}", IsRussia() ? "True" : "False");
}
