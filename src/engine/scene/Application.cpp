/*
 * Keeps two process-wide settings, the online flag and the address handler, which the setters
 * replace and later calls read; without a handler, openUrl only logs the address.
 */
#include "engine/scene/Application.h"

#include "engine/core/Log.h"

namespace hy::application {
namespace {
bool gOnline = true;
std::function<void(const std::string&)> gOpen;
}  // namespace

bool internetReachable() { return gOnline; }
void setInternetReachable(bool on) { gOnline = on; }
void setActivityIndicator(bool) {}

void openUrl(const std::string& url) {
    if (gOpen)
        gOpen(url);
    else
        log::info("open address: {}", url);
}
void setOpenUrlHandler(std::function<void(const std::string&)> handler) { gOpen = std::move(handler); }

}  // namespace hy::application
