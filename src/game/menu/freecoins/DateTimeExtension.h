#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Routine.h"

/// Stored moments of the free-coins timers: local date and time as text ("12/29/2026 14:05:09"), read
/// back with the same form. A moment that cannot be read counts as now, so the offer is due.
namespace DateTimeExtension {
/// Calendar seconds as the stored text.
std::string format(int64_t calendarSeconds);
/// The stored text as calendar seconds; nothing when it cannot be read.
std::optional<int64_t> parse(std::string_view text);
void SaveDate(int64_t moment, const char* key);
/// "SavedDate", or now when it is absent or unreadable.
int64_t GetSavedDate();
/// The moment under a key, or now when it is absent or unreadable.
int64_t savedOrNow(const char* key);
/// Hours, minutes and seconds of a span without leading zeros ("0:59:7"); days are not shown.
std::string countdownText(int64_t seconds);
/// Counts down to `moment` once a real second, keeping the seconds left in `remaining` and showing them as
/// countdown text through `show`; `due` is set once none are left.
hy::Routine countDown(int64_t moment, int64_t& remaining, bool& due, std::function<void(const std::string&)> show);
}  // namespace DateTimeExtension

namespace VideoDateTimeExtension {
void VideoSaveDate(int64_t moment, const char* key);
/// "VideoSavedDate", or now when it is absent or unreadable.
int64_t VideoGetSavedDate();
}  // namespace VideoDateTimeExtension

namespace FreeCoinsKeys {
inline constexpr const char* SavedDate = "SavedDate";
inline constexpr const char* VideoSavedDate = "VideoSavedDate";
inline constexpr const char* FreeW1 = "FreeW1";
inline constexpr const char* Watchdb = "Watchdb";
inline constexpr const char* RewardWacthed = "RewardWacthed";
}  // namespace FreeCoinsKeys
