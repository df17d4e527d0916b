// Texture effects and look-at helpers.
#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "game/levels/helpers/TextureEffects.h"

namespace {

using namespace hy;

TEST(TextureMasking, TheMaskPixelStaysInsideTheMaskAtTheFarEdges) {
    struct Case {
        float u, v;
        int index;
    };
    // The index is x + y * width, with each coordinate held to the last pixel. For u = 1, 1 * 4 =
    // 4 becomes 3; for 0.99, 3.96 is cut to 3, so both corners give 3 + 3 * 4 = 15.
    for (const Case& c : {Case{0, 0, 0}, Case{0.5f, 0.5f, 2 + 2 * 4}, Case{1, 0, 3}, Case{0, 1, 3 * 4}, Case{1, 1, 15},
                          Case{0.99f, 0.99f, 15}}) {
        SCOPED_TRACE(c.u);
        EXPECT_EQ(TextureMasking::maskIndex(c.u, c.v, 4, 4), c.index);
    }
}

TEST(TextureMasking, TheMaskBlendsDirtToCleanByItsRedChannel) {
    auto dirty = Texture::create(2, 1, Color(0, 0, 0, 1));
    auto clean = Texture::create(2, 1, Color(1, 1, 1, 1));
    auto mask = Texture::create(2, 1, Color(0, 0, 0, 1));
    // Only red is raised, yet green is checked below: the red value weights all colour channels.
    mask->setPixel(1, 0, Color(0.5f, 0, 0, 1));
    auto out = TextureMasking::CombineTextures(*dirty, *clean, *mask);
    EXPECT_FLOAT_EQ(out->getPixel(0, 0).r, 0);
    EXPECT_NEAR(out->getPixel(1, 0).g, 0.5f, 0.01f);
}

}  // namespace
