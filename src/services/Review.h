#pragma once
#include <functional>
#include <string>

namespace hy::services::review {

/// Shows the built-in review card for the store page `address`; `done` runs when the player has closed it.
using Presenter = std::function<void(const std::string& address, std::function<void()> done)>;
void setPresenter(Presenter p);

/// Asks the store for a review flow; `done("")` when one may be launched, else the error's name.
void requestFlow(std::function<void(const std::string& error)> done);
/// Launches the flow that requestFlow granted; `done` with "" or the error's name when it has ended.
void launchFlow(std::function<void(const std::string& error)> done);

}  // namespace hy::services::review
