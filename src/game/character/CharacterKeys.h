#pragma once
// Preference keys of the character selection, each written once here.

namespace CharacterKeys {
inline constexpr const char* UserName = "UserName";
inline constexpr const char* FirstTimeCharacterSelection = "1stTimeCharacterSelection";
inline constexpr const char* FirstTimeGenderSelected = "1stTimeGenderSelected";
inline constexpr const char* GenderSelected = "GenderSelected";
inline constexpr const char* AvatarSelected = "AvatarSelected";
inline constexpr const char* FirstTimePresetSelected = "FirstTimePresetSelected";
inline constexpr const char* QuorRaDB = "QuorRaDB";
}  // namespace CharacterKeys
