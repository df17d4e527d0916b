#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace hy {
class Object;
class Text;
}  // namespace hy

/// A coin text of the free-coins dialogue that counts up for two seconds, then shows the wallet.
class CoinAddingAnimMenu : public hy::Component {
public:
    hy::Ref<hy::Object> CoindAddingSoundd;
    int Score = 0;

    void DelayDisable();
    void onEnable() override;

private:
    hy::Routine ScoreUpdater();
    hy::RoutineId running_;
};

/// Hides its own object 2.5 s after it is shown.
class DisableObjecta : public hy::Component {
public:
    void DisableObjects();
    void onEnable() override;
    void onDisable() override;
};
