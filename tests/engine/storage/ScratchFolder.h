#pragma once
// A data folder of a test's own, so that saves and preferences start empty and leave nothing behind.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/SceneFixture.h"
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

/// A test in a data folder of its own (see freshDataFolder) with an empty scene loaded; the runtime is shut
/// down and the folder removed when it ends.
struct ScratchSceneTest : ::testing::Test {
    std::string dir;
    void startIn(const std::string& name) {
        dir = freshDataFolder(name);
        loadEmptyScene();
    }
    void TearDown() override {
        runtime::shutdown();
        std::filesystem::remove_all(dir);
    }
};

}  // namespace hy::testsupport
