#include "engine/scene/Application.h"

#include "engine/core/Log.h"

namespace hy::application {
namespace {
bool gOnline = true;
bool gIndicator = false;
std::function<void(const std::string&)> gOpen;
std::string gLastUrl;
}  // namespace

bool internetReachable() { return gOnline; }
void setInternetReachable(bool on) { gOnline = on; }
void setActivityIndicator(bool on) { gIndicator = on; }
bool activityIndicator() { return gIndicator; }

void openUrl(const std::string& url) {
    gLastUrl = url;
    if (gOpen)
        gOpen(url);
    else
        log::info("open address: {}", url);
}
void setOpenUrlHandler(std::function<void(const std::string&)> handler) { gOpen = std::move(handler); }
std::string lastOpenedUrl() { return gLastUrl; }

}  // namespace hy::application
