#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

/// The online open world's room script: chat, job invites and the seat bookkeeping of vehicles.
class ChatMultiplayerScript : public hy::Component {
public:
    static inline hy::Ref<ChatMultiplayerScript> instance;
    /// Tells every peer that `actorNumber` is (or is no longer) inside the vehicle with `viewId`.
    void CurrentOccupancy(bool inside, int viewId, int actorNumber);
    /// Tells every peer who drives the vehicle with `viewId` (-1: nobody).
    void DriverActorNo(int viewId, int actorNumber);
    void onEnable() override { instance = this; }
};
