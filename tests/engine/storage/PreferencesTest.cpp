/*
 * Checks the preference store: typed values, when they reach the disk, and what happens when the
 * file is damaged or cannot be written. Changes show at once to the running game and are written
 * at the end of a frame, by save(), or on closing or switching folders. The store opens by itself
 * at the first read or write after a close. Many tests close and reopen it, since a plain read
 * would not tell a saved value from a pending one.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/ScratchFolder.h"
#include "engine/storage/Storage.h"

using namespace hy;
namespace fs = std::filesystem;

namespace {
struct PrefsTest : testsupport::DataFolderTest {
    PrefsTest() : DataFolderTest("hy-prefs") {}
    /// Closes and reopens the store, as a new run of the game would.
    void restart() {
        // Closing writes what is pending, so no save() is needed first.
        prefs::close();
        prefs::open();
    }
};
}  // namespace

TEST_F(PrefsTest, TypedValuesRoundTripAcrossRuns) {
    EXPECT_EQ(prefs::getInt("Coins"), 0);
    EXPECT_EQ(prefs::getFloat("Volume"), 0.f);
    EXPECT_EQ(prefs::getString("Name"), "");
    EXPECT_EQ(prefs::getInt("Coins", 7), 7);
    EXPECT_FALSE(prefs::hasKey("Coins"));

    prefs::setInt("Coins", -1234567);
    prefs::setFloat("Volume", 0.1f);
    // Quotes and SQL in a value must come back letter for letter, and must not act on the database
    // that holds them.
    prefs::setString("Name", "Zoë \"quoted\" ' ; DROP TABLE prefs; --");
    prefs::setInt("Gone", 5);
    prefs::setInt("Retyped", 1);
    prefs::setString("Retyped", "now a string");
    restart();

    EXPECT_EQ(prefs::getInt("Coins"), -1234567);
    // Compared exactly: a float must survive storage without any rounding.
    EXPECT_EQ(prefs::getFloat("Volume"), 0.1f);
    EXPECT_EQ(prefs::getString("Name"), "Zoë \"quoted\" ' ; DROP TABLE prefs; --");
    // A key read as another type gives the default.
    EXPECT_EQ(prefs::getInt("Retyped", 9), 9);
    EXPECT_EQ(prefs::getString("Retyped"), "now a string");
    EXPECT_TRUE(prefs::hasKey("Gone"));

    prefs::deleteKey("Gone");
    // Deleting a key that was never set does nothing.
    prefs::deleteKey("NeverThere");
    restart();
    EXPECT_FALSE(prefs::hasKey("Gone"));
    EXPECT_TRUE(prefs::hasKey("Coins"));

    prefs::deleteAll();
    // Set after the clearing but before anything is written, so the two must reach the disk in
    // this order or the new key would be lost as well.
    prefs::setInt("AfterClear", 1);
    restart();
    EXPECT_FALSE(prefs::hasKey("Coins"));
    EXPECT_EQ(prefs::getInt("AfterClear"), 1);
    EXPECT_TRUE(prefs::canSave());
    EXPECT_FALSE(prefs::startedAfresh());
}

TEST_F(PrefsTest, ChangesReachTheDiskAtTheEndOfEachFrame) {
    prefs::setInt("Committed", 1);
    runtime::frame(1 / 60.f);
    prefs::setInt("NotYet", 1);

    // Copy the files as a crash would leave them, then open the copy.
    std::string copy = dir + "/crash";
    fs::create_directory(copy);
    // SQLite may keep committed changes in the -wal file until it folds them into the main one, so
    // a copy of the main file alone could lack them.
    for (const char* ext : {"", "-wal"}) {
        std::string from = prefs::filePath() + ext;
        if (fs::exists(from)) fs::copy_file(from, copy + "/preferences.sqlite" + ext);
    }
    storage::setDataFolder(copy);
    EXPECT_EQ(prefs::getInt("Committed"), 1);
    EXPECT_FALSE(prefs::hasKey("NotYet"));

    // Switching folders saved the first store's pending change.
    storage::setDataFolder(dir);
    EXPECT_EQ(prefs::getInt("NotYet"), 1);
}

TEST_F(PrefsTest, DamagedFileIsSetAsideAndTheGameStartsAfresh) {
    prefs::close();
    std::string path = dir + "/preferences.sqlite";
    std::string garbage(8192, '\0');
    // A fixed pattern that does not begin with SQLite's header, so opening the file fails the same
    // way on any run.
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = char((i * 7919) % 251);
    ASSERT_EQ(storage::writeFile(path, garbage), storage::WriteResult::Ok);

    int errors = log::errorCount();
    // This read opens the store, and with it finds the damage, sets the file aside and logs one
    // error.
    EXPECT_EQ(prefs::getInt("Coins"), 0);
    EXPECT_TRUE(prefs::startedAfresh());
    EXPECT_EQ(log::errorCount(), errors + 1);
    std::string aside = prefs::setAsidePath();
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(storage::readFile(aside), garbage);

    // The fresh store works and keeps what it is given.
    prefs::setInt("Coins", 50);
    restart();
    EXPECT_EQ(prefs::getInt("Coins"), 50);
    // The flag speaks of the latest opening, not of the past.
    EXPECT_FALSE(prefs::startedAfresh());
}

TEST_F(PrefsTest, FullOrReadOnlyDiskKeepsTheLastGoodSave) {
    // The second round starts from a working store, because the first ends by lifting the failure
    // and reopening.
    for (auto failure : {storage::WriteResult::NoSpace, storage::WriteResult::ReadOnly}) {
        SCOPED_TRACE(int(failure));
        prefs::deleteAll();
        prefs::setInt("Coins", 100);
        prefs::setString("Truck", "red");
        ASSERT_TRUE(prefs::save());

        storage::testing::simulateWriteFailure(failure);
        int errors = log::errorCount();
        ::testing::internal::CaptureStderr();
        prefs::setInt("Coins", 250);
        prefs::deleteKey("Truck");
        // Over 6 seconds of play, long enough for further attempts to fail, so a message repeated
        // with them would show up in the captured text.
        for (int i = 0; i < 400; ++i) runtime::frame(1 / 60.f);
        EXPECT_FALSE(prefs::save());
        std::string out = ::testing::internal::GetCapturedStderr();

        // The game plays on with its own changes, and says once that it cannot save.
        EXPECT_EQ(prefs::getInt("Coins"), 250);
        EXPECT_FALSE(prefs::hasKey("Truck"));
        EXPECT_FALSE(prefs::canSave());
        EXPECT_FALSE(prefs::saveProblem().empty());
        // Being unable to save is told to the player's log but not counted as an error.
        EXPECT_EQ(log::errorCount(), errors);
        size_t first = out.find("Cannot save preferences");
        EXPECT_NE(first, std::string::npos) << out;
        EXPECT_EQ(out.find("Cannot save preferences", first + 1), std::string::npos) << out;

        // Quitting cannot save either; the next run finds the last good save whole.
        prefs::close();
        // Lifted after the close, not before, or closing would have written 250 over the good
        // save.
        storage::testing::simulateWriteFailure(storage::WriteResult::Ok);
        prefs::open();
        EXPECT_EQ(prefs::getInt("Coins"), 100);
        EXPECT_EQ(prefs::getString("Truck"), "red");
        EXPECT_TRUE(prefs::canSave());
    }
}

TEST_F(PrefsTest, SavingResumesOnceTheDiskRecovers) {
    prefs::setInt("Coins", 1);
    ASSERT_TRUE(prefs::save());
    storage::testing::simulateWriteFailure(storage::WriteResult::NoSpace);
    prefs::setInt("Coins", 2);
    runtime::frame(1 / 60.f);
    EXPECT_FALSE(prefs::canSave());
    storage::testing::simulateWriteFailure(storage::WriteResult::Ok);
    // A little over 5 seconds of frames, with no call to save(): the store tries again by itself
    // and must still hold the change.
    for (int i = 0; i < 301; ++i) runtime::frame(1 / 60.f);
    EXPECT_TRUE(prefs::canSave());
    restart();
    EXPECT_EQ(prefs::getInt("Coins"), 2);
}

TEST_F(PrefsTest, ReadOnlyFolderOnTheRealDisk) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser; the simulated disk covers this";
    prefs::setInt("Coins", 100);
    ASSERT_TRUE(prefs::save());
    // Closed before the permissions change, so the next read has to open the file under them.
    prefs::close();
    // The owner can still reach files in the folder but not create any, so SQLite cannot add its
    // side files there.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    chmod((dir + "/preferences.sqlite").c_str(), 0444);
    EXPECT_EQ(prefs::getInt("Coins"), 100);
    prefs::setInt("Coins", 5);
    EXPECT_FALSE(prefs::save());
    EXPECT_FALSE(prefs::canSave());
    // Closed while the disk still refuses, which drops the pending 5. Write access then returns,
    // both for the last read and so that the folder can be removed.
    prefs::close();
    chmod((dir + "/preferences.sqlite").c_str(), 0644);
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_EQ(prefs::getInt("Coins"), 100);
}
