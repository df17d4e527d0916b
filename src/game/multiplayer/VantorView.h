#pragma once
#include "engine/scene/Component.h"

/// The stream of a networked object's per-view state, and what came with a message.
struct VantorStream {
    bool isWriting = false;
};
struct VantorMessageInfo {
    int senderActor = -1;
};

/// A networked object's view in an online room: its id, its creator and its present owner.
class VantorView : public hy::Component {
public:
    int viewID = 0;
    /// The actor that created the object, and the one that controls it now.
    int creatorActorNr = -1;
    int ownerActorNr = -1;
    /// Whether the local player controls this view.
    bool isMine = false;
    /// Asks the room to make the local player the owner.
    void RequestOwnership();
};
