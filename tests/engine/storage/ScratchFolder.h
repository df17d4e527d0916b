#pragma once
// A data folder of a test's own, so that saves and preferences start empty and leave nothing behind.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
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

/// A test in a data folder of its own (see freshDataFolder) with an empty scene of that name and build index
/// loaded and the error count cleared; the runtime is shut down and the folder removed when it ends.
struct ScratchSceneTest : ::testing::Test {
    std::string dir;
    void startIn(const std::string& name, const char* scene = "Empty", int buildIndex = 0) {
        dir = freshDataFolder(name);
        log::resetErrorCount();
        loadEmptyScene(scene, buildIndex);
    }
    void TearDown() override {
        runtime::shutdown();
        std::filesystem::remove_all(dir);
    }
};

/// A test whose data folder is a new empty one under /tmp, named from `prefix` (the storage tests, which
/// watch every file in it: nothing is opened there before the test does). When it ends, a simulated write
/// failure is cleared, the preferences are closed and the folder, made writable again, is removed.
struct DataFolderTest : ::testing::Test {
    std::string dir;
    explicit DataFolderTest(std::string prefix) : prefix_(std::move(prefix)) {}
    void SetUp() override {
        std::string tmpl = "/tmp/" + prefix_ + "-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        storage::setDataFolder(dir);
    }
    void TearDown() override {
        storage::testing::simulateWriteFailure(storage::WriteResult::Ok);
        prefs::close();
        if (dir.empty()) return;
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
        std::filesystem::remove_all(dir);
    }

private:
    std::string prefix_;
};

}  // namespace hy::testsupport
