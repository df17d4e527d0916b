/*
 * Tears the online lobby down step by step: connection, then the lobby scene if it is loaded, then
 * its own object.
 */
#include "game/multiplayer/BackFromLobby.h"

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/multiplayer/RoomClient.h"

void BackFromLobby::LeaveRoom() {
    if (RoomClient::connectedAndReady()) RoomClient::disconnect();
    if (hy::scenes::byName("DragRaceLobby-Random")) hy::scenes::unload("DragRaceLobby-Random");
    hy::Object::destroy(objectRef());
}
