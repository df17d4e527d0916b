#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/UiFixture.h"

using namespace hy;

namespace {
/// Draws the UI as laid out and reads the picture back, bottom row first, through a PNG file.
TexturePtr drawnPicture(const char* name) {
    if (!ui::drawNow()) return nullptr;
    auto path = (std::filesystem::temp_directory_path() / name).string();
    if (!ui::saveScreenshot(path)) return nullptr;
    auto img = Texture::fromPng(path);
    std::filesystem::remove(path);
    return img;
}
}  // namespace

// Draws on an off-screen GLES 3 surface and reads the picture back.
TEST_F(UiFixture, RoundedPanelsTextAndRoundMasksDrawAsLaidOut) {
    if (!ui::ensureDrawingSurface(320, 200)) GTEST_SKIP() << "no off-screen drawing here";
    screenSize(320, 200);
    int errorsBefore = log::errorCount();
    auto& c = canvas({320, 200});
    Image& back = panel(c, "Back");
    back.color = {0, 0, 1, 1};
    auto& p = element(c, "Panel", {0.5f, 0.5f}, {200, 120});
    Image& face = p.add<Image>();
    face.color = {1, 0, 0, 1};
    face.cornerRadius = 30;
    auto& t = element(p, "Title", {0.5f, 1}, {200, 40}, {0, 0});
    t.addWith<Text>([](Text& x) {
        x.text = "مرحبا 你好";
        x.color = {1, 1, 1, 1};
        x.fontSize = 24;
        x.alignment = TextAnchor::MiddleCenter;
    });
    auto& win = element(c, "Round", {1, 0}, {60, 60}, {-10, 10});  // 250..310 × 10..70
    win.add<Image>().cornerRadius = 30;
    win.add<Mask>().showMaskGraphic = false;
    auto& inside = element(win, "Inside", {0.5f, 0.5f}, {200, 200});
    inside.add<Image>().color = {0, 1, 0, 1};
    frame();
    auto img = drawnPicture("hy-ui-drawing-test.png");
    ASSERT_TRUE(img);
    auto near = [](Color a, Color b) {
        return std::fabs(a.r - b.r) < 0.1f && std::fabs(a.g - b.g) < 0.1f && std::fabs(a.b - b.b) < 0.1f;
    };
    // The panel spans 60..260 × 40..160; PNG rows were saved top first and load bottom first.
    EXPECT_TRUE(near(img->getPixel(160, 70), {1, 0, 0}));  // panel face
    Color corner = img->getPixel(62, 42);
    EXPECT_TRUE(near(corner, {0, 0, 1})) << corner.r << " " << corner.g << " " << corner.b;  // cut off by the corner
    EXPECT_TRUE(near(img->getPixel(90, 42), {1, 0, 0}));  // along the bottom edge, inside
    int white = 0;
    for (int y = 120; y < 160; ++y)
        for (int x = 60; x < 260; ++x) white += near(img->getPixel(x, y), {1, 1, 1});
    EXPECT_GT(white, 60);                                   // the shaped title drew glyphs
    EXPECT_TRUE(near(img->getPixel(280, 40), {0, 1, 0}));   // inside the round mask
    EXPECT_TRUE(near(img->getPixel(308, 12), {0, 0, 1}));   // outside its circle, in its square
    EXPECT_TRUE(near(img->getPixel(240, 100), {1, 0, 0}));  // the masked child is cut off beyond the mask
    EXPECT_EQ(log::errorCount(), errorsBefore);
}

// The glyph atlas starts short and grows as glyphs fill it; text packed before it grew draws as it did.
TEST_F(UiFixture, TextLooksTheSameAfterTheGlyphAtlasGrows) {
    if (!ui::ensureDrawingSurface(320, 200)) GTEST_SKIP() << "no off-screen drawing here";
    screenSize(320, 200);
    auto& c = canvas({320, 200});
    panel(c, "Back").color = {0, 0, 0, 1};
    auto& title = element(c, "Title", {0.5f, 0.5f}, {300, 80});
    title.addWith<Text>([](Text& x) {
        x.text = "Haulyard 42";
        x.color = {1, 1, 1, 1};
        x.fontSize = 40;
        x.alignment = TextAnchor::MiddleCenter;
    });
    auto picture = [&](const char* name) {
        frame();
        auto img = drawnPicture(name);
        EXPECT_TRUE(img);
        return img;
    };
    auto before = picture("hy-ui-atlas-before.png");
    const int heightBefore = ui::detail::atlas().height();

    // Many large glyphs, drawn once, push the atlas past its first height.
    auto& filler = element(c, "Filler", {0.5f, 0.5f}, {320, 200});
    Text& many = filler.add<Text>();
    many.text = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    many.color = {1, 1, 1, 1};
    for (int size : {70, 90, 110, 130}) {
        many.fontSize = size;
        picture("hy-ui-atlas-filler.png");
    }
    ASSERT_GT(ui::detail::atlas().height(), heightBefore);
    filler.setActive(false);

    auto after = picture("hy-ui-atlas-after.png");
    ASSERT_TRUE(before && after);
    int differ = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            Color a = before->getPixel(x, y), b = after->getPixel(x, y);
            differ += std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.02f;
        }
    EXPECT_EQ(differ, 0);
}

