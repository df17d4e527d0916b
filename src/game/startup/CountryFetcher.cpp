/*
 * Asks a geolocation host for the player's country and reduces the ways this can fail to one
 * result, an empty optional. SetCountry waits as a routine until the request is done, then has
 * CreateFromJSON pick the name out of the body.
 */
#include "game/startup/CountryFetcher.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "services/Http.h"
#include "services/Settings.h"

CountryFetcher CountryFetcher::CreateFromJSON(const std::string& text) {
    CountryFetcher f;
    // The false argument turns exceptions off: malformed text gives a discarded value, which is
    // not an object, so the name stays empty.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_object()) {
        auto it = j.find("countryName");
        if (it != j.end() && it->is_string()) f.countryName = it->get<std::string>();
    }
    return f;
}

hy::Routine CountryFetcher::SetCountry(std::function<void(std::optional<std::string>)> callback) {
    hy::http::Options options;
    options.timeoutSeconds = timeoutSeconds;
    options.maxBytes = 16 * 1024;
    options.secureOnly = true;
    auto request = hy::http::Request::get(hy::http::join(host, "/api/json/"), options);
    auto finished = [request] { return request->done(); };
    co_await hy::waitUntil(finished);
    auto result = request->result();
    std::optional<std::string> name;
    if (result.ok()) {
        CountryFetcher reply = CreateFromJSON(result.body);
        // A reply without a name, or not one at all, says nothing about the country.
        if (!reply.countryName.empty())
            name = reply.countryName;
        else
            result.error = "the reply holds no country name";
    } else if (result.error.empty()) {
        // A failure that carries no error text is described by its status instead, for example
        // "HTTP status 404".
        result.error = "HTTP status " + std::to_string(result.status);
    }
    if (!name) hy::services::report("country check: Error: " + result.error, true);
    request.reset();
    if (callback) callback(std::move(name));
}
