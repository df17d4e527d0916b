/*
 * Drives a save notice through one failed and one successful save of the preferences, running a
 * frame after each before checking that its panel appears, then hides.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "content/screens/SaveNotice.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Text.h"

using namespace hy;

TEST(SaveNotice, ShowsWhileProgressCannotBeSavedAndGoesWhenItCanAgain) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    auto dir = std::filesystem::temp_directory_path() / ("hy-notice-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    storage::setDataFolder(dir.string());
    scenes::add("Empty", 0, [](SceneBuild&) {});
    scenes::load("Empty");
    runtime::frame(0.02f);
    Object& o = Object::create("Notice");
    auto& n = o.add<content::SaveNotice>();
    Object& panel = Object::create("Panel", &o);
    n.panel = panel.ref();
    n.label = Ref<Text>(panel.add<Text>());
    // Starts hidden, so the first check below passes only if something has switched the panel on.
    panel.setActive(false);

    storage::testing::simulateWriteFailure(storage::WriteResult::NoSpace);
    prefs::setInt("Coins", 5);
    prefs::save();
    runtime::frame(0.02f);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_NE(n.label->text.find("cannot be saved"), std::string::npos);

    storage::testing::simulateWriteFailure(storage::WriteResult::Ok);
    // Coins is not set again, so the notice has to go without a further change to the preferences.
    prefs::save();
    runtime::frame(0.02f);
    EXPECT_FALSE(panel.activeSelf());
    runtime::shutdown();
    std::filesystem::remove_all(dir);
}
