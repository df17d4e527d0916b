#pragma once
#include <string>
#include <string_view>

// Opening a web address in the desktop's browser.
namespace hy::platform {

/// Whether an address may be handed to the browser: a web address (http or https) of printable
/// characters with no spaces, so that it can never read as an option, a local file or another scheme.
bool browsableAddress(std::string_view url);
/// Hands a browsable address to the desktop's opener (xdg-open), without a shell, and returns at once;
/// false when the address is refused or the opener cannot be started.
bool openInBrowser(const std::string& url);

}  // namespace hy::platform
