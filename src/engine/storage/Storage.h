#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace hy::storage {

/// The folder that holds preferences and save files, ending in '/' (the platform's data folder).
std::string dataFolder();
/// Points storage, and the platform's data folder, at another folder (a scratch folder for play-throughs and
/// tests). Preferences already open in the old folder are saved and closed first.
void setDataFolder(const std::string& path);
/// `name` inside the data folder.
std::string dataPath(std::string_view name);

/// What a whole-file write did.
enum class WriteResult {
    Ok,
    NoSpace,   ///< the disk is full
    ReadOnly,  ///< the folder or file cannot be written
    Failed,    ///< any other failure of the disk
};

/// Replaces `path` with `data` as a whole: writes a temporary file beside it, flushes it to the disk and
/// renames it over the old one, so that a crash or a full disk leaves either the old file or the new one,
/// never a part of either. On failure the old file is left as it was.
WriteResult writeFile(const std::string& path, std::string_view data);
/// The whole file, or nothing when it does not exist or cannot be read.
std::optional<std::string> readFile(const std::string& path);
bool fileExists(const std::string& path);
/// Moves a damaged file out of the way under a new name beside it ("<path>.damaged-<n>"), never deleting
/// it, so that the game can start afresh. Returns the new path, or "" when it could not be moved.
std::string setAside(const std::string& path);

namespace testing {
/// Makes every write of storage (preferences and files) fail as a full disk or a read-only folder would,
/// without touching the real disk's permissions. WriteResult::Ok switches it off.
void simulateWriteFailure(WriteResult failure);
WriteResult simulatedWriteFailure();
}  // namespace testing

}  // namespace hy::storage
