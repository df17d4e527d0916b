#pragma once
#include "engine/scene/Component.h"

/// The open world's nitro panel: when the nitro is spent, a rewarded video refills it.
class NosUI : public hy::Component {
public:
    static inline hy::Ref<NosUI> instance;
    /// Asks for rewarded video 12.
    void WatchAdtoUnlock();
    /// The video's grant: the nitro refilled to 5.
    void BacktoNormal();
    void onEnable() override { instance = this; }
};
