/*
 * Logs an analytics event under a name without spaces, so "level one" is sent as "level_one", and
 * turns an exception from the service into a warning.
 */
#include "game/startup/CustomAnalytics.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "services/Analytics.h"

void CustomAnalytics::eventMessage(const std::string& name) {
    std::string n = name;
    std::replace(n.begin(), n.end(), ' ', '_');
    try {
        hy::services::analytics::logEvent(n);
        hy::log::info("Analytics: {}", n);
    } catch (const std::exception& e) {
        hy::log::warn("Analytics: Error in Analytics: {}", e.what());
    }
}
