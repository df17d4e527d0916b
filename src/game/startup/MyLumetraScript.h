#pragma once
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

/// The game's glue to the attribution service: starts it and logs ad revenue there. This build has no
/// attribution service, so what would be sent is written to the game's log.
class MyLumetraScript : public hy::Component {
public:
    /// What the mediation service reports about a paid ad.
    struct MediationAdInfo {
        std::string networkName;
        std::string adUnitIdentifier;
        std::string adFormat;
        double revenue = 0;
    };

    bool LumetraInit_Sent = false;
    static inline hy::Ref<MyLumetraScript> _Instance;
    /// Configuration values of the attribution service.
    std::string LumetraDevKey;
    std::string storeAppID;
    bool isDebugMode = false;
    bool isChildDirected = false;
    bool callbackNotSet = false;

    /// The running glue, or an unstarted stand-in whose revenue calls do nothing.
    static MyLumetraScript& Instance();

    void initLumetra();
    void LumetraOnRequestResponse(int statusCode);
    virtual void onConversionDataSuccess(const std::string& data);
    virtual void onConversionDataFail(const std::string& error);
    virtual void onAppOpenAttribution(const std::string& data);
    virtual void onAppOpenAttributionFailure(const std::string& error);
    void trackKestroRevenue(const MediationAdInfo& ad);
    /// A primary-network ad worth `valueMicros` millionths of `currencyCode`.
    void trackZandorRevenue(int64_t valueMicros, const std::string& currencyCode);

    void onEnable() override;
    void onUpdate() override;
};
