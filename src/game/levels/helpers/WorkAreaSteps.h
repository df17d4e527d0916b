#pragma once
// What the work areas of the tow and garbage levels do to the player's truck as they take it over: hold it
// with its drag, put it exactly into the area's pose, hide the area's marker, and place what it carries on
// its holder's slots.
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/scene/Object.h"
#include "game/levels/GameManager.h"

namespace hy {
class Component;
class Rigidbody;
}  // namespace hy

namespace workarea {

/// The rigid body of the player's vehicle, if there is one.
hy::Ref<hy::Rigidbody> playerBody();
/// The player's vehicle's drag: 4 holds it, 0.01 lets it drive.
void setPlayerDrag(float drag);
void setPlayerKinematic(bool on);
/// Puts the player's vehicle at `to`'s pose, kinematic and still.
void placePlayer(const hy::Ref<hy::Object>& to);
/// Hides the marker that the area's spawner put up.
void hideMarker(hy::Component& area);
/// An area starts taking the truck over: the screen goes blank, the area's marker goes and the truck is
/// held by its drag.
void beginTakeOver(hy::Component& area);
/// The held truck let go, put at `to`'s pose (see placePlayer) and held there again.
void moveHeldPlayer(const hy::Ref<hy::Object>& to);
/// The take-over done: the screen shows again and the truck's drag lets it drive.
void endTakeOver();
/// Each item of `items` on the slot of the same index: a child of it at its pose.
void placeOnSlots(const hy::List<hy::Ref<hy::Object>>& items, const hy::List<hy::Ref<hy::Object>>& slots);

/// A component of the player's vehicle or its children, switched off ones included.
template <class T>
hy::Ref<T> onPlayer() {
    auto gm = GameManager::instance;
    return gm && gm->Player ? gm->Player->getInChildren<T>(true) : hy::Ref<T>();
}

}  // namespace workarea
