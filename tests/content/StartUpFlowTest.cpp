/*
 * Starts the game on an empty data directory and steps it with no input until the continue button
 * is showing, with no errors logged on the way.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "content/Game.h"
#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

using namespace hy;

TEST(StartUpFlow, TheFirstSceneOffersToContinueWithoutAnyInput) {
    auto dir = std::filesystem::temp_directory_path() / ("hy-startflow-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    content::GameOptions o;
    o.dataDir = dir.string();
    ASSERT_TRUE(content::startGame(o));
    log::resetErrorCount();
    bool shown = false;
    // At most 900 fixed steps, 15 s of game time however long they really take.
    for (int i = 0; i < 60 * 15 && !shown; ++i) {
        runtime::frame(1.f / 60.f);
        auto b = Object::find("ClicktoContinue");
        shown = b && b->activeInHierarchy();
    }
    EXPECT_TRUE(shown) << "the continue button never came";
    EXPECT_EQ(log::errorCount(), 0) << log::lastError();
    runtime::shutdown();
    std::filesystem::remove_all(dir);
}
