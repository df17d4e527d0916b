#include <gtest/gtest.h>

#include "content/world/District.h"
#include "content/world/Scenery.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/render/LODGroup.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/menu/smallDeviceExceptions.h"

using namespace hy;
using SceneryLod = hy::testing::PhysicsFixture;

// The roadside props of a district each get a level of detail: drawn near the camera, culled once small on
// screen, whether their mesh sits on the prop or on a child.
TEST_F(SceneryLod, RoadsidePropsAreDrawnNearAndCulledFar) {
    auto d = world::downtown();
    Object& root = Object::create("Root");
    Object& district = world::buildDistrict(d, &root);
    world::buildScenery(d, root, district);
    runtime::frame(0.02f);

    auto props = root.findChild("Scenery/Roadside Props");
    ASSERT_TRUE(props);
    auto gen = props->get<LODGenerator>();
    ASSERT_TRUE(gen);
    ASSERT_GT(gen->targetObjects.count(), 10);
    for (const char* kind : {"Static", "Knock-down"}) {
        auto group = props->findChild(kind)->children().front();
        auto lod = group->get<LODGroup>();
        ASSERT_TRUE(lod) << kind;
        Vec3 at = group->transform().position();
        lod->select(at + Vec3(0, 1.5f, 8), 60, false, 0);
        EXPECT_EQ(lod->currentLod(), 0) << kind << " close by";
        lod->select(at + Vec3(0, 1.5f, 150), 60, false, 0);
        EXPECT_EQ(lod->currentLod(), -1) << kind << " far off";
        lod->select(at + Vec3(0, 1.5f, 8), 60, false, 0);
        EXPECT_EQ(lod->currentLod(), 0) << kind << " close again";
    }
}
