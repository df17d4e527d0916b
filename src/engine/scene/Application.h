#pragma once
#include <functional>
#include <string>

namespace hy::application {

/// Whether the device can reach the internet, as the game's settings say (online unless told otherwise).
bool internetReachable();
void setInternetReachable(bool on);

/// The system's small busy indicator; the desktop has none.
void setActivityIndicator(bool on);

/// Opens an address in the user's browser through the platform's handler (none: logged only).
void openUrl(const std::string& url);
void setOpenUrlHandler(std::function<void(const std::string&)> handler);

}  // namespace hy::application
