/*
 * Checks whole-file reading, writing and setting aside in a scratch data folder. A write either
 * replaces the file completely or leaves the old one as it was. Failures are simulated inside
 * storage, and stay in force until the result is set back to Ok.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/storage/ScratchFolder.h"
#include "engine/storage/Storage.h"

using namespace hy;
namespace fs = std::filesystem;

namespace {
// The base class provides the scratch folder, whose path the tests use as dir.
struct FilesTest : testsupport::DataFolderTest {
    FilesTest() : DataFolderTest("hy-files") {}
};
}  // namespace

TEST_F(FilesTest, WholeFileWritesReplaceOrLeaveTheOldFile) {
    std::string path = storage::dataPath("Save.json");
    EXPECT_EQ(path, dir + "/Save.json");
    EXPECT_FALSE(storage::readFile(path));
    std::string big(300000, 'x');
    // A zero byte inside shows that length, not a terminator, decides what is stored.
    big[12345] = '\0';
    ASSERT_EQ(storage::writeFile(path, big), storage::WriteResult::Ok);
    EXPECT_EQ(storage::readFile(path), big);
    // Much shorter than before, so any leftover tail would show.
    ASSERT_EQ(storage::writeFile(path, "{\"v\":1}"), storage::WriteResult::Ok);
    EXPECT_EQ(storage::readFile(path), "{\"v\":1}");

    for (auto failure : {storage::WriteResult::NoSpace, storage::WriteResult::ReadOnly}) {
        storage::testing::simulateWriteFailure(failure);
        EXPECT_EQ(storage::writeFile(path, "{\"v\":2}"), failure);
    }
    storage::testing::simulateWriteFailure(storage::WriteResult::Ok);
    EXPECT_EQ(storage::readFile(path), "{\"v\":1}");
    // No temporary file is left behind.
    int files = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(dir)) ++files;
    EXPECT_EQ(files, 1);

    // A folder that does not exist is a failure, not a crash.
    EXPECT_NE(storage::writeFile(dir + "/missing/Save.json", "x"), storage::WriteResult::Ok);
}

TEST_F(FilesTest, DamagedFilesAreSetAsideNeverDeleted) {
    std::string path = storage::dataPath("Save.json");
    EXPECT_EQ(storage::setAside(path), "");
    storage::writeFile(path, "broken 1");
    std::string first = storage::setAside(path);
    storage::writeFile(path, "broken 2");
    // The first number is taken by now, so the second copy gets the next one and overwrites
    // nothing.
    std::string second = storage::setAside(path);
    EXPECT_EQ(first, path + ".damaged-1");
    EXPECT_EQ(second, path + ".damaged-2");
    EXPECT_FALSE(storage::fileExists(path));
    EXPECT_EQ(storage::readFile(first), "broken 1");
    EXPECT_EQ(storage::readFile(second), "broken 2");
}
