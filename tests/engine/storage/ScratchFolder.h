#pragma once
// A data folder of a test's own, so that saves and preferences start empty and leave nothing behind.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/storage/Preferences.h"
#include "engine/storage/Storage.h"

namespace hy::testsupport {

/// Makes an empty folder `name`-PID under the temporary folder, saves there and clears the preferences;
/// returns the folder, for the test to remove when it ends.
inline std::string freshDataFolder(const std::string& name) {
    std::string dir = (std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    storage::setDataFolder(dir);
    prefs::deleteAll();
    return dir;
}

}  // namespace hy::testsupport
