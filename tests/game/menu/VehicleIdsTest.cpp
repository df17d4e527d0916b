// Stored vehicle keys from the earlier garage order reach the vehicles' IDs once, whole, and kept on disk.
#include <gtest/gtest.h>

#include "engine/storage/Preferences.h"
#include "engine/storage/ScratchFolder.h"
#include "game/menu/VehicleIds.h"

using namespace hy;

namespace {
struct VehicleIds : testsupport::DataFolderTest {
    VehicleIds() : DataFolderTest("hy-vehicle-ids") {}
};
}  // namespace

TEST_F(VehicleIds, StoredKeysMoveToTheIdsOfTheListOnce) {
    // The earlier order: the forklift at 13, the fire truck at 14, the two-door transporter at 24.
    prefs::setInt("Vehicle13Color", 3);
    prefs::setInt("Vehicle13EngineLevel", 2);
    prefs::setInt("Vehicle14Color", 5);
    prefs::setFloat("Vehicle24OrgTopSpeed", 105.5f);
    prefs::setInt("Vehicle1Color", 7);    // a car: stays
    prefs::setInt("Vehicle130Color", 9);  // not vehicle 13's
    prefs::setInt("Vehicle18Wheels", 1);  // a tow truck, where it was
    vehicleIds::moveStoredKeysToThisOrder();
    prefs::close();
    prefs::open();

    EXPECT_EQ(prefs::getInt("Vehicle16Color"), 3);
    EXPECT_EQ(prefs::getInt("Vehicle16EngineLevel"), 2);
    EXPECT_EQ(prefs::getInt("Vehicle13Color"), 5);
    EXPECT_FALSE(prefs::hasKey("Vehicle13EngineLevel"));
    EXPECT_FALSE(prefs::hasKey("Vehicle14Color"));
    EXPECT_FLOAT_EQ(prefs::getFloat("Vehicle26OrgTopSpeed"), 105.5f);
    EXPECT_FALSE(prefs::hasKey("Vehicle24OrgTopSpeed"));
    EXPECT_EQ(prefs::getInt("Vehicle1Color"), 7);
    EXPECT_EQ(prefs::getInt("Vehicle130Color"), 9);
    EXPECT_EQ(prefs::getInt("Vehicle18Wheels"), 1);

    // What is stored from now on is under the new IDs already: a later start moves nothing.
    prefs::setInt("Vehicle14Color", 4);
    vehicleIds::moveStoredKeysToThisOrder();
    EXPECT_EQ(prefs::getInt("Vehicle14Color"), 4);
    EXPECT_EQ(prefs::getInt("Vehicle13Color"), 5);
    EXPECT_EQ(prefs::getInt("Vehicle16Color"), 3);
}
