// Online operations that getting in and out reaches; the room traffic comes with online play.
#include "engine/core/Log.h"
#include "game/multiplayer/ChatMultiplayerScript.h"
#include "game/multiplayer/SendDataCharacter.h"
#include "game/multiplayer/VantorView.h"

void VantorView::RequestOwnership() { notBuilt(); }
void ChatMultiplayerScript::CurrentOccupancy(bool inside, int viewId, int actorNumber) { notBuilt(); }
void ChatMultiplayerScript::DriverActorNo(int viewId, int actorNumber) { notBuilt(); }
void SendDataCharacter::DisableVantorTransform(int characterViewId, int vehicleViewId, bool gettingOut) { notBuilt(); }
void SendDataCharacter::EnableVantorInstant(int characterViewId, int vehicleActorNo) { notBuilt(); }
