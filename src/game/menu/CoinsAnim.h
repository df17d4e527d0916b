#pragma once
#include "engine/scene/Component.h"

namespace hy {
class Text;
}

/// Shows a change of the wallet as a count-up on a text. Callers change the wallet themselves.
class CoinsAnim : public hy::Component {
public:
    hy::Ref<hy::Text> CoinsText;
    float duration = 1;
    float timer = 0;
    int targetValue = 0;

    void StartAnimating(int startValue, int targetCoins);
    void onDisable() override;

private:
    hy::Routine countUp(int from, int to);
    hy::RoutineId counting_;
};
