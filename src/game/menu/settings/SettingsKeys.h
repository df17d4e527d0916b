#pragma once
// Keys of the settings screen and the helpers that its pages share.
#include "engine/core/List.h"
#include "engine/scene/Object.h"

namespace SettingsKeys {
inline constexpr const char* GL = "GL";
inline constexpr const char* TD = "TD";
inline constexpr const char* DD = "DD";
inline constexpr const char* RecommendedGL = "RecommendedGL";
inline constexpr const char* RecommendedTD = "RecommendedTD";
inline constexpr const char* RecommendedDD = "RecommendedDD";
inline constexpr const char* ControlSelection = "ControlSelection";
inline constexpr const char* TransmissionSelection = "TransmissionSelection";
inline constexpr const char* npa = "npa";
inline constexpr const char* ShowFPS = "ShowFPS";
}  // namespace SettingsKeys

namespace settingsPage {
/// One step of a previous/next pair over 0..top, wrapping at both ends.
inline int step(int value, int top, int direction) {
    int v = value + direction;
    if (v > top) return 0;
    if (v < 0) return top;
    return v;
}
/// The button sound of the settings pages.
void click();
/// The default of a setting from the device memory when the player presses Default: graphics level 0 to 3,
/// traffic and draw distance 1 to 4.
int defaultGraphicsLevel(int memoryMB);
int defaultLevel(int memoryMB);
}  // namespace settingsPage
