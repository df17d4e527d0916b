#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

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

/// The view id of an object's view in the room; 0 for no object or one without a view.
inline int viewIdOf(const hy::Ref<hy::Object>& o) {
    auto v = o ? o->get<VantorView>() : hy::Ref<VantorView>();
    return v ? v->viewID : 0;
}
