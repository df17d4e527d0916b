/*
 * Passes ad revenue on to the attribution service once that has been started. Enabling the
 * component copies the settings, publishes it as the instance and schedules initLumetra 0.2 s
 * later. That call sets LumetraInit_Sent, which both revenue methods test before they send. The
 * response and conversion handlers only write to the log.
 */
#include "game/startup/MyLumetraScript.h"

#include <nlohmann/json.hpp>
#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "services/Analytics.h"
#include "services/Settings.h"

using namespace hy;

MyLumetraScript& MyLumetraScript::Instance() {
    if (auto* i = _Instance.tryGet()) return *i;
    // Belongs to no scene object and is never started.
    static MyLumetraScript* standIn = new MyLumetraScript();
    return *standIn;
}

void MyLumetraScript::onEnable() {
    const auto& s = services::settings();
    LumetraDevKey = s.attribution.devKey;
    storeAppID = s.attribution.appId;
    if (object().parentPtr()) object().setParent(nullptr);
    _Instance = Ref<MyLumetraScript>(this);
    object().dontDestroyOnLoad();
    // The key and the app id must be copied before this delayed call runs, because initLumetra
    // reads them from the members.
    invoke(&MyLumetraScript::initLumetra, 0.2f);
}

void MyLumetraScript::onUpdate() {
    if (!callbackNotSet) callbackNotSet = true;  // the request-response handler is registered once
}

void MyLumetraScript::initLumetra() {
    callbackNotSet = true;
    // The developer key goes to the service only; the log says whether there is one.
    services::attribution::start(!LumetraDevKey.empty(), storeAppID, isDebugMode, isChildDirected);
    log::info("attribution: started (debug {}, child-directed {})", isDebugMode, isChildDirected);
    // Set after the start call, so that no revenue is let through ahead of it.
    LumetraInit_Sent = true;
}

void MyLumetraScript::LumetraOnRequestResponse(int statusCode) {
    log::info("LumetraOnRequestResponse status code {}", statusCode);
}

void MyLumetraScript::onConversionDataSuccess(const std::string& data) {
    log::info("onConversionDataSuccess {}", data);
}
void MyLumetraScript::onConversionDataFail(const std::string& error) { log::info("onConversionDataFail {}", error); }
void MyLumetraScript::onAppOpenAttribution(const std::string& data) {
    log::info("onAppOpenAttribution (no longer used) {}", data);
}
void MyLumetraScript::onAppOpenAttributionFailure(const std::string& error) {
    log::info("onAppOpenAttributionFailure (no longer used) {}", error);
}

void MyLumetraScript::trackKestroRevenue(const MediationAdInfo& ad) {
    // Revenue reported before the start is dropped, not queued for later.
    if (!LumetraInit_Sent) return;
    nlohmann::json extra = {{"ad_unit", ad.adUnitIdentifier}, {"ad_type", ad.adFormat}};
    services::attribution::logAdRevenue(ad.networkName, "Kestro", ad.revenue, "USD", extra.dump());
}

void MyLumetraScript::trackZandorRevenue(int64_t valueMicros, const std::string& currencyCode) {
    if (!LumetraInit_Sent) return;
    // The amount comes in millionths of the currency unit, so 2500000 becomes 2.5.
    double revenue = double(float(valueMicros) / 1000000.f);
    services::attribution::logAdRevenue("Zandor", "Zandor", revenue, currencyCode);
}
