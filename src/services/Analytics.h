#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace hy::services {

/// Named events, written as JSON lines to a size-bounded file in the data folder. Nothing leaves the
/// machine.
namespace analytics {
/// Where events go; "" (the default) keeps them in memory only.
void setFile(const std::string& path, uint64_t maxBytes = 256 * 1024);
/// Logs an event; `paramsJson`, when given, is a JSON object of its parameters.
void logEvent(const std::string& name, const std::string& paramsJson = "");
/// Events logged in this run, for tests and play-throughs.
int count();
std::string last();

/// The service's dependency check; `done(true)` when it can be used. May answer on any thread.
void checkDependencies(std::function<void(bool available)> done);
/// Fetches the remote configuration (the "remoteConfig" values of the services settings); `done(true)`
/// when there was something to fetch.
void fetchRemoteConfig(std::function<void(bool ok)> done);
/// Makes the fetched values the active ones.
void activateRemoteConfig(std::function<void()> done);
/// The active remote value of a key, when there is one.
std::optional<long long> remoteValue(const std::string& key);
/// For tests: forget fetched and active values.
void resetRemoteConfig();
}  // namespace analytics

/// The attribution service's log: its start and each ad's revenue, as JSON lines in the data folder.
namespace attribution {
void setFile(const std::string& path, uint64_t maxBytes = 256 * 1024);
/// Starts the service. The key itself is never written anywhere.
void start(bool hasDevKey, const std::string& appId, bool debug, bool childDirected);
void logAdRevenue(const std::string& network, const std::string& mediation, double revenue, const std::string& currency,
                  const std::string& extraJson = "");
}  // namespace attribution

}  // namespace hy::services
