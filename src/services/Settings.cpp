/*
 * Reads services.json into one shared Settings value and keeps a short list of problems reported
 * about the services. loadSettings() reads the file, parse() turns its text into settings plus a
 * problem text, and useSettings() stores the result and passes the online state on. Settings and
 * reports have separate mutexes, and neither is held while calling into the application or the
 * log.
 */
#include "services/Settings.h"

#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Application.h"
#include "engine/storage/Storage.h"

namespace hy::services {

namespace {
std::mutex gMutex;
Settings gSettings;

/// Reads a string member; a member of another type is a problem and leaves the default.
void readString(const nlohmann::json& o, const char* name, std::string& out, std::string& problem) {
    auto it = o.find(name);
    // An absent or null member is no problem: out keeps the default it came with.
    if (it == o.end() || it->is_null()) return;
    if (it->is_string())
        out = it->get<std::string>();
    else if (problem.empty())
        problem = std::string("\"") + name + "\" is not a text";
}

// The result points into `o`, so it lives only as long as the parsed document. A null result
// covers both an absent section and one of the wrong type; only the latter sets the problem, and
// only if none was set before.
const nlohmann::json* section(const nlohmann::json& o, const char* name, std::string& problem) {
    auto it = o.find(name);
    if (it == o.end() || it->is_null()) return nullptr;
    if (!it->is_object()) {
        if (problem.empty()) problem = std::string("\"") + name + "\" is not an object";
        return nullptr;
    }
    return &*it;
}
}  // namespace

bool Settings::contactsRemoteHost() const {
    // The review and site addresses are left out, so setting only those does not call for consent.
    for (const std::string* h :
         {&ads.mediationHost, &ads.primaryHost, &analytics.host, &attribution.host, &consentHost, &countryHost})
        if (!h->empty()) return true;
    return false;
}

Settings Settings::parse(const std::string& text, std::string* problemOut) {
    Settings s;
    std::string problem;
    // The false turns exceptions off: bad text gives a discarded value, which also fails the
    // object test below.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        if (problemOut) *problemOut = j.is_discarded() ? "it is not valid JSON" : "it is not a JSON object";
        return s;
    }
    if (auto it = j.find("offline"); it != j.end()) {
        // Unlike the text members, a null here counts as a problem.
        if (it->is_boolean())
            s.offline = it->get<bool>();
        else
            problem = "\"offline\" is not true or false";
    }
    if (auto* a = section(j, "ads", problem)) {
        if (auto* m = section(*a, "mediation", problem)) {
            readString(*m, "host", s.ads.mediationHost, problem);
            readString(*m, "sdkKey", s.ads.mediationSdkKey, problem);
            readString(*m, "rewardedUnit", s.ads.mediationRewardedUnit, problem);
        }
        if (auto* p = section(*a, "primary", problem)) {
            readString(*p, "host", s.ads.primaryHost, problem);
            readString(*p, "appId", s.ads.primaryAppId, problem);
            readString(*p, "rewardedUnit", s.ads.primaryRewardedUnit, problem);
        }
    }
    if (auto* a = section(j, "analytics", problem)) {
        readString(*a, "host", s.analytics.host, problem);
        readString(*a, "key", s.analytics.key, problem);
    }
    if (auto* a = section(j, "attribution", problem)) {
        readString(*a, "host", s.attribution.host, problem);
        readString(*a, "devKey", s.attribution.devKey, problem);
        readString(*a, "appId", s.attribution.appId, problem);
    }
    if (auto* c = section(j, "consent", problem)) readString(*c, "host", s.consentHost, problem);
    if (auto* c = section(j, "country", problem)) readString(*c, "host", s.countryHost, problem);
    if (auto* r = section(j, "review", problem)) readString(*r, "address", s.reviewAddress, problem);
    if (auto* w = section(j, "site", problem)) readString(*w, "address", s.siteAddress, problem);
    if (auto* rc = section(j, "remoteConfig", problem)) {
        // Set even for an empty object, which is a configuration with no values rather than none
        // at all.
        s.hasRemoteConfig = true;
        for (auto& [k, v] : rc->items()) {
            // 3 is taken, but 3.0, "3" and true are not. A refused value skips its own key and the
            // loop goes on.
            if (v.is_number_integer())
                s.remoteConfig[k] = v.get<long long>();
            else if (problem.empty())
                problem = "remote value \"" + k + "\" is not a whole number";
        }
    }
    if (problemOut) *problemOut = problem;
    return s;
}

const Settings& settings() {
    std::lock_guard l(gMutex);
    return gSettings;
}

void useSettings(const Settings& s) {
    {
        std::lock_guard l(gMutex);
        gSettings = s;
    }
    // Called after the lock is released: gMutex is not recursive, so a settings() call made from
    // in there would deadlock.
    application::setInternetReachable(!s.offline);
}

void loadSettings() {
    std::string path = storage::dataPath("services.json");
    Settings s;
    if (auto text = storage::readFile(path)) {
        std::string problem;
        s = Settings::parse(*text, &problem);
        // With offline true and a number as the analytics host, the problem is "host" is not a
        // text: offline stays true and everything else returns to its default, even sections that
        // were read well.
        if (!problem.empty()) {
            // Half-read settings could send something the player never meant to: keep every service off.
            bool offline = s.offline;
            s = Settings();
            s.offline = offline;
            report("services.json cannot be used (" + problem + "); every service stays on this machine");
        }
    }
    useSettings(s);
}

namespace {
std::mutex gReportMutex;
std::vector<std::string> gReports;
}  // namespace

void report(const std::string& line, bool error) {
    {
        std::lock_guard l(gReportMutex);
        // At 50 lines the oldest goes before the new one is added, so the list never exceeds 50.
        if (gReports.size() >= 50) gReports.erase(gReports.begin());
        gReports.push_back(line);
    }
    log::write(error ? log::Level::Error : log::Level::Warn, "services: " + line);
}

void clearReports() {
    std::lock_guard l(gReportMutex);
    gReports.clear();
}

std::vector<std::string> recentReports() {
    std::lock_guard l(gReportMutex);
    // The copy is made under the lock, so the caller can walk it while other threads report.
    return gReports;
}

}  // namespace hy::services
