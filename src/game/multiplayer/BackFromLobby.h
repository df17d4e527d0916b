#pragma once
#include "engine/scene/Component.h"

/// The lobby's object that survives into the menu: leaves the room, unloads the lobby scene and removes
/// itself. Online rooms are not available in this version.
class BackFromLobby : public hy::Component {
public:
    static inline hy::Ref<BackFromLobby> instance;
    void LeaveRoom();
    void onEnable() override { instance = hy::Ref<BackFromLobby>(this); }
};
