/*
 * Keeps moments as local-time text in the preferences and counts down to them. SaveDate writes
 * through format, savedOrNow reads back through parse, and countDown reports the time left about
 * once a second. The video functions share this code and read under a key of their own.
 */
#include "game/menu/freecoins/DateTimeExtension.h"

#include <cstdio>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/scene/Time.h"
#include "engine/storage/Preferences.h"

using namespace hy;

namespace DateTimeExtension {

std::string format(int64_t s) {
    std::time_t t = std::time_t(s);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

std::optional<int64_t> parse(std::string_view text) {
    std::string s(text);
    int mo, d, y, h, mi, se;
    char tail;
    // The final %c catches trailing text: a valid date fills six fields, while one followed by "x"
    // fills seven and is refused.
    if (std::sscanf(s.c_str(), "%d/%d/%d %d:%d:%d%c", &mo, &d, &y, &h, &mi, &se, &tail) != 6) return std::nullopt;
    // Days are checked only up to 31; mktime carries 02/30 over into March.
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || y < 1970 || y > 9999 || h < 0 || h > 23 || mi < 0 || mi > 59 ||
        se < 0 || se > 60)
        return std::nullopt;
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = se;
    // Lets mktime decide whether daylight saving time applies on that date.
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    if (t == std::time_t(-1)) return std::nullopt;
    return int64_t(t);
}

void SaveDate(int64_t moment, const char* key) { prefs::setString(key, format(moment)); }

// A missing or unreadable entry gives the present moment, so a countDown to it is due at once.
int64_t savedOrNow(const char* key) {
    int64_t now = time::calendarSeconds();
    if (!prefs::hasKey(key)) return now;
    auto v = parse(prefs::getString(key));
    if (!v) {
        log::warn("The stored moment under {} cannot be read; the offer counts as due", key);
        return now;
    }
    return *v;
}

int64_t GetSavedDate() { return savedOrNow(FreeCoinsKeys::SavedDate); }

// Parts are not padded, and hours restart at 24: 3725 seconds gives "1:2:5".
std::string countdownText(int64_t s) {
    if (s < 0) s = 0;
    int64_t h = (s / 3600) % 24, m = (s / 60) % 60, sec = s % 60;
    return std::to_string(h) + ":" + std::to_string(m) + ":" + std::to_string(sec);
}

// `remaining` and `due` belong to the caller and must outlive the routine.
Routine countDown(int64_t moment, int64_t& remaining, bool& due, std::function<void(const std::string&)> show) {
    remaining = moment - time::calendarSeconds();
    due = !(remaining > 0);
    for (;;) {
        // Tests the value from the previous round, so "0:0:0" is shown for a second before `due`
        // is set.
        if (remaining <= 0) {
            due = true;
            co_return;
        }
        remaining = moment - time::calendarSeconds();
        show(countdownText(remaining));
        co_await realSeconds(1);
    }
}

}  // namespace DateTimeExtension

namespace VideoDateTimeExtension {
void VideoSaveDate(int64_t moment, const char* key) { DateTimeExtension::SaveDate(moment, key); }
int64_t VideoGetSavedDate() { return DateTimeExtension::savedOrNow(FreeCoinsKeys::VideoSavedDate); }
}  // namespace VideoDateTimeExtension
