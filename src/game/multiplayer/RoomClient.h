#pragma once
#include <string>

#include "engine/core/List.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace hy {
class Object;
class Transform;
}  // namespace hy

/// The client of the online rooms service, as the level flow uses it.
namespace RoomClient {
bool connectedAndReady();
void disconnect();
/// Switches the processing of incoming messages on or off.
void setMessageQueueRunning(bool on);
}  // namespace RoomClient
