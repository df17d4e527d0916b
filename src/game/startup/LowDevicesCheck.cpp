/*
 * Destroys its own object on being enabled if the LowerDvc preference is 1.
 */
#include "game/startup/LowDevicesCheck.h"

#include "engine/scene/Object.h"
#include "engine/storage/Preferences.h"
#include "game/startup/StartupKeys.h"

void LowDevicesCheck::onEnable() {
    if (hy::prefs::getInt(StartupKeys::LowerDvc) == 1) hy::Object::destroy(objectRef());
}
