/*
 * Appends events and attribution records as JSON lines to two separate files, and keeps remote
 * configuration values in two maps under one mutex. Fetching fills gFetched while remoteValue
 * reads gActive, so a fetched value shows only after activateRemoteConfig. Callbacks run before
 * the call returns and with the mutex released, so they may call back into these functions.
 */
#include "services/Analytics.h"

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/scene/Time.h"
#include "services/JsonLines.h"
#include "services/Settings.h"

namespace hy::services {

namespace {
// Built on first use, so it is ready even for a caller that runs during static initialisation.
JsonLinesFile& eventsFile() {
    static JsonLinesFile f;
    return f;
}
JsonLinesFile& attributionFile() {
    static JsonLinesFile f;
    return f;
}
// Indent -1 keeps the object on one line, as the line format needs. The replace handler
// substitutes invalid UTF-8, where the default one would throw.
std::string dumpLine(const nlohmann::json& j) {
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::mutex gRemoteMutex;
std::map<std::string, long long> gFetched, gActive;
}  // namespace

namespace analytics {

void setFile(const std::string& path, uint64_t maxBytes) { eventsFile().setPath(path, maxBytes); }

void logEvent(const std::string& name, const std::string& paramsJson) {
    nlohmann::json line = {{"event", name}, {"time", time::calendarSeconds()}};
    if (!paramsJson.empty()) {
        // With exceptions off, broken text yields a discarded value, which is no object: the event
        // is still logged, without params. An array or a bare number is dropped the same way.
        auto p = nlohmann::json::parse(paramsJson, nullptr, false);
        if (p.is_object()) line["params"] = p;
    }
    eventsFile().append(dumpLine(line));
}

int count() { return eventsFile().count(); }
std::string last() {
    auto j = nlohmann::json::parse(eventsFile().last(), nullptr, false);
    return j.is_object() && j.contains("event") ? j["event"].get<std::string>() : std::string();
}

void checkDependencies(std::function<void(bool)> done) {
    if (done) done(true);
}

void fetchRemoteConfig(std::function<void(bool)> done) {
    const Settings& s = settings();
    bool ok = s.hasRemoteConfig;
    if (ok) {
        std::lock_guard l(gRemoteMutex);
        // Replaces the whole map, so keys gone from the settings vanish too; without a remote
        // configuration the earlier fetch stays.
        gFetched = s.remoteConfig;
    }
    if (done) done(ok);
}

void activateRemoteConfig(std::function<void()> done) {
    {
        std::lock_guard l(gRemoteMutex);
        // Copies rather than moves, so activating twice gives the same values; activating before
        // any fetch leaves no active values.
        gActive = gFetched;
    }
    if (done) done();
}

std::optional<long long> remoteValue(const std::string& key) {
    std::lock_guard l(gRemoteMutex);
    auto it = gActive.find(key);
    if (it == gActive.end()) return std::nullopt;
    return it->second;
}

void resetRemoteConfig() {
    std::lock_guard l(gRemoteMutex);
    gFetched.clear();
    gActive.clear();
}

}  // namespace analytics

namespace attribution {

void setFile(const std::string& path, uint64_t maxBytes) { attributionFile().setPath(path, maxBytes); }

void start(bool hasDevKey, const std::string& appId, bool debug, bool childDirected) {
    nlohmann::json line = {{"start", true},          {"time", time::calendarSeconds()},
                           {"devKeySet", hasDevKey}, {"appId", appId},
                           {"debug", debug},         {"childDirected", childDirected}};
    attributionFile().append(dumpLine(line));
}

void logAdRevenue(const std::string& network, const std::string& mediation, double revenue, const std::string& currency,
                  const std::string& extraJson) {
    nlohmann::json line = {{"adRevenue", revenue},
                           {"time", time::calendarSeconds()},
                           {"network", network},
                           {"mediation", mediation},
                           {"currency", currency}};
    if (!extraJson.empty()) {
        auto p = nlohmann::json::parse(extraJson, nullptr, false);
        // Nested under its own key, so its fields cannot overwrite revenue or currency.
        if (p.is_object()) line["extra"] = p;
    }
    attributionFile().append(dumpLine(line));
}

}  // namespace attribution

}  // namespace hy::services
