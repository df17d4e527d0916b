#include "game/startup/CountryFetcher.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

CountryFetcher CountryFetcher::CreateFromJSON(const std::string& text) {
    CountryFetcher f;
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_object()) {
        auto it = j.find("countryName");
        if (it != j.end() && it->is_string()) f.countryName = it->get<std::string>();
    }
    return f;
}

hy::Routine CountryFetcher::SetCountry(std::function<void(std::optional<std::string>)> callback) {
    // This build has no web client: the request fails as an unreachable service would, and the check
    // runs again at the next start.
    notBuilt();
    if (callback) callback(std::nullopt);
    co_return;
}
