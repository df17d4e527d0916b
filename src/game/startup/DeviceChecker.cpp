/*
 * Sorts the device into a tier by memory and renderer, then applies the result to the screen in a
 * second, delayed step. Delay classifies only while its flags in the preferences are unset, and
 * writes the tier together with a recommended copy. It then starts DelaySetResolution and, without
 * waiting for it, switches on the objects for the country check and the splash. DelaySetResolution
 * derives the drawing size, frame rate and quality level from the stored GL value, so the
 * classification has to come first.
 */
#include "game/startup/DeviceChecker.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/Quality.h"
#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "game/startup/StartupKeys.h"

using namespace hy;

void DeviceChecker::onStart() { start(Delay()); }

bool DeviceChecker::IsAppInstalled(const std::string& bundleID) {
    try {
        // There is no app store on this platform.
        (void)bundleID;
        return false;
    } catch (const std::exception& e) {
        log::warn("exception{}", e.what());
        return false;
    }
}

int DeviceChecker::parseApiLevel(const std::string& os) {
    size_t dash = os.find('-');
    if (dash == std::string::npos || dash + 1 >= os.size()) return 0;
    // From "API-29 (x)" this takes "29 ", which gives 2, then 2 * 10 + 9 = 29, and the space ends
    // the number. Non-digits before the first digit are skipped, so "v29" also gives 29; of "1234"
    // only 123 is read.
    std::string three = os.substr(dash + 1, 3);
    int v = 0;
    bool any = false;
    for (char c : three) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            v = v * 10 + (c - '0');
            any = true;
        } else if (any) {
            break;
        }
    }
    return any ? v : 0;
}

bool DeviceChecker::softwareRenderer(std::string_view renderer) {
    std::string r(renderer);
    // The cast is needed because std::tolower is undefined for negative values other than EOF,
    // which a plain char can hold.
    for (char& c : r) c = char(std::tolower(static_cast<unsigned char>(c)));
    for (const char* name : {"llvmpipe", "softpipe", "swrast"})
        if (r.find(name) != std::string::npos) return true;
    return false;
}

DeviceChecker::Tier DeviceChecker::tierFor(int m, std::string_view renderer) {
    // The bounds are inclusive: 2048 MB takes the first row and 2049 MB the second. Those two rows
    // differ only in PServicesDB, where -1 tells Delay to keep the value it has just written.
    Tier t = m <= 2048   ? Tier{1, 0, 1, 0, -1}
             : m <= 3072 ? Tier{1, 0, 1, 0, 0}
             : m <= 4096 ? Tier{3, 2, 3, 2, 0}
                         : Tier{4, 3, 4, 3, 0};
    // Only GL is lowered: 8192 MB with llvmpipe still gets DVC 4, TD 3 and DD 4, but GL 0.
    if (softwareRenderer(renderer)) t.GL = 0;
    return t;
}

Routine DeviceChecker::Delay() {
    co_await seconds(0.5f);
    namespace K = StartupKeys;
    if (prefs::getInt(K::CheckOnceDB1) == 0) {
        serviceavlbl = IsAppInstalled("com.android.vending");
        ApiLvl = parseApiLevel(device::operatingSystem());
    }
    if (prefs::getInt(K::CheckPerformance) == 0) {
        int memory = device::systemMemoryMB();
        // PServicesDB is decided in two steps. IsAppInstalled returns false, so this branch writes
        // 1; on the first classification the tier row below replaces that with 0 above 2048 MB and
        // leaves it at or below.
        if (!serviceavlbl || (ApiLvl == 27 && prefs::getInt(K::LowerDvc) == 1)) {
            prefs::setInt(K::PServicesDB, 1);
        } else {
            prefs::setInt(K::PServicesDB, 0);
            if (memory <= 1024) prefs::setInt(K::PServicesDB, 1);
        }
        prefs::setInt(K::CheckPerformance, 1);
        prefs::setInt(K::CheckOnceDB1, 1);
        if (prefs::getInt(K::FirstTimeCheckGraphics2) == 0) {
            Tier t = tierFor(memory, graphics::describe());
            prefs::setInt(K::DVC, t.DVC);
            prefs::setInt(K::TD, t.TD);
            prefs::setInt(K::DD, t.DD);
            prefs::setInt(K::GL, t.GL);
            if (t.PServicesDB >= 0) prefs::setInt(K::PServicesDB, t.PServicesDB);
            prefs::setInt(K::FirstTimeCheckGraphics2, 1);
            // The recommended values are copied before DelaySetResolution is started, so they hold
            // the tier's own levels without the reduction made there.
            prefs::setInt(K::RecommendedGL, prefs::getInt(K::GL));
            prefs::setInt(K::RecommendedDD, prefs::getInt(K::DD));
            prefs::setInt(K::RecommendedTD, prefs::getInt(K::TD));
        }
    }
    start(DelaySetResolution());
    if (CountryDetection) CountryDetection->setActive(true);
    if (SplashScripts) SplashScripts->setActive(true);
}

Routine DeviceChecker::DelaySetResolution() {
    co_await seconds(1);
    namespace K = StartupKeys;
    int memory = device::systemMemoryMB();
    std::string cpu = device::processorType();
    if (memory <= 3072 || cpu.find("Cortex-A53") != std::string::npos || cpu.find("Cortex-A75") != std::string::npos ||
        ApiLvl == 29) {
        prefs::setInt(K::GL, std::max(0, prefs::getInt(K::GL) - 1));
        prefs::setInt(K::TD, std::max(0, prefs::getInt(K::TD) - 1));
    }
    int gl = prefs::getInt(K::GL);
    int w = screen::width(), h = screen::height();
    // With GL 1, a 1920 x 1080 screen is drawn at 1536 x 864 and 30 frames per second; GL 2 keeps
    // the full size at 50, and higher levels run at 60.
    float scale = gl == 0 ? 0.6f : gl == 1 ? 0.8f : 1.f;
    int fps = gl == 0 || gl == 1 ? 30 : gl == 2 ? 50 : 60;
    CurrentResW = int(float(w) * scale);
    CurrentResH = int(float(h) * scale);
    screen::setResolution(CurrentResW, CurrentResH, true);
    screen::setTargetFrameRate(fps);
    prefs::setInt(K::ScrXReso, CurrentResW);
    prefs::setInt(K::ScrYReso, CurrentResH);
    co_await seconds(0.5f);
    // GL is read again instead of reusing gl, so a change made during the wait above counts.
    quality::setLevel(prefs::getInt(K::GL));
}
