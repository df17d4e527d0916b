#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Routine.h"

/// The IP-geolocation service's reply, as far as the game reads it.
struct CountryFetcher {
    std::string countryName;

    /// The service's host; a setting. Empty: no service is asked.
    static inline std::string host;
    /// How long the service may take to answer, in seconds.
    static inline double timeoutSeconds = 10;

    /// Asks the service for the player's country and calls `callback` with its name, or with no name when
    /// the request fails.
    static hy::Routine SetCountry(std::function<void(std::optional<std::string>)> callback);
    /// Reads a reply; members it does not declare are ignored.
    static CountryFetcher CreateFromJSON(const std::string& text);
};
