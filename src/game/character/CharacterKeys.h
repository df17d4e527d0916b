#pragma once
// Preference keys of the character selection, each written once here.
#include "engine/storage/Preferences.h"

namespace CharacterKeys {
inline constexpr const char* UserName = "UserName";
inline constexpr const char* FirstTimeCharacterSelection = "1stTimeCharacterSelection";
inline constexpr const char* FirstTimeGenderSelected = "1stTimeGenderSelected";
inline constexpr const char* GenderSelected = "GenderSelected";
inline constexpr const char* AvatarSelected = "AvatarSelected";
inline constexpr const char* FirstTimePresetSelected = "FirstTimePresetSelected";
inline constexpr const char* QuorRaDB = "QuorRaDB";
}  // namespace CharacterKeys

/// The driver's body: 1 the man, 2 the woman. Any other stored value (a damaged or hand-edited preference)
/// reads as the man, so that a body always stands in the menu and walks in the levels.
inline int savedGender() { return hy::prefs::getInt(CharacterKeys::GenderSelected) == 2 ? 2 : 1; }

// Record names of the save file that the game itself writes and reads.
namespace CharacterRecords {
/// The look that stands in the menu and walks in every level.
inline constexpr const char* Saved = "SavedCharacter";
/// A copy of the first look saved.
inline constexpr const char* FirstSaved = "1stTimeSavedCharacter";
}  // namespace CharacterRecords
