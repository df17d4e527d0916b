#pragma once
#include "engine/scene/Component.h"

/// The gameplay coin text: shows the wallet when enabled.
class gameplayCoins : public hy::Component {
public:
    void onEnable() override;
};

/// The main menu's coin text: registers with the menu and shows the wallet.
class GetCoins : public hy::Component {
public:
    void DisplayCoins();
    void onEnable() override;
};

/// Shows the player's name.
class getUserName : public hy::Component {
public:
    void onEnable() override;
};
