#include "game/startup/QuorraInitial.h"

#include "engine/platform/Device.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/storage/Preferences.h"
#include "game/startup/StartupKeys.h"
#include "services/Analytics.h"
#include "services/Settings.h"

using namespace hy;
namespace K = StartupKeys;

// The fetch and the activation go on after the first scene has gone, so their continuations need no
// component; each is handed to the main thread, where alone the preferences are written.
namespace {
void store(int adsInMenu, int openWorldDelay) {
    prefs::setInt(K::ads_in_main_menu, adsInMenu);
    prefs::setInt(K::ad_openworld_timedelay, openWorldDelay);
}

void complete(bool fetched) {
    if (!fetched) return;  // the defaults written at the start stay
    services::analytics::activateRemoteConfig([] {
        mainThread::post([] {
            store(QuorraInitial::GetIntegerFromRemoteConfig(K::ads_in_main_menu),
                  QuorraInitial::GetIntegerFromRemoteConfig(K::ad_openworld_timedelay));
        });
    });
}

void fetch() {
    services::analytics::fetchRemoteConfig([](bool ok) { mainThread::post([ok] { complete(ok); }); });
}
}  // namespace

int QuorraInitial::GetIntegerFromRemoteConfig(const std::string& key) {
    return int(services::analytics::remoteValue(key).value_or(0));
}

void QuorraInitial::onEnable() {
    if (object().parentPtr()) object().setParent(nullptr);
    prefs::setInt(K::ads_in_main_menu, 1);
    prefs::setInt(K::ad_openworld_timedelay, 180);
    if (device::systemMemoryMB() <= 3072) {
        prefs::setInt(K::QuorRaDB, 1);
        return;
    }
    services::analytics::checkDependencies([](bool available) {
        mainThread::post([available] {
            prefs::setInt(K::QuorRaDB, available ? 0 : 1);
            if (available)
                fetch();
            else
                services::report("analytics is not available; no events are kept in this run");
        });
    });
}

void QuorraInitial::FetchDataAsync() { fetch(); }
void QuorraInitial::FetchComplete(bool completed) { complete(completed); }

void QuorraInitial::SetValues() { store(adsinMainMenu, openWorldTimeDelay); }
