/*
 * Keeps the state of a page with two choices, both saved as preferences; adscounter and ShowFps
 * mirror the stored values once the page has been enabled.
 */
#pragma once
#include "engine/core/List.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
}

/// The other-options page: personalised ads and the frame-rate counter.
class OtherSettings : public hy::Component {
public:
    hy::List<hy::Ref<hy::Object>> showPersAds;
    int adscounter = 0;
    hy::Ref<hy::Object> recommended;
    bool ShowFps = false;
    hy::Ref<hy::Object> Yes, No;

    void ApplyDefaultLevel();
    void ApplyPersonalizedAdsValue(int value);
    void NextPAbtn();
    void PreviousPAbtn();
    void FpsClick(int value);
    void onEnable() override;
};
