#pragma once
#include <map>
#include <string>
#include <vector>

namespace hy::services {

/// Where each service may reach, from the optional "services.json" in the data folder (docs/services.md
/// describes it). An empty host or address means that service stays on the machine. With no file, nothing
/// leaves the machine.
struct Settings {
    /// The device counts as online unless this is set.
    bool offline = false;

    struct Ads {
        std::string mediationHost;
        std::string mediationSdkKey;
        std::string mediationRewardedUnit = "rewarded";
        std::string primaryHost;
        std::string primaryAppId;
        std::string primaryRewardedUnit = "rewarded";
    } ads;
    struct Analytics {
        std::string host;
        std::string key;
    } analytics;
    struct Attribution {
        std::string host;
        std::string devKey;
        std::string appId;
    } attribution;
    std::string consentHost;
    /// The IP-geolocation service, for the country check.
    std::string countryHost;
    /// The store page that the review card opens.
    std::string reviewAddress;
    /// The maker's web site, for the privacy-policy and terms pages.
    std::string siteAddress;
    /// Remote configuration: integer values by key. Without a "remoteConfig" object a fetch fails and
    /// the game keeps its defaults.
    bool hasRemoteConfig = false;
    std::map<std::string, long long> remoteConfig;

    /// Whether some service is set to contact a remote host (then consent must be asked).
    bool contactsRemoteHost() const;

    /// Reads settings from JSON text. A malformed text, or a member of the wrong type, gives the defaults
    /// for what it spoils and a message in `problem`.
    static Settings parse(const std::string& text, std::string* problem = nullptr);
};

/// The settings in use (defaults until load() ran).
const Settings& settings();
/// Reads "services.json" from the data folder, if there is one; a malformed file is reported once and
/// leaves every service off. Also sets whether the device counts as online.
void loadSettings();
/// For tests: use these settings.
void useSettings(const Settings& s);

/// Writes a line about a service to the log even while routine logging is off (as an error when
/// `error`). Never give it a key.
void report(const std::string& line, bool error = false);
/// The last lines reported, oldest first (at most 50).
std::vector<std::string> recentReports();
void clearReports();

}  // namespace hy::services
