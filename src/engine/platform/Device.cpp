/*
 * Collects facts about the machine from SDL, uname and /proc/cpuinfo and serves them through
 * info(), which the small getters read. Facts set by fix() take precedence until unfix(). The
 * device's own are detected at the first info() call that finds nothing fixed, then kept for the
 * rest of the run.
 */
#include "engine/platform/Device.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>

namespace hy::device {

namespace {
// A function-local static is built on first use, so it is ready even for a caller that runs during
// static initialisation.
std::optional<Info>& fixedInfo() {
    static std::optional<Info> f;
    return f;
}

std::string lower(std::string_view s) {
    std::string o(s);
    for (char& c : o) c = char(std::tolower(static_cast<unsigned char>(c)));
    return o;
}

// The first line in the file with a usable value wins, whichever key it starts with: "model name :
// X" gives "X". A value of blanks alone is erased whole and the search goes on.
std::string cpuDescription() {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        for (const char* key : {"model name", "Hardware", "Processor"}) {
            if (line.rfind(key, 0) != 0) continue;
            auto colon = line.find(':');
            if (colon == std::string::npos) continue;
            std::string v = line.substr(colon + 1);
            v.erase(0, v.find_first_not_of(" \t"));
            if (!v.empty()) return v;
        }
    }
    return "";
}

std::string localeCode() {
    if (SDL_Locale* locs = SDL_GetPreferredLocales()) {
        std::string code;
        // The first locale is the user's preferred one. Its country may be null: "pt" with "BR"
        // gives "pt-BR", while "ar" alone stays "ar".
        if (locs[0].language) {
            code = locs[0].language;
            if (locs[0].country) code += std::string("-") + locs[0].country;
        }
        SDL_free(locs);
        if (!code.empty()) return code;
    }
    return "";
}

bool hasAccelerometer() {
    // The sensor subsystem is started just for this count and stopped again, unless it was already
    // running.
    const bool was = SDL_WasInit(SDL_INIT_SENSOR);
    if (!was && SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return false;
    bool found = false;
    for (int k = 0; k < SDL_NumSensors(); ++k) found = found || SDL_SensorGetDeviceType(k) == SDL_SENSOR_ACCEL;
    if (!was) SDL_QuitSubSystem(SDL_INIT_SENSOR);
    return found;
}
}  // namespace

Language languageFromLocale(std::string_view code) {
    // The encoding is cut off and the separator unified, so "pt_BR.UTF-8" becomes "pt-br" and then
    // the language "pt".
    std::string c = lower(code.substr(0, code.find('.')));
    std::replace(c.begin(), c.end(), '_', '-');
    std::string lang = c.substr(0, c.find('-'));
    if (lang.empty() || lang == "c" || lang == "posix") return Language::Unknown;
    if (lang == "zh") {
        // The traditional marks are tested first, so "zh-Hant-CN" is traditional despite its
        // region. A bare "zh" matches neither group and stays Chinese.
        if (c.find("hant") != std::string::npos || c.find("-tw") != std::string::npos ||
            c.find("-hk") != std::string::npos || c.find("-mo") != std::string::npos)
            return Language::ChineseTraditional;
        if (c.find("hans") != std::string::npos || c.find("-cn") != std::string::npos ||
            c.find("-sg") != std::string::npos)
            return Language::ChineseSimplified;
        return Language::Chinese;
    }
    static const std::pair<const char*, Language> table[] = {
        {"en", Language::English},    {"ar", Language::Arabic},     {"fr", Language::French},
        {"de", Language::German},     {"hi", Language::Hindi},      {"id", Language::Indonesian},
        {"in", Language::Indonesian}, {"it", Language::Italian},    {"ja", Language::Japanese},
        {"ko", Language::Korean},     {"pt", Language::Portuguese}, {"ru", Language::Russian},
        {"es", Language::Spanish},
    };
    for (auto& [k, l] : table)
        if (lang == k) return l;
    return Language::Other;
}

Info detect() {
    Info i;
    i.memoryMB = SDL_GetSystemRAM();
    i.processorCount = SDL_GetCPUCount();
    i.processorType = cpuDescription();
    struct utsname u;
    if (uname(&u) == 0) {
        i.osName = u.sysname;
        i.osVersion = u.release;
    } else {
        i.osName = SDL_GetPlatform();
    }
    // With no locale to report, the code is empty, which replaces the default "en" and makes the
    // language Unknown.
    i.languageCode = localeCode();
    i.language = languageFromLocale(i.languageCode);
    i.tiltSensor = hasAccelerometer();
    return i;
}

// A reference taken while facts are fixed points into the fixed copy, so it must not be used after
// unfix().
const Info& info() {
    if (fixedInfo()) return *fixedInfo();
    static const Info real = detect();
    return real;
}

int systemMemoryMB() { return info().memoryMB; }
int processorCount() { return info().processorCount; }
std::string processorType() { return info().processorType; }
std::string operatingSystem() {
    const Info& i = info();
    return i.osVersion.empty() ? i.osName : i.osName + " " + i.osVersion;
}
Language language() { return info().language; }

void fix(const Info& facts) { fixedInfo() = facts; }
void unfix() { fixedInfo().reset(); }

}  // namespace hy::device
