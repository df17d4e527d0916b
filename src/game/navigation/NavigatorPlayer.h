#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"

namespace Tormund::Wayline {

/// The marker that the minimap follows, on the character and on vehicles.
class NavigatorPlayer : public hy::Component {
public:
    NavigatorPlayer() : order_(nextOrder()++) {}
    /// The first made of the markers that are enabled now (the map follows it when it has no other).
    static hy::Ref<hy::Object> firstLive() {
        NavigatorPlayer* best = nullptr;
        for (NavigatorPlayer* p : live())
            if (p->isActiveAndEnabled() && (!best || p->order_ < best->order_)) best = p;
        return best ? best->objectRef() : hy::Ref<hy::Object>();
    }

    void onEnable() override { live().push_back(this); }
    void onDisable() override { std::erase(live(), this); }

private:
    static std::vector<NavigatorPlayer*>& live() {
        static std::vector<NavigatorPlayer*> v;
        return v;
    }
    static uint64_t& nextOrder() {
        static uint64_t n = 0;
        return n;
    }
    uint64_t order_;
};

}  // namespace Tormund::Wayline
