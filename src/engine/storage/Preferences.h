#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The game's typed key-value preference store: integers, floats and strings under string keys, kept in
// one SQLite file in the data folder. Reads and writes go to memory at once; changes reach the disk once
// a frame (at the end of the frame), when the application is paused and on quit.
//
// A damaged preference file is set aside under another name and the game starts afresh; the store says so
// once in the log and through startedAfresh(). When the disk is full or read-only the game plays on with
// its changes in memory, canSave() turns false, one log line says so, and the last good save stays whole.
namespace hy::prefs {

/// A missing key, or a key that holds another type, reads as the default.
int getInt(std::string_view key, int defaultValue = 0);
float getFloat(std::string_view key, float defaultValue = 0.f);
std::string getString(std::string_view key, std::string_view defaultValue = "");

void setInt(std::string_view key, int value);
void setFloat(std::string_view key, float value);
void setString(std::string_view key, std::string_view value);

bool hasKey(std::string_view key);
void deleteKey(std::string_view key);
void deleteAll();
/// Every stored key that begins with `prefix`, in sorted order.
std::vector<std::string> keysStartingWith(std::string_view prefix);
/// Moves each value from its first key to its second, all at once: every source is read before any is
/// written, so that keys may trade places. A missing source leaves its target alone.
void moveKeys(const std::vector<std::pair<std::string, std::string>>& fromTo);

/// Writes pending changes to the disk now. False when they could not be written (they stay pending).
bool save();
/// True while changes can be written; false after a write failed on a full or read-only disk, until a
/// later write succeeds.
bool canSave();
/// Why the last write failed ("" while saving works).
std::string saveProblem();
/// True when the preference file was found damaged at start and the game began with empty preferences.
bool startedAfresh();
/// Where the damaged file was moved ("" when none was).
std::string setAsidePath();

/// The file the preferences live in.
std::string filePath();
/// Opens the store in the data folder (done on first use). Safe to call again.
void open();
/// Saves and closes the store; the next use opens it again, from the disk.
void close();

}  // namespace hy::prefs