// A box only outlined is drawn round its inside, and what an opaque box covers is not drawn under it: the
// picture is the one the whole quads give, inside and out.
TEST_F(UiFixture, OutlinedAndCoveredBoxesLookAsDrawnWhole) {
    if (!ui::ensureDrawingSurface(320, 200)) GTEST_SKIP() << "no off-screen drawing here";
    screenSize(320, 200);
    auto& c = canvas({320, 200});
    panel(c, "Back").color = {0, 0, 1, 1};
    Image& veil = element(c, "Veil", {0.5f, 0.5f}, {240, 140}).add<Image>();  // 40..280 × 30..170
    veil.color = {0, 1, 0, 0.5f};
    veil.cornerRadius = 12;
    auto& face = element(c, "Face", {0.5f, 0.5f}, {120, 80});  // 100..220 × 60..140
    Image& faceImage = face.add<Image>();
    faceImage.color = {1, 0, 0, 1};
    faceImage.cornerRadius = 10;
    auto& ring = element(c, "Ring", {0, 0}, {80, 80}, {10, 10});  // 10..90 × 10..90
    Image& ringImage = ring.add<Image>();
    ringImage.color = {1, 1, 1, 0};
    ringImage.cornerRadius = 40;
    ringImage.outlineWidth = 4;
    ringImage.outlineColor = {1, 1, 1, 1};
    frame();
    auto drawn = drawnPicture("hy-ui-cut-drawn.png");
    face.setActive(false);
    ring.setActive(false);
    frame();
    auto under = drawnPicture("hy-ui-cut-under.png");
    ASSERT_TRUE(drawn && under);
    auto same = [](Color a, Color b) {
        return std::fabs(a.r - b.r) < 0.01f && std::fabs(a.g - b.g) < 0.01f && std::fabs(a.b - b.b) < 0.01f;
    };
    int differ = 0, faceOff = 0, holeOff = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            const Color a = drawn->getPixel(x, y), b = under->getPixel(x, y);
            const bool onFace = x >= 98 && x < 222 && y >= 58 && y < 142;
            const bool onRing = x >= 8 && x < 92 && y >= 8 && y < 92;
            const float fromMiddle = glm::length(Vec2(float(x) + 0.5f, float(y) + 0.5f) - Vec2(50, 50));
            if (!onFace && !onRing) differ += !same(a, b);
            if (x >= 110 && x < 210 && y >= 70 && y < 130) faceOff += !same(a, {1, 0, 0});
            if (fromMiddle < 34) holeOff += !same(a, b);
        }
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(faceOff, 0);
    EXPECT_EQ(holeOff, 0);
    // The outline shows all round.
    for (Vec2 p : {Vec2(50, 11), Vec2(50, 88), Vec2(11, 50), Vec2(88, 50)}) {
        const Color a = drawn->getPixel(int(p.x), int(p.y));
        EXPECT_TRUE(same(a, {1, 1, 1})) << p.x << "," << p.y << ": " << a.r << " " << a.g << " " << a.b;
    }
}

// Small pictures are drawn from one texture that they share; each samples there as from a texture of its own,
// its edges wrapped or clamped as it says, and those beyond the shared texture's room draw from their own.
TEST_F(UiFixture, SmallPicturesSampleAsFromTheirOwnTextures) {
    if (!ui::ensureDrawingSurface(320, 200)) GTEST_SKIP() << "no off-screen drawing here";
    screenSize(320, 200);
    auto& c = canvas({320, 200});
    panel(c, "Back").color = {0, 0, 0, 1};
    std::vector<TexturePtr> pictures;
    auto picture = [&](TexturePtr t, Vec2 at, Vec2 size) {
        element(c, "Picture", {0, 0}, size, at).add<Image>().texture = t;
        pictures.push_back(t);
    };
    // Four texels of four colours blown up, so that the edges show whether they wrap.
    const uint8_t four[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    for (TextureWrap wrap : {TextureWrap::Repeat, TextureWrap::Clamp}) {
        auto t = Texture::fromPixels(2, 2, four, "Four");
        t->wrap = wrap;
        picture(t, {wrap == TextureWrap::Repeat ? 10.f : 60.f, 10}, {40, 40});
    }
    // More one-colour pictures than the shared texture has room for.
    auto shade = [](int i) { return Color(float(i % 6) / 5, float(i / 6 % 4) / 3, float(i / 24) / 2, 1); };
    for (int i = 0; i < 72; ++i) {
        auto t = Texture::create(1, 1, shade(i), "Shade");
        picture(t, {float(i % 24) * 13 + 4, float(i / 24) * 13 + 100}, {10, 10});
    }
    frame();
    auto img = drawnPicture("hy-ui-pictures-test.png");
    ASSERT_TRUE(img);
    auto off = [](Color a, Color b) {
        return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
    };
    for (int k = 0; k < 2; ++k) {
        float worst = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                worst =
                    std::max(worst, off(img->getPixel(10 + 50 * k + x, 10 + y),
                                        pictures[size_t(k)]->sample({(float(x) + 0.5f) / 40, (float(y) + 0.5f) / 40})));
        EXPECT_LT(worst, 0.02f) << (k ? "clamped" : "wrapped");
    }
    for (int i = 0; i < 72; ++i) {
        Color got = img->getPixel(i % 24 * 13 + 9, i / 24 * 13 + 105);
        EXPECT_LT(off(got, shade(i)), 0.02f) << "picture " << i;
    }
}
