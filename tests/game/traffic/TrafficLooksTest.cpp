// A traffic vehicle's chosen decal: the body slot of each of its renderers takes it, white under decal 0.
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/levels/LevelsFixture.h"
#include "game/menu/Customizations.h"
#include "game/traffic/TrafficVehicleCustomizations.h"

namespace levels_test {
namespace {

TEST_F(Levels, ATrafficVehiclesChosenDecalGoesOnEveryBodySlotAndDecalZeroIsOnWhite) {
    Object& car = Object::create("TrafficCar");
    car.setActive(false);
    auto& look = car.add<Customizations>();
    look.Decals = {Texture::create(2, 2), Texture::create(2, 2)};
    auto& traffic = car.add<TrafficVehicleCustomizations>();
    traffic.randomCustomizations = false;
    const Color red(1, 0, 0, 1);
    std::vector<Ref<MeshRenderer>> renderers;
    for (int k = 0; k < 2; ++k) {
        auto& r = Object::create("Body" + std::to_string(k), &car).add<MeshRenderer>();
        // Both renderers get the same layout, trim in slot 0 and paint in slot 1. The paint starts
        // red so that a kept colour can be told from the white of decal 0.
        r.setSharedMaterials({Material::create("Trim"), Material::create("Paint", ShaderKind::Lit, red)});
        renderers.push_back(Ref<MeshRenderer>(r));
        traffic.meshRenderer.push_back(Ref<MeshRenderer>(r));
        // This list runs parallel to meshRenderer: entry k is the material slot that takes the
        // decal on renderer k. The 1 picks the paint, so both lists must grow together.
        traffic.materialNumber.push_back(1);
    }
    // Looks the slot up again at each call, so a check sees whichever material the renderer holds
    // by then.
    auto paint = [&](int k) { return renderers[size_t(k)]->materials()[1]; };
    auto trim = [&](int k) { return renderers[size_t(k)]->materials()[0]; };

    traffic.decalNo = 1;
    traffic.DoSpecificCustomizations();  // decals not asked for: nothing changes
    EXPECT_FALSE(paint(0)->mainTexture());

    traffic.SetDecal = true;
    traffic.DoSpecificCustomizations();
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(paint(k)->mainTexture(), look.Decals[1]) << k;
        EXPECT_EQ(paint(k)->color(), red) << k << ": a decal other than the first keeps the paint";
        // The trim must stay bare, which shows that the slot number is respected and not just the
        // renderer.
        EXPECT_FALSE(trim(k)->mainTexture()) << k;
    }
    traffic.decalNo = 0;
    traffic.DoSpecificCustomizations();
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(paint(k)->mainTexture(), look.Decals[0]) << k;
        EXPECT_EQ(paint(k)->color(), Color(1, 1, 1, 1)) << k;
    }
    // Only indices 0 and 1 exist, so 7 must neither change the texture left by the previous step
    // nor log an error.
    traffic.decalNo = 7;  // no such decal: the paint goes white only for decal 0, the texture stays
    traffic.DoSpecificCustomizations();
    EXPECT_EQ(paint(1)->mainTexture(), look.Decals[0]);
    EXPECT_EQ(log::errorCount(), 0);
}

}  // namespace
}  // namespace levels_test
