#pragma once
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Transform;
class Canvas;
}  // namespace hy
class CS_Pickable;

/// Base of the crane controllers: an operation that scene events start and complete, with objects shown
/// and hidden for its duration, and notices when a load is picked up or dropped.
class CS_Controller : public hy::Component {
public:
    /// Shown when an operation starts, hidden when it completes.
    hy::List<hy::Ref<hy::Object>> toOpen;
    /// Hidden when an operation starts, shown when it completes.
    hy::List<hy::Ref<hy::Object>> toClose;
    /// Enabled while an operation runs; optional.
    hy::Ref<hy::Canvas> controllerCanvas;
    /// The load to lift first.
    hy::Ref<hy::Object> toPickup;
    hy::Event<> onStartOperation;
    hy::Event<> onCompleteOperation;
    hy::Event<> onPickupObject;
    hy::Event<> onDropObject;
    /// Set once an operation has started; the motions run only while it is set.
    bool isInitiated = false;

    virtual void ObjectDropped(CS_Pickable& cranePickable);
    virtual void ObjectPicked(CS_Pickable& cranePickable);
    virtual void Inititate();
    /// Makes `toPick`'s object the load to lift, then starts the operation.
    virtual void Inititate(hy::Transform& toPick);
    /// Undoes the start's shows and hides; motions and `isInitiated` are left as they are.
    virtual void CompleteTask();

private:
    /// The operation's shows and hides: `toOpen` shown and `toClose` hidden and the canvas on while `running`,
    /// the other way round after.
    void showOperation(bool running);
};
