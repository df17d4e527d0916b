#include "game/multiplayer/RoomClient.h"

// No online rooms yet: the client is never connected.
namespace RoomClient {
bool connectedAndReady() { return false; }
void disconnect() {}
void setMessageQueueRunning(bool) {}
}  // namespace RoomClient
