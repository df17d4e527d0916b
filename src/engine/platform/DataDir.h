#pragma once
#include <string>

namespace hy::platform {

/// The folder for preferences and saves, ending in '/': the override when set, else the user's standard
/// data folder for the game (created when missing).
std::string dataDir();
/// Overrides the folder (the --data-dir option; playtests use a scratch folder). Created when missing.
void setDataDir(const std::string& path);

}  // namespace hy::platform
