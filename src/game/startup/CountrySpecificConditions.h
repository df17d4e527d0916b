#pragma once
#include <optional>
#include <string>

#include "engine/scene/Component.h"

/// Once per installation, as soon as a start has internet, asks for the player's country and stores its
/// name. Survives scene loads so that the request can finish after the first scene has gone.
class CountrySpecificConditions : public hy::Component {
public:
    static inline hy::Ref<CountrySpecificConditions> Instance;
    /// Allows the request.
    static inline bool canCheckCountryForAds = true;

    /// "IsRussia" in the preference store; doubles as the marker that the country is known.
    static bool IsRussia();
    static void setIsRussia(bool value);
    /// "CountryName" in the preference store; "UNKNOWN" until known.
    static std::string CountryName();
    static void setCountryName(const std::string& name);

    void OnCountryFetch(std::optional<std::string> countryName);
    void DisplayLog();

    void onStart() override;

private:
    hy::Routine askWhenAllowed();
};
