#pragma once
#include "engine/scene/Component.h"

/// The first level's parking-choice panel: slows the game while it shows and offers easy or accurate
/// parking.
class pauseGameTut : public hy::Component {
public:
    /// Time scale 0.3 and the vehicle braked.
    void SlowDown();
    /// Time scale 1 and the vehicle free.
    void speedUp();
    /// Button: the vehicle is placed in the bay.
    void easyParking();
    /// Button: the player parks; easy parking is offered after a countdown.
    void AccurateParking();
    void onEnable() override { SlowDown(); }
};
