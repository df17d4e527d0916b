#pragma once
#include "engine/scene/Component.h"

/// On a button: presses it by itself 4 s after it is shown, in single-player mission play.
class autoPress : public hy::Component {
public:
    void onStart() override;
    void onEnable() override;

private:
    void press();
};
