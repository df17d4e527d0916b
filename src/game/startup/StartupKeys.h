/*
 * Gives the start-up preference keys, scene names and analytics event names one spelling that
 * writers and readers share. The text, not the constant's name, identifies a stored value: a
 * constant can be renamed freely, but a changed text no longer finds what was saved under the old
 * one.
 */
#pragma once
// Preference keys written by the first scene and the device check, each written once here.

namespace StartupKeys {
inline constexpr const char* LowerDvc = "LowerDvc";
// SplashScript stores the same value here as in LowerDvc, and sends its own analytics events only
// while this one is 0.
inline constexpr const char* QuorRaDB = "QuorRaDB";
inline constexpr const char* FirstModeSelected = "FirstModeSelected";
inline constexpr const char* FromSplash = "FromSplash";
inline constexpr const char* FirstTimeCamera = "FirstTimeCamera";
inline constexpr const char* FirstTimeOpenWorldMode = "FirstTimeOpenWorldMode";
inline constexpr const char* OWMPRewardCounter = "OWMPRewardCounter";
inline constexpr const char* DragRaceMPRewardCounter = "DragRaceMPRewardCounter";
inline constexpr const char* LanguageSet = "LanguageSet";
inline constexpr const char* AppLanguageSet = "AppLanguageSet";
inline constexpr const char* AppLanguageSetAgain = "AppLanguageSetAgain";
// The stored text starts with a digit, which a C++ identifier cannot, so name and text differ here
// and in FirstTimeAppOpen. Zero makes SplashScript prepare the save file and open the character
// selection.
inline constexpr const char* FirstTimeCharacterSelection = "1stTimeCharacterSelection";
inline constexpr const char* FirstTimeAppOpen = "1stTimeAppOpen";
inline constexpr const char* ConsentAnswer = "ConsentAnswer";
inline constexpr const char* IsRussia = "IsRussia";
inline constexpr const char* CountryName = "CountryName";
// The spelling is part of the key; correcting it would leave values already saved unread.
inline constexpr const char* RewardWacthed = "RewardWacthed";
inline constexpr const char* GameRated = "GameRated";
inline constexpr const char* ads_in_main_menu = "ads_in_main_menu";
inline constexpr const char* ad_openworld_timedelay = "ad_openworld_timedelay";

inline constexpr const char* CheckOnceDB1 = "CheckOnceDB1";
inline constexpr const char* CheckPerformance = "CheckPerformance";
inline constexpr const char* FirstTimeCheckGraphics2 = "FirstTimeCheckGraphics2";
inline constexpr const char* PServicesDB = "PServicesDB";
inline constexpr const char* DVC = "DVC";
inline constexpr const char* RecommendedGL = "RecommendedGL";
inline constexpr const char* RecommendedDD = "RecommendedDD";
inline constexpr const char* RecommendedTD = "RecommendedTD";
inline constexpr const char* GL = "GL";
inline constexpr const char* DD = "DD";
inline constexpr const char* TD = "TD";
inline constexpr const char* ScrXReso = "ScrXReso";
inline constexpr const char* ScrYReso = "ScrYReso";
}  // namespace StartupKeys

namespace StartupScenes {
// Passed as they stand to the scene loader, so they must match the scenes' names exactly.
inline constexpr const char* characterSelection = "characterSelection";
inline constexpr const char* MainMenu = "MainMenu";
}  // namespace StartupScenes

namespace StartupEvents {
inline constexpr const char* SplashSceneEnd = "SplashScene_End";
inline constexpr const char* CharCustomizationJSonCreated = "CharCustomization_JSon_Created";
}  // namespace StartupEvents
