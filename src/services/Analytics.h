#pragma once
#include <cstdint>
#include <string>

namespace hy::services {

/// Named events without parameters, written as JSON lines to a size-bounded file in the data folder.
/// Nothing leaves the machine.
namespace analytics {
/// Where events go; "" (the default) keeps them in memory only.
void setFile(const std::string& path, uint64_t maxBytes = 256 * 1024);
void logEvent(const std::string& name);
/// Events logged in this run, for tests and play-throughs.
int count();
std::string last();
}  // namespace analytics

}  // namespace hy::services
