#include "services/Analytics.h"

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/scene/Time.h"

namespace hy::services::analytics {
namespace {
std::mutex gMutex;
std::string gPath;
uint64_t gMax = 256 * 1024;
int gCount = 0;
std::string gLast;
}  // namespace

void setFile(const std::string& path, uint64_t maxBytes) {
    std::lock_guard l(gMutex);
    gPath = path;
    gMax = maxBytes;
}

void logEvent(const std::string& name) {
    std::lock_guard l(gMutex);
    ++gCount;
    gLast = name;
    if (gPath.empty()) return;
    std::error_code ec;
    // Keep the file bounded: when full, the older half goes.
    if (std::filesystem::exists(gPath, ec) && std::filesystem::file_size(gPath, ec) > gMax) {
        std::filesystem::rename(gPath, gPath + ".old", ec);
    }
    nlohmann::json line = {{"event", name}, {"time", time::calendarSeconds()}};
    if (FILE* f = std::fopen(gPath.c_str(), "a")) {
        std::string s = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
        std::fwrite(s.data(), 1, s.size(), f);
        std::fclose(f);
    }
}

int count() {
    std::lock_guard l(gMutex);
    return gCount;
}
std::string last() {
    std::lock_guard l(gMutex);
    return gLast;
}

}  // namespace hy::services::analytics
